/*
 * Turns a teacher's draft into the named files of a pack, and finds what would keep it from being
 * one. Both jobs ask kept_in which cases the chosen copy holds, so a case left out is neither
 * packed nor asked for its expected output. pack_members does no checks of its own and writes
 * empty text for an output still missing, so draft_problems must find nothing first.
 */
#include "grade/task_draft.h"

#include "analysis/messages.h"
#include "grade/task_folder.h"
#include "grade/text_report.h"

#include <algorithm>
#include <set>

namespace tarvik {
namespace {

bool is_unsafe_name(std::string_view name)
{
    // A separator would put the case's files in another folder: "a/b" would become a/b.in, a name
    // for which task_file_limit gives 0.
    return name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos;
}

std::string file_name(const DraftCase& task_case, const char* suffix)
{
    return (task_case.hidden ? std::string(hidden_folder) + "/" : std::string()) + task_case.name + suffix;
}

} // namespace

bool kept_in(const DraftCase& task_case, PackCopy copy)
{
    return !(task_case.hidden && copy == PackCopy::learners_without_hidden);
}

bool has_control_character(std::string_view name)
{
    // The cast matters where char is signed: the bytes of Polish letters in UTF-8 would be
    // negative there, thus below 0x20, and such names would be refused.
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::vector<std::string> draft_problems(const TaskDraft& draft, PackCopy copy)
{
    std::vector<std::string> problems;
    if (draft.statement.size() > max_statement_bytes)
        problems.push_back(format_message(HostMessage::statement_too_long, std::to_string(max_statement_bytes >> 20)));
    if (draft.cases.empty())
        problems.push_back(format_message(HostMessage::draft_without_cases));
    else if (std::none_of(draft.cases.begin(), draft.cases.end(), [copy](const DraftCase& c) { return kept_in(c, copy); }))
        problems.push_back(format_message(HostMessage::learners_copy_without_cases));
    // Visible and hidden cases share this set, so one name cannot be used once in each folder.
    // Only names that pass the earlier tests enter it, and a case gets at most one problem about
    // its name.
    std::set<std::string> names;
    for (std::size_t k = 0; k < draft.cases.size(); ++k) {
        const DraftCase& task_case = draft.cases[k];
        const std::string shown = escaped_name(task_case.name);
        if (task_case.name.empty())
            problems.push_back(format_message(HostMessage::case_without_name, std::to_string(k + 1)));
        else if (has_control_character(task_case.name))
            problems.push_back(format_message(HostMessage::case_name_control_character, shown));
        else if (is_unsafe_name(task_case.name))
            problems.push_back(format_message(HostMessage::case_name_unsafe, shown));
        else if (!names.insert(task_case.name).second)
            problems.push_back(format_message(HostMessage::case_name_repeated, shown));
        if (!task_case.expected && kept_in(task_case, copy))
            problems.push_back(format_message(HostMessage::case_without_expected,
                                              task_case.name.empty() ? std::to_string(k + 1) : shown));
    }
    return problems;
}

std::vector<PackMember> pack_members(const TaskDraft& draft, PackCopy copy)
{
    std::vector<PackMember> members { { statement_file, draft.statement } };
    for (const DraftCase& task_case : draft.cases) {
        if (!kept_in(task_case, copy))
            continue;
        // An empty input still gets its .in file.
        members.push_back({ file_name(task_case, ".in"), task_case.input });
        members.push_back({ file_name(task_case, ".out"), task_case.expected.value_or("") });
    }
    if (copy == PackCopy::teacher && !draft.model_solution.empty())
        members.push_back({ model_solution_file, draft.model_solution });
    return members;
}

} // namespace tarvik
