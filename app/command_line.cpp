/*
 * Runs the subcommands tokens, check and run without a window and answers with the process's exit
 * status; an empty optional tells the caller to open the window instead. The file is read as bytes
 * and decoded, and the regional decimal separator goes with it to the chosen command. For run, the
 * variable store given to the check is handed on to the interpreter, so the check has to come
 * first and pass.
 */
#include "app/command_line.h"

#include "analysis/lexer.h"
#include "analysis/source_lines.h"
#include "analysis/sprawdz.h"
#include "app/locale_separator.h"
#include "app/source_file.h"
#include "app/standard_console.h"
#include "app/text_codec.h"
#include "interp/interpreter.h"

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
constexpr int exit_output_failed = 6;

// A finished run gives 0, or 3 if it reported an error; 1 and 2 are left for a failed check and
// for usage or file errors.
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
    // Flushing before answering lets a late write failure count: it replaces the command's own
    // status with 6.
    if (out.flush())
        return status;
    std::cerr << "Nie można pisać na standardowe wyjście: " << out.reason() << '\n';
    return exit_output_failed;
}

int tokens_command(const std::string& source, char separator)
{
    const LexResult result = lex(split_lines(source), separator);
    StandardOutput out;
    for (int k = 0; k < result.tokens.size() && !out.failed(); ++k) {
        out.write(std::to_string(result.tokens.line(k)));
        out.put('\t');
        out.write(result.tokens.text(k));
        out.put('\n');
    }
    const int status = output_status(out, result.ok ? 0 : 1);
    // The lexer's message is printed only if the tokens were written; after a write failure the
    // status is 6 and that error has already been reported.
    if (status == 1)
        std::cerr << result.messages.back() << '\n';
    return status;
}

int check_command(const std::string& source, char separator)
{
    VariableStore store;
    const CheckReport report = sprawdz(source, separator, store);
    StandardOutput out;
    for (const std::string& line : report.messages) {
        out.write(line);
        out.put('\n');
    }
    return output_status(out, report.passed ? 0 : 1);
}

int run_command(const std::string& source, char separator)
{
    VariableStore store;
    const CheckReport report = sprawdz(source, separator, store);
    if (!report.passed) {
        // Unlike in check_command, the messages go to standard error, which keeps standard output
        // for what the program itself prints.
        for (const std::string& line : report.messages)
            std::cerr << line << '\n';
        return 1;
    }
    StandardOutput out;
    // The flag decides who completes a prompt's line: a terminal echoes what is typed, while input
    // from a pipe or file is added to the held line by the console.
    StandardConsole console(std::cin, out, isatty(fileno(stdin)) != 0);
    const RunOutcome outcome = wykonaj_program(report.tokens, store, separator, console);
    if (!console.finish())
        return output_status(out, 0);
    if (outcome.status == RunOutcome::Status::abandoned)
        std::cerr << outcome.error_text << '\n';
    else if (outcome.status == RunOutcome::Status::input_ended)
        std::cerr << "Koniec danych wejściowych.\n";
    return exit_status(outcome);
}

void print_usage()
{
    std::cerr << "Użycie: tarvik [PLIK]\n"
                 "       tarvik tokens PLIK\n"
                 "       tarvik check PLIK\n"
                 "       tarvik run PLIK\n";
}

} // namespace

std::optional<int> run_command_line(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view command = argv[1];
    const bool is_subcommand = command == "tokens" || command == "check" || command == "run";
    if (!is_subcommand) {
        // "tarvik a.txt" leaves for the window, "tarvik -x" and "tarvik a b" get the usage text. A
        // bare "tarvik run" counts as a subcommand and fails the argument count below.
        if (argc == 2 && command.substr(0, 1) != "-")
            return std::nullopt; // a file to open in the window
        print_usage();
        return exit_usage;
    }
    if (argc != 3) {
        print_usage();
        return exit_usage;
    }
    // Has to precede the first input or output on the standard streams to have a defined effect.
    // Afterwards C++ streams and stdio no longer share buffers, so mixing them on one stream can
    // reorder text.
    std::ios::sync_with_stdio(false);
    std::string bytes;
    std::string reason;
    if (!read_source_file(argv[2], bytes, reason)) {
        std::cerr << "Nie można otworzyć pliku: " << argv[2] << ": " << reason << '\n';
        return exit_usage;
    }
    const std::string source = decode_text(bytes).text;
    const char separator = regional_separator();
    if (command == "tokens")
        return tokens_command(source, separator);
    if (command == "check")
        return check_command(source, separator);
    return run_command(source, separator);
}

} // namespace tarvik
