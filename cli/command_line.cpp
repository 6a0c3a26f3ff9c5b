/*
 * Turns the arguments into an exit status, or into nothing when the window is to open instead. The
 * help and version options are answered first, then grade, trace, worksheet and task get the
 * arguments after their name, and what remains must be a command on one source file. That file is
 * loaded in one place and its text moved into the command's function together with the regional
 * separator. Results go through StandardOutput, whose finish has the last word on the status,
 * while usage errors and failures of tokens and run go to std::cerr.
 */
#include "cli/command_line.h"

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "analysis/lexer.h"
#include "cli/diagram_commands.h"
#include "cli/exit_status.h"
#include "cli/grade_command.h"
#include "cli/task_command.h"
#include "cli/run_outcome.h"
#include "cli/source_file.h"
#include "cli/standard_console.h"
#include "cli/trace_command.h"
#include "cli/worksheet_command.h"
#include "interp/run.h"
#include "interp/run_explanation.h"
#include "modules/locale_separator.h"

#include <cstdio>
#include <iostream>
#include <string_view>

#ifdef _WIN32
#include <io.h>
// The Windows C library spells these names with a leading underscore; the macros let run_command
// use one spelling on both platforms.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

// Tokens are written even when lexing failed, so the output shows how far the lexer got before the
// message.
int tokens_command(std::string source, char separator)
{
    const LexResult result = lex(std::move(source), separator);
    StandardOutput out;
    // Stops at the first failed write, since finish reports the failure and further tokens would
    // go nowhere.
    for (int k = 0; k < result.tokens.size() && !out.failed(); ++k) {
        out.write(std::to_string(result.tokens.line(k)));
        out.put('\t');
        out.write(result.tokens.text(k));
        out.put('\n');
    }
    // The lexer's message waits until the tokens are finished and is written only if the status is
    // still failed. When finish returns another status, such as the one for unwritable output, the
    // message is left out. The call to back() relies on a failed lexing having left at least one
    // report line.
    const int status = out.finish(exit_code(result.ok ? ExitStatus::success : ExitStatus::failed));
    if (status == exit_code(ExitStatus::failed))
        std::cerr << result.lines.back().text << '\n';
    return status;
}

// Whether --explain was given; only check and run can get yes.
enum class Explain { no, yes };

// An empty line and the explanation, when there is one.
std::string explanation_block(const std::optional<Explanation>& explanation)
{
    // The newline in front makes the empty line; without an explanation the result is empty, so
    // callers can write it unconditionally.
    return explanation ? '\n' + format_explanation(*explanation) : std::string();
}

int check_command(std::string source, char separator, Explain explain)
{
    // Copied before the move on the next line empties source; without --explain nothing reads the
    // copy, so none is made.
    const std::string checked = explain == Explain::yes ? source : std::string();
    const CheckReport report = check_source(std::move(source), separator, Recording::report_only);
    StandardOutput out;
    for (const ReportLine& line : report.lines) {
        out.write(line.text);
        out.put('\n');
    }
    // Here the explanation belongs to the requested report and goes to standard output, unlike in
    // run_command.
    if (explain == Explain::yes)
        out.write(explanation_block(explain_check(checked, report)));
    return out.finish(exit_code(report.passed ? ExitStatus::success : ExitStatus::failed));
}

// Standard output is kept for the running program's own text: a failed check, its explanation and
// the explanation of a run go to std::cerr.
int run_command(std::string source, char separator, Explain explain)
{
    const std::string checked = explain == Explain::yes ? source : std::string();
    const CheckReport report = check_source(std::move(source), separator);
    if (!report.passed) {
        for (const ReportLine& line : report.lines)
            std::cerr << line.text << '\n';
        if (explain == Explain::yes)
            std::cerr << explanation_block(explain_check(checked, report));
        return exit_code(ExitStatus::failed);
    }
    StandardOutput out;
    StandardConsole console(std::cin, out, isatty(fileno(stdin)) != 0);
    // Handed to run_program to fill in and read afterwards by explain_run; it stays empty unless
    // the run sets it.
    std::optional<TokenSpan> error_span;
    const RunOutcome outcome = run_program(resolve(report), console, &error_span);
    // A console that does not finish ends the command here, with no outcome or explanation
    // written; success is just the value that out.finish may replace.
    if (!console.finish())
        return out.finish(exit_code(ExitStatus::success));
    // Called before the explanation is written, so that the explanation follows whatever it
    // prints.
    const int status = report_outcome(outcome);
    if (explain == Explain::yes)
        std::cerr << explanation_block(explain_run(checked, report, error_span, outcome));
    return status;
}

void print_usage(std::ostream& out)
{
    out << "Użycie: tarvik [PLIK]       otwiera okno programu, a w nim PLIK\n"
           "        tarvik tokens PLIK  wypisuje leksemy: numer wiersza od 0, tabulator, leksem\n"
           "        tarvik check PLIK   sprawdza program\n"
           "        tarvik run PLIK     sprawdza i wykonuje program\n"
           "        tarvik check --explain PLIK, tarvik run --explain PLIK\n"
           "                            to samo, a po błędzie jego wyjaśnienie\n"
           "        tarvik flowchart PLIK\n"
           "                            wypisuje schemat blokowy programu (SVG)\n"
           "        tarvik pseudocode PLIK\n"
           "                            wypisuje program w pseudokodzie\n"
           "        tarvik trace [--calculation] [--max-steps N] PLIK\n"
           "                            sprawdza i wykonuje program krok po kroku; wypisuje\n"
           "                            tabelę śledzenia (CSV), najwyżej N kroków (1000000);\n"
           "                            z --calculation także obliczenie każdego kroku\n"
           "        tarvik worksheet PLIK [--input WEJŚCIE] [--filled] [--questions N] -o KARTA.pdf\n"
           "                            zapisuje kartę pracy (PDF): program, schemat, tabelę\n"
           "                            śledzenia i pytania; z --filled klucz z odpowiedziami\n"
           "        tarvik grade [OPCJE] ZADANIE PLIK...\n"
           "                            sprawdza programy na testach zadania (katalogu albo .zip)\n"
           "        tarvik task check ZADANIE\n"
           "                            sprawdza katalog albo paczkę zadania\n"
           "        tarvik --help       wypisuje ten opis\n"
           "        tarvik --version    wypisuje wersję programu\n"
           "Kody wyjścia:\n";
    // Taken from the shared table, so a status added there appears in the help without a change
    // here.
    for (const ExitStatusMeaning& status : exit_status_meanings)
        out << "  " << exit_code(status.status) << "  " << status.meaning << '\n';
}

} // namespace

std::optional<int> run_command_line(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view command = argv[1];
    if (argc == 2 && command == "--help") {
        print_usage(std::cout);
        return exit_code(ExitStatus::success);
    }
    if (argc == 2 && command == "--version") {
        std::cout << "tarvik " TARVIK_VERSION "\n";
        return exit_code(ExitStatus::success);
    }
    // Dropping two arguments removes the program's name and the command: "tarvik grade T P" has
    // argc 4 and passes on 2, T and P.
    if (command == "grade")
        return grade_command(argc - 2, argv + 2);
    if (command == "trace")
        return trace_command(argc - 2, argv + 2);
    if (command == "worksheet")
        return worksheet_command(argc - 2, argv + 2);
    if (command == "task")
        return task_command(argc - 2, argv + 2);
    const bool is_subcommand
        = command == "tokens" || command == "check" || command == "run" || command == "flowchart" || command == "pseudocode";
    if (!is_subcommand) {
        // "tarvik PLIK" opens the window, but "tarvik -x" and "tarvik a b" get the usage text. A
        // lone "check" counts as the command with its file left out, not as a file to open.
        if (argc == 2 && command.substr(0, 1) != "-")
            return std::nullopt; // a file to open in the window
        print_usage(std::cerr);
        return exit_code(ExitStatus::usage);
    }
    // The option is accepted only directly after check or run. "tarvik tokens --explain P" has 4
    // arguments but leaves explain at no, which demands 3, so it ends in the usage text.
    const bool explains = argc == 4 && (command == "check" || command == "run") && std::string_view(argv[2]) == "--explain";
    const Explain explain = explains ? Explain::yes : Explain::no;
    if (argc != (explain == Explain::yes ? 4 : 3)) {
        print_usage(std::cerr);
        return exit_code(ExitStatus::usage);
    }
    // Must precede the first input or output on the standard streams, because the effect of a
    // later call is implementation-defined.
    std::ios::sync_with_stdio(false);
    // The file is the last argument both with and without --explain.
    std::optional<std::string> source = load_source(argv[argc - 1]);
    if (!source)
        return exit_code(ExitStatus::usage);
    const char separator = regional_separator();
    if (command == "tokens")
        return tokens_command(std::move(*source), separator);
    if (command == "check")
        return check_command(std::move(*source), separator, explain);
    if (command == "flowchart")
        return flowchart_command(std::move(*source), separator);
    if (command == "pseudocode")
        return pseudocode_command(std::move(*source), separator);
    // Only run is left, since is_subcommand has already turned other names away.
    return run_command(std::move(*source), separator, explain);
}

} // namespace tarvik
