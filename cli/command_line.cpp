#include "cli/command_line.h"

#include "analysis/lexer.h"
#include "analysis/check_source.h"
#include "cli/grade_command.h"
#include "cli/locale_separator.h"
#include "cli/standard_console.h"
#include "interp/run.h"
#include "text/source_file.h"
#include "text/text_codec.h"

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
constexpr int exit_output_failed = 7;

int exit_status(const RunOutcome& outcome)
{
    switch (outcome.status) {
    case RunOutcome::Status::finished: return outcome.error_reported ? 3 : 0;
    case RunOutcome::Status::abandoned: return 4;
    case RunOutcome::Status::input_ended: return 5;
    case RunOutcome::Status::stopped: return 4;
    }
    return 4;
}

// The command's status, unless writing its output failed.
int output_status(StandardOutput& out, int status)
{
    if (out.flush())
        return status;
    std::cerr << "Nie można pisać na standardowe wyjście: " << out.reason() << '\n';
    return exit_output_failed;
}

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
    const int status = output_status(out, result.ok ? 0 : 1);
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
    return output_status(out, report.passed ? 0 : 1);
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
        return output_status(out, 0);
    if (outcome.status == RunOutcome::Status::abandoned)
        std::cerr << outcome.error_text << '\n';
    else if (outcome.status == RunOutcome::Status::input_ended)
        std::cerr << message_template(Message::input_ended) << '\n';
    return exit_status(outcome);
}

void print_usage(std::ostream& out)
{
    out << "Użycie: tarvik [PLIK]       otwiera okno programu, a w nim PLIK\n"
           "        tarvik tokens PLIK  wypisuje leksemy: numer wiersza od 0, tabulator, leksem\n"
           "        tarvik check PLIK   sprawdza program\n"
           "        tarvik run PLIK     sprawdza i wykonuje program\n"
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
    std::string bytes;
    std::string reason;
    if (!read_source_file(argv[2], bytes, reason)) {
        std::cerr << "Nie można otworzyć pliku: " << argv[2] << ": " << reason << '\n';
        return exit_usage;
    }
    std::string source = decode_text(std::move(bytes)).text;
    const char separator = regional_separator();
    if (command == "tokens")
        return tokens_command(std::move(source), separator);
    if (command == "check")
        return check_command(std::move(source), separator);
    return run_command(std::move(source), separator);
}

} // namespace tarvik
