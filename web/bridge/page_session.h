#pragma once

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "interp/program.h"
#include "interp/run.h"
#include "web/bridge/page_console.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// What the page asks of the core, one request at a time, from its worker: a
// check, and a run of the text that last passed it, advanced in slices and
// answered key by key in its console.
class PageSession {
public:
    PageSession();
    ~PageSession();
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    // Checks a text; when it passes, it is what the next run runs.
    const CheckReport& check(std::string source, char separator);
    const CheckReport& last_check() const { return report_; }

    // Starts a run of the text that passed the last check: false when it did
    // not pass.
    bool start_run(LineLimits console_limits = page_console_limits);
    // Goes on for about `work` instructions' worth of work.
    Pause advance(std::int64_t work);
    // A key typed in the console; true when it ended a line, which then
    // answers the waiting cin.
    bool key(std::string_view typed);
    void stop();

    bool running() const;
    // The report of the last check when it passed, else null.
    const CheckReport* passed_check() const { return report_.passed ? &report_ : nullptr; }
    ConsoleChanges take_console();
    // How the run ended; null while it goes on.
    const RunOutcome* outcome() const;
    // The explanation of the first error: of the last check, when it failed,
    // else of the run, once it has ended with a run-time error.
    std::optional<Explanation> explanation() const;

private:
    struct ActiveRun;

    std::string source_; // the text last checked
    CheckReport report_;
    std::unique_ptr<ActiveRun> run_;
};

} // namespace tarvik
