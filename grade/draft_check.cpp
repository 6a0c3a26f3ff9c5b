/*
 * Checks a task draft by building its pack members in memory and loading them as a task. The
 * stages depend on one another, so a failure returns at once: the draft's own problems, the
 * listing, the loading, then the check of the model solution. The last stage runs that solution on
 * the cases and goes on past a failing one, to report them all. An empty list means that no stage
 * found a problem.
 */
#include "grade/draft_check.h"

#include "analysis/messages.h"
#include "grade/packed_task.h"
#include "grade/text_report.h"

namespace tarvik {
namespace {

// The files of a pack not made yet, listed and read as a pack's members are.
class DraftFiles final : public PackedTask {
public:
    DraftFiles(std::vector<PackMember> members, std::string shown)
        : PackedTask(std::move(shown))
        , members_(std::move(members))
    {
    }

    // False with the reason a pack of these members would be refused for.
    bool list(std::string& reason)
    {
        std::vector<PackEntry> entries;
        // The entries keep the members' order, since read_entry() takes its index straight into
        // members_.
        for (const PackMember& member : members_)
            entries.push_back(PackEntry { member.name, member.name, false, false, member.bytes.size() });
        return take_listing(entries, reason);
    }
    // The members are held in memory, so there are no paths to name.
    std::vector<std::filesystem::path> files_read(const std::vector<std::string>&) const override { return {}; }

private:
    Result<std::string> read_entry(std::size_t index, std::uintmax_t limit) const override
    {
        // A member of exactly the limit is still read.
        if (members_[index].bytes.size() > limit)
            return Failure { {}, Failure::Kind::too_large, limit };
        return members_[index].bytes;
    }

    std::vector<PackMember> members_;
};

} // namespace

std::vector<std::string> check_draft(const TaskDraft& draft, PackCopy copy, const std::string& shown,
                                     const GradeOptions& options)
{
    std::vector<std::string> problems = draft_problems(draft, copy);
    if (!problems.empty())
        return problems;
    DraftFiles files(pack_members(draft, copy), shown);
    std::string reason;
    if (!files.list(reason))
        return { pack_error(shown, reason) };
    const Result<Task> task = load_task(files, options.limits.max_output_bytes);
    if (!task)
        return { task.reason() };
    // The list is still empty here, so a copy not meant for the teacher, or a draft without a
    // model solution, passes.
    if (copy != PackCopy::teacher || draft.model_solution.empty())
        return problems;
    const SourceCheck check = check_submission(draft.model_solution, options.separator);
    if (!check.program)
        return { format_message(HostMessage::model_solution_fails_check, model_solution_file, check.last_report_line) };
    // Hidden cases are run as well; only the verdict is used, not the difference.
    for (const TaskCase& task_case : task->cases) {
        const CaseResult result = run_and_judge(*check.program, task_case, options);
        if (result.verdict != Verdict::ok)
            problems.push_back(format_message(HostMessage::model_solution_fails_case, escaped_name(task_case.name),
                                              verdict_text(result.verdict)));
    }
    return problems;
}

} // namespace tarvik
