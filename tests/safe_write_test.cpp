/*
 * Writes files through the safe writer in temporary folders and looks at what is left on disk. The
 * new content must show under the target's name only once the write is complete; until then it
 * sits in a temporary file, which must be gone afterwards, whether the write was committed or
 * dropped.
 */
#include "text/safe_write.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Opened as binary, so the bytes come back as they are on disk.
std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the target: no temporary file beside it.
std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeWrite, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder folder;
    const fs::path target = folder.write("r.csv", "old");
    // Set by hand, so that the check below does not depend on the permissions a new file happens
    // to get.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Result<Done> written = write_file_safely(target.string(), "new bytes");
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(read_all(target), "new bytes");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string> { "r.csv" });
}

TEST(SafeWrite, WritesWhereASymbolicLinkLeads)
{
    TempFolder folder;
    const fs::path target = folder.write("real.csv", "old");
    // The link's target is relative and is resolved from the folder of the link, not from the
    // current one.
    fs::create_symlink("real.csv", folder.path() / "link.csv");
    const Result<Done> written = write_file_safely((folder.path() / "link.csv").string(), "new");
    ASSERT_TRUE(written) << written.reason();
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.csv"));
    EXPECT_EQ(read_all(target), "new");
}

TEST(SafeWrite, LeavesTheOldFileUntilCommittedAndAfterACancel)
{
    TempFolder folder;
    const fs::path target = folder.write("r.csv", "old");
    {
        // The inner block ends the object's life without a commit, and that is what cancels the
        // write.
        SafeWrite file;
        ASSERT_TRUE(file.open(target.string()));
        EXPECT_TRUE(file.write("half"));
        // The bytes written so far are in the temporary file, so a reader of the target still sees
        // the old content whole.
        EXPECT_EQ(read_all(target), "old");
        EXPECT_TRUE(fs::exists(file.temporary_path()));
    } // not committed
    EXPECT_EQ(read_all(target), "old");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string> { "r.csv" });
}

TEST(SafeWrite, FailsWithTheReasonWhereNoFileCanBeMade)
{
    TempFolder folder;
    // The folder "brak" does not exist and is not created on the way.
    const Result<Done> missing = write_file_safely((folder.path() / "brak" / "r.csv").string(), "x");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.reason(), "No such file or directory");
    if (::geteuid() != 0) { // root writes into a read-only folder
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(write_file_safely((folder.path() / "r.csv").string(), "x"));
        // Write permission has to come back, since entries cannot be removed from a folder that
        // lacks it.
        fs::permissions(folder.path(), fs::perms::owner_all);
    }
}

} // namespace
} // namespace tarvik
