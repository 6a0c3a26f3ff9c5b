// Check, run and explain the run's error, of arbitrary bytes: the first byte
// picks the separator, the text runs to the first 0xFF byte and the lines after
// it are the input.
#include "analysis/check_source.h"
#include "fuzz_host.h"
#include "interp/run.h"
#include "interp/run_explanation.h"
#include "text/text_codec.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = rest.find('\xFF');
    const std::string text = tarvik::decode_text(std::string(rest.substr(0, split))).text;
    std::vector<std::string> input;
    if (split != std::string_view::npos) {
        std::string_view script = rest.substr(split + 1);
        while (!script.empty()) {
            const std::size_t end = script.find('\n');
            input.emplace_back(script.substr(0, end));
            script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        }
    }
    const tarvik::CheckReport report = tarvik::check_source(text, separator);
    if (!report.passed)
        return 0;
    tarvik::FuzzHost host(std::move(input), 64);
    std::optional<tarvik::TokenSpan> span;
    const tarvik::RunOutcome outcome = tarvik::run_program(tarvik::resolve(report), host, &span);
    // A run-time error is explained; a run without one is not.
    const bool failed = outcome.error_reported || outcome.status == tarvik::RunOutcome::Status::abandoned;
    const std::optional<tarvik::Explanation> explanation = tarvik::explain_run(text, report, span, outcome);
    if (explanation.has_value() != failed || (explanation && explanation->text.empty()))
        std::abort();
    return 0;
}
