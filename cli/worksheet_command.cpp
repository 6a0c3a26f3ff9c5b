/*
 * Parses the arguments, loads the program and its input lines, has make_worksheet build the sheet
 * in memory, and gives it to a PDF writer looked up in its module at run time. The check report
 * goes to standard error. A sheet that did not pass is still written as PDF; only the exit status
 * tells the difference.
 */
#include "cli/worksheet_command.h"

#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/option_value.h"
#include "cli/source_file.h"
#include "modules/locale_separator.h"
#include "modules/module_entries.h"
#include "modules/module_loader.h"
#include "worksheet/worksheet.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

namespace tarvik {
namespace {

constexpr int exit_usage = exit_code(ExitStatus::usage);
constexpr std::size_t max_questions = 50;
constexpr std::size_t max_input_lines = 100'000;

constexpr const char* usage =
    "Użycie: tarvik worksheet PLIK [--input WEJŚCIE] [--filled] [--questions N] -o KARTA.pdf\n"
    "  --input WEJŚCIE  wiersze dla cin, po jednym na wczytanie\n"
    "  --filled         klucz: tabela z wartościami i odpowiedzi\n"
    "  --questions N    N pytań o przebieg programu (najwyżej 50)\n"
    "  -o KARTA.pdf     plik PDF do zapisania\n";

// The pointers refer into argv and stay null for what was not given: input may be missing, file
// and output may not.
struct WorksheetRequest {
    const char* file { nullptr };
    const char* input { nullptr };
    const char* output { nullptr };
    WorksheetOptions options;
};

std::optional<WorksheetRequest> parse_arguments(int argc, char** argv)
{
    WorksheetRequest request;
    int files = 0;
    for (int k = 0; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // Naming these options once lets a single test below catch a missing value for each of
        // them.
        const bool takes_value = argument == "--input" || argument == "--questions" || argument == "-o";
        if (argument.substr(0, 1) != "-" || argument == "-") {
            request.file = argv[k];
            ++files;
        } else if (argument == "--filled") {
            request.options.filled = true;
        } else if (!takes_value) {
            std::cerr << "Nieznana opcja: " << argument << '\n';
            return std::nullopt;
        } else if (k + 1 == argc) {
            std::cerr << "Brak wartości opcji " << argument << '\n';
            return std::nullopt;
        } else if (argument == "--input") {
            // The next argument is taken as it stands, even when it begins with a dash.
            request.input = argv[++k];
        } else if (argument == "-o") {
            request.output = argv[++k];
        } else if (!parse_positive(std::string_view(argv[++k]), request.options.questions)
                   || request.options.questions > max_questions) {
            // 0 is refused by parse_positive and 51 by max_questions; 50 still passes.
            std::cerr << "Niepoprawna wartość opcji " << argument << ": " << argv[k] << '\n';
            return std::nullopt;
        }
    }
    // A repeated -o keeps the last path, but a second program file is refused.
    if (files != 1 || !request.output)
        return std::nullopt;
    return request;
}

std::optional<std::vector<std::string>> read_input(const char* path)
{
    // Without --input the result is an empty list, not nullopt, so the command goes on; nullopt
    // means the file could not be opened.
    std::vector<std::string> lines;
    if (!path)
        return lines;
    // Binary, so that the line ends arrive unchanged and InputLines alone deals with CR LF.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "Nie można otworzyć pliku: " << path << '\n';
        return std::nullopt;
    }
    InputLines input(file);
    std::string line;
    // The count is tested first, so nothing is read past the limit. The moved-from string can be
    // used again because read() clears it before adding to it.
    while (lines.size() < max_input_lines && input.read(line))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

int worksheet_command(int argc, char** argv)
{
    const std::optional<WorksheetRequest> request = parse_arguments(argc, argv);
    if (!request) {
        std::cerr << usage;
        return exit_usage;
    }
    // Both files are tried before either result is tested, so one call reports both when neither
    // can be read.
    std::optional<std::string> source = load_source(request->file);
    const std::optional<std::vector<std::string>> input = read_input(request->input);
    if (!source || !input)
        return exit_usage;
    // Only the last part of the path is passed on: `lessons/sum.cpp` gives `sum.cpp`.
    const Worksheet sheet = make_worksheet(std::filesystem::path(request->file).filename().string(), std::move(*source),
                                           regional_separator(), *input, request->options);
    for (const std::string& line : sheet.check_report)
        std::cerr << line << '\n';
    std::string reason;
    auto* write_pdf = reinterpret_cast<decltype(&tarvik_worksheet_pdf)>(
        module_symbol(TARVIK_WORKSHEET_MODULE, "tarvik_worksheet_pdf", reason));
    if (!write_pdf) {
        std::cerr << "Nie można utworzyć pliku PDF: " << reason << '\n';
        return exit_usage;
    }
    const int status = write_pdf(&sheet, request->output);
    // The writer's status goes first: 0 is needed before the outcome of the check counts.
    if (status != 0)
        return status;
    return exit_code(sheet.passed() ? ExitStatus::success : ExitStatus::failed);
}

} // namespace tarvik
