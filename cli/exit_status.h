#pragma once

#include <array>
#include <string_view>

namespace tarvik {

// The exit statuses of the command line.
enum class ExitStatus : int {
    success = 0,
    failed = 1,
    usage = 2,
    runtime_error = 3,
    abandoned = 4,
    input_ended = 5,
    step_limit = 6,
    output_failed = 7,
};

constexpr int exit_code(ExitStatus status) { return static_cast<int>(status); }

// What each status means, as `tarvik --help` prints it. The manual page and
// the user guide's table list the same statuses (tests/command_reference_test.py).
struct ExitStatusMeaning {
    ExitStatus status;
    std::string_view meaning;
};

inline constexpr std::array exit_status_meanings {
    ExitStatusMeaning { ExitStatus::success, "sukces; w grade: każdy test zaliczony" },
    ExitStatusMeaning { ExitStatus::failed,
                        "błąd leksera, nieudane sprawdzenie lub program zbyt duży do narysowania; w grade: nie każdy test zaliczony; "
                        "w task check: zadanie ma błędy" },
    ExitStatusMeaning { ExitStatus::usage,
                        "złe argumenty lub nieczytelny plik; w grade też błąd katalogu zadania lub zapisu raportu; "
                        "w worksheet też błąd zapisu PDF" },
    ExitStatusMeaning { ExitStatus::runtime_error, "program zgłosił błąd wykonania" },
    ExitStatusMeaning { ExitStatus::abandoned, "wykonanie przerwane (przyczyna na standardowym wyjściu błędów)" },
    ExitStatusMeaning { ExitStatus::input_ended, "dane wejściowe skończyły się, gdy cin czekał" },
    ExitStatusMeaning { ExitStatus::step_limit, "trace: przekroczono limit kroków" },
    ExitStatusMeaning { ExitStatus::output_failed, "nie można pisać na standardowe wyjście" },
};

} // namespace tarvik
