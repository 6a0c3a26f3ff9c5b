#include "cli/command_line.h"

#include "analysis/lexer.h"
#include "analysis/check_source.h"
#include "cli/grade_command.h"
#include "cli/locale_separator.h"
#include "cli/run_outcome.h"
#include "cli/source_file.h"
#include "cli/standard_console.h"
#include "cli/trace_command.h"
#include "interp/run.h"

#include <cstdio>
#include <iostream>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

constexpr int exit_usage = 2;

int tokens_command(std::string source, char separator)
{
    const LexResult result = lex(std::move(source), separator);
    StandardOutput out;
    for (int k = 0; k < result.tokens.size() && !out.failed(); ++k) {
        out.write(std::to_string(result.tokens.line(k)));
        out.put('\t');
        out.write(result.tokens.text(k));
        out.put('\n');
    }
    const int status = out.finish(result.ok ? 0 : 1);
    if (status == 1)
        std::cerr << result.lines.back().text << '\n';
    return status;
}

int check_command(std::string source, char separator)
{
    const CheckReport report = check_source(std::move(source), separator, Recording::report_only);
    StandardOutput out;
    for (const ReportLine& line : report.lines) {
        out.write(line.text);
        out.put('\n');
    }
    return out.finish(report.passed ? 0 : 1);
}

int run_command(std::string source, char separator)
{
    const CheckReport report = check_source(std::move(source), separator);
    if (!report.passed) {
        for (const ReportLine& line : report.lines)
            std::cerr << line.text << '\n';
        return 1;
    }
    StandardOutput out;
    StandardConsole console(std::cin, out, isatty(fileno(stdin)) != 0);
    const RunOutcome outcome = run_program(resolve(report), console);
    if (!console.finish())
        return out.finish(0);
    return report_outcome(outcome);
}

void print_usage(std::ostream& out)
{
    out << "Użycie: tarvik [PLIK]       otwiera okno programu, a w nim PLIK\n"
           "        tarvik tokens PLIK  wypisuje leksemy: numer wiersza od 0, tabulator, leksem\n"
           "        tarvik check PLIK   sprawdza program\n"
           "        tarvik run PLIK     sprawdza i wykonuje program\n"
           "        tarvik trace [--max-steps N] PLIK\n"
           "                            sprawdza i wykonuje program krok po kroku; wypisuje\n"
           "                            tabelę śledzenia (CSV), najwyżej N kroków (1000000)\n"
           "        tarvik grade [OPCJE] ZADANIE PLIK...\n"
           "                            sprawdza programy na testach zadania\n"
           "        tarvik --help       wypisuje ten opis\n"
           "        tarvik --version    wypisuje wersję programu\n";
}

} // namespace

std::optional<int> run_command_line(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view command = argv[1];
    if (argc == 2 && command == "--help") {
        print_usage(std::cout);
        return 0;
    }
    if (argc == 2 && command == "--version") {
        std::cout << "tarvik " TARVIK_VERSION "\n";
        return 0;
    }
    if (command == "grade")
        return grade_command(argc - 2, argv + 2);
    if (command == "trace")
        return trace_command(argc - 2, argv + 2);
    const bool is_subcommand = command == "tokens" || command == "check" || command == "run";
    if (!is_subcommand) {
        if (argc == 2 && command.substr(0, 1) != "-")
            return std::nullopt; // a file to open in the window
        print_usage(std::cerr);
        return exit_usage;
    }
    if (argc != 3) {
        print_usage(std::cerr);
        return exit_usage;
    }
    std::ios::sync_with_stdio(false);
    std::optional<std::string> source = load_source(argv[2]);
    if (!source)
        return exit_usage;
    const char separator = regional_separator();
    if (command == "tokens")
        return tokens_command(std::move(*source), separator);
    if (command == "check")
        return check_command(std::move(*source), separator);
    return run_command(std::move(*source), separator);
}

} // namespace tarvik
