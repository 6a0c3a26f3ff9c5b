#include "cli/command_line.h"

#include "analysis/lexer.h"
#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "cli/grade_command.h"
#include "cli/locale_separator.h"
#include "console/console_transcript.h"
#include "interp/run.h"
#include "interp/run_explanation.h"
#include "text/text_codec.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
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

// The console on standard output and input.
class StandardConsole final : public RunHost {
public:
    StandardConsole() : input_is_terminal_(isatty(fileno(stdin)) != 0) { }
    ~StandardConsole() override
    {
        transcript_.finish();
        std::cout.flush();
    }

    void append_line(std::string_view text) override { transcript_.append_line(text); }

    Input read_line(std::string& text) override
    {
        if (input_is_terminal_)
            std::cout << transcript_.take_prompt(); // the terminal echoes the rest
        std::cout.flush();
        if (!std::getline(std::cin, text))
            return Input::ended;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!input_is_terminal_)
            transcript_.echo_input(text);
        return Input::line;
    }

    bool keep_alive() override { return false; }

private:
    const bool input_is_terminal_;
    ConsoleTranscript transcript_ { [](std::string_view line) { std::cout << line << '\n'; } };
};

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

void print_lines(std::ostream& out, const std::vector<ReportLine>& lines)
{
    for (const ReportLine& line : lines)
        out << line.text << '\n';
}

int tokens_command(std::string source, char separator)
{
    const LexResult result = lex(std::move(source), separator);
    for (int k = 0; k < result.tokens.size(); ++k)
        std::cout << result.tokens.line(k) << '\t' << result.tokens.text(k) << '\n';
    std::cout.flush();
    if (!result.ok)
        std::cerr << result.lines.back().text << '\n';
    return result.ok ? 0 : 1;
}

// After the report, an empty line and the explanation, if any.
void print_explanation(std::ostream& out, const std::optional<Explanation>& explanation)
{
    if (explanation)
        out << '\n' << format_explanation(*explanation);
}

enum class Explain { no, yes };

int check_command(std::string source, char separator, Explain explain)
{
    const std::string checked = explain == Explain::yes ? source : std::string();
    const CheckReport report = check_source(std::move(source), separator, Recording::report_only);
    print_lines(std::cout, report.lines);
    if (explain == Explain::yes)
        print_explanation(std::cout, explain_check(checked, report));
    return report.passed ? 0 : 1;
}

int run_command(std::string source, char separator, Explain explain)
{
    const std::string checked = explain == Explain::yes ? source : std::string();
    const CheckReport report = check_source(std::move(source), separator);
    if (!report.passed) {
        print_lines(std::cerr, report.lines);
        if (explain == Explain::yes)
            print_explanation(std::cerr, explain_check(checked, report));
        return 1;
    }
    RunOutcome outcome;
    std::optional<TokenSpan> error_span;
    {
        StandardConsole console;
        outcome = run_program(resolve(report), console, &error_span);
    }
    if (outcome.status == RunOutcome::Status::abandoned)
        std::cerr << outcome.error_text << '\n';
    else if (outcome.status == RunOutcome::Status::input_ended)
        std::cerr << "Koniec danych wejściowych.\n";
    if (explain == Explain::yes)
        print_explanation(std::cerr, explain_run(checked, report, error_span, outcome));
    return exit_status(outcome);
}

bool read_file(const char* path, std::string& bytes, std::string& reason)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        reason = "to jest katalog";
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    if (failed)
        reason = std::strerror(errno);
    std::fclose(file);
    return !failed;
}

void print_usage(std::ostream& out)
{
    out << "Użycie: tarvik [PLIK]       otwiera okno programu, a w nim PLIK\n"
           "        tarvik tokens PLIK  wypisuje leksemy: numer wiersza od 0, tabulator, leksem\n"
           "        tarvik check PLIK   sprawdza program\n"
           "        tarvik run PLIK     sprawdza i wykonuje program\n"
           "        tarvik check --explain PLIK, tarvik run --explain PLIK\n"
           "                            to samo, a po błędzie jego wyjaśnienie\n"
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
    const bool explains = argc == 4 && command != "tokens" && std::string_view(argv[2]) == "--explain";
    const Explain explain = explains ? Explain::yes : Explain::no;
    if (argc != (explain == Explain::yes ? 4 : 3)) {
        print_usage(std::cerr);
        return exit_usage;
    }
    const char* path = argv[argc - 1];
    std::ios::sync_with_stdio(false);
    std::string bytes;
    std::string reason;
    if (!read_file(path, bytes, reason)) {
        std::cerr << "Nie można otworzyć pliku: " << path << ": " << reason << '\n';
        return exit_usage;
    }
    std::string source = decode_text(std::move(bytes)).text;
    const char separator = regional_separator();
    if (command == "tokens")
        return tokens_command(std::move(source), separator);
    if (command == "check")
        return check_command(std::move(source), separator, explain);
    return run_command(std::move(source), separator, explain);
}

} // namespace tarvik
