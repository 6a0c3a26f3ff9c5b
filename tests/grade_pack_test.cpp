/*
 * Builds ZIP packs with libzip in a temporary folder and passes them to load_task, then checks the
 * Task or the Polish refusal that comes back. A pack starts as a list of Member values, which
 * write_pack turns into an archive, drawing huge members from zeros_source. Good packs are
 * compared as strings made by case_names. Faulty ones are rows of bad_packs: a parameterized test
 * builds the row's pack, loads it and puts the real path into the expected message.
 */
#include "grade/task_open.h"
#include "grade/task_pack.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <functional>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The longest expected output load_task may accept here. The GigabyteMember row quotes it as "1000
// bajtów", so the two change together.
constexpr std::uintmax_t max_expected = 1000;

// A member of a pack written here: its bytes, or `zeros` zero bytes made as
// they are compressed, so that a huge member costs no memory.
struct Member {
    std::string name;
    std::string bytes;
    // When not zero, write_pack ignores `bytes`.
    std::uint64_t zeros { 0 };
    const char* password { nullptr };
};

// A libzip source callback. `state` points to the count of zeros still to be made, which READ
// lowers; the caller owns that number and keeps it alive until the archive is closed. Nothing
// refills it, so a source yields its zeros once.
zip_int64_t zeros_source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& left = *static_cast<std::uint64_t*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: return 0;
    case ZIP_SOURCE_READ: {
        // With 10000 left and a buffer of 8192, the reads give 8192, 1808 and then 0, which libzip
        // takes as the end of the data.
        const zip_uint64_t count = std::min<zip_uint64_t>(length, left);
        std::memset(data, 0, count);
        left -= count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    // A freshly initialized record marks no field as valid, so the size is not announced
    // beforehand.
    case ZIP_SOURCE_STAT: zip_stat_init(static_cast<zip_stat_t*>(data)); return sizeof(zip_stat_t);
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
    }
}

fs::path write_pack(const TempFolder& folder, const std::vector<Member>& members)
{
    const fs::path path = folder.path() / "zadanie.zip";
    int failure = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &failure);
    EXPECT_NE(zip, nullptr);
    std::vector<std::uint64_t> zeros_left;
    // libzip is given pointers to the elements, so the vector must not reallocate while it grows.
    // A member adds at most one count, so this room is enough.
    zeros_left.reserve(members.size());
    for (const Member& member : members) {
        zip_source_t* source;
        if (member.zeros) {
            zeros_left.push_back(member.zeros);
            source = zip_source_function(zip, zeros_source, &zeros_left.back());
        } else {
            // The last argument, 0, leaves ownership of the bytes with `members`, which must
            // therefore live until zip_close has read them.
            source = zip_source_buffer(zip, member.bytes.data(), member.bytes.size(), 0);
        }
        const zip_int64_t index = zip_file_add(zip, member.name.c_str(), source, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << member.name;
        if (member.zeros)
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        if (member.password) {
            EXPECT_EQ(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, member.password), 0);
        }
    }
    // libzip reads, compresses and encrypts the sources during this call, while `zeros_left` and
    // `members` still exist.
    EXPECT_EQ(zip_close(zip), 0);
    return path;
}

// Flattens a case to one string, so that a single comparison covers name, hidden flag, input and
// expected output: case "a" with input "1\n" and output "A" becomes "a=1\n|A".
std::vector<std::string> case_names(const Task& task)
{
    std::vector<std::string> names;
    for (const TaskCase& task_case : task.cases)
        names.push_back(task_case.name + (task_case.hidden ? " (ukryty)" : "") + "=" + task_case.input + "|"
                        + task_case.expected);
    return names;
}

TEST(TaskPack, ReadsCasesAtTheRootOrInOneTopFolder)
{
    // The members are deliberately out of order, b before a and the folder entry after its file,
    // since the order in the archive must not decide the order of cases.
    const std::vector<Member> at_root = {
        { "b.out", "B" }, { "a.in", "1\n" }, { "a.out", "A" }, { "ukryte/c.out", "C" }, { "opis.txt", "x" },
        { "zadanie.md", "# Suma\n\nDodaj liczby." },
        { "ukryte/", "" },
    };
    // The __MACOSX member adds a second top folder and a name ending in .out. It must neither stop
    // suma/ from counting as the one top folder nor become a case.
    std::vector<Member> in_top_folder = { { "suma/", "" }, { "__MACOSX/suma/._a.out", "junk" } };
    for (const Member& member : at_root)
        in_top_folder.push_back({ "suma/" + member.name, member.bytes });
    for (const auto& members : { at_root, in_top_folder }) {
        TempFolder folder;
        const fs::path pack = write_pack(folder, members);
        const Result<Task> task = load_task(pack, max_expected);
        ASSERT_TRUE(task) << task.reason();
        EXPECT_EQ(case_names(*task), (std::vector<std::string> { "a=1\n|A", "b=|B", "ukryte/c (ukryty)=|C" }));
        EXPECT_EQ(task->statement, "# Suma\n\nDodaj liczby.");
        EXPECT_EQ(task->files, std::vector<fs::path> { pack }); // no report may replace the pack
    }
}

struct BadPack {
    const char* name;
    std::function<fs::path(const TempFolder&)> make;
    std::string reason; // after "Nie można otworzyć paczki zadania PACK: ", or the whole message
};

const BadPack bad_packs[] = {
    { "NoZip", [](const TempFolder& f) { return f.write("zadanie.zip", "To nie jest ZIP.\n"); },
      "to nie jest poprawny plik ZIP." },
    { "Truncated",
      [](const TempFolder& f) {
          const fs::path pack = write_pack(f, { { "1.out", std::string(5000, 'x') } });
          // The end record of a ZIP without a comment takes 22 bytes, so cutting 30 removes it
          // whole.
          fs::resize_file(pack, fs::file_size(pack) - 30);
          return pack;
      },
      "to nie jest poprawny plik ZIP." },
    { "Encrypted",
      [](const TempFolder& f) { return write_pack(f, { { "1.out", "5", 0, "haslo" } }); },
      "paczka jest zaszyfrowana; Tarvik otwiera tylko paczki bez hasła." },
    { "ParentPath", [](const TempFolder& f) { return write_pack(f, { { "1.out", "5" }, { "a/../../x.out", "5" } }); },
      "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący)." },
    { "AbsolutePath", [](const TempFolder& f) { return write_pack(f, { { "/etc/1.out", "5" } }); },
      "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący)." },
    { "ControlCharacter", [](const TempFolder& f) { return write_pack(f, { { "1\x1b[2J.out", "5" } }); },
      "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący)." },
    { "TooManyMembers",
      [](const TempFolder& f) {
          std::vector<Member> members;
          // 100000 is also above 65535, the largest count the 16-bit field of the plain ZIP end
          // record can hold.
          for (int i = 0; i < 100000; ++i)
              members.push_back({ std::to_string(i) + ".out", "" });
          return write_pack(f, members);
      },
      "paczka ma więcej niż 10000 plików." },
    { "LargerThan64MiB",
      [](const TempFolder& f) {
          const fs::path pack = write_pack(f, { { "1.out", "5" } });
          fs::resize_file(pack, max_pack_bytes + 1); // sparse
          return pack;
      },
      "paczka jest większa niż 64 MiB." },
    { "GigabyteMember", [](const TempFolder& f) { return write_pack(f, { { "1.out", "", std::uint64_t { 1 } << 30 } }); },
      "=Plik PACK: 1.out jest dłuższy niż limit wyjścia (1000 bajtów, opcja --max-output)." },
    { "HugeInput",
      [](const TempFolder& f) {
          return write_pack(f, { { "1.out", "" }, { "1.in", "", max_input_file_bytes + 1 } });
      },
      "=Plik PACK: 1.in jest dłuższy niż 16777216 bajtów." },
    { "LargerThanATaskInAll",
      [](const TempFolder& f) {
          std::vector<Member> members;
          // By the limits in the messages, 256 MiB / 16 MiB = 16, so i runs from 0 to 16 and makes
          // 17 inputs, 272 MiB together. Every input is exactly at its own limit, which leaves the
          // total as the fault.
          for (int i = 0; i <= static_cast<int>(max_task_bytes / max_input_file_bytes); ++i) {
              members.push_back({ std::to_string(i) + ".out", "" });
              members.push_back({ std::to_string(i) + ".in", "", max_input_file_bytes });
          }
          return write_pack(f, members);
      },
      "=Pliki testów zadania PACK mają razem więcej niż 256 MiB." },
    { "LongStatement",
      [](const TempFolder& f) {
          return write_pack(f, { { "1.out", "" }, { "zadanie.md", "", max_statement_bytes + 1 } });
      },
      "=Plik PACK: zadanie.md jest dłuższy niż 1048576 bajtów." },
    { "NoCases", [](const TempFolder& f) { return write_pack(f, { { "opis.txt", "x" }, { "ukryte/1.in", "" } }); },
      "=Brak pliku PACK: ukryte/1.out do pliku PACK: ukryte/1.in." },
    { "Empty", [](const TempFolder& f) { return write_pack(f, { { "zadanie/opis.txt", "x" } }); },
      "=W katalogu zadania PACK nie ma testów (plików NAZWA.out)." },
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const BadPack& c, std::ostream* out) { *out << c.name; }

class BadTaskPackTest : public testing::TestWithParam<BadPack> { };

TEST_P(BadTaskPackTest, IsRefusedWithAPolishMessage)
{
    TempFolder folder;
    const fs::path pack = GetParam().make(folder);
    const Result<Task> task = load_task(pack, max_expected);
    ASSERT_FALSE(task);
    std::string message = GetParam().reason;
    // A leading '=' marks a complete message; other reasons get the common opening.
    message = message.front() == '=' ? message.substr(1) : "Nie można otworzyć paczki zadania PACK: " + message;
    // The search restarts from the front after a replacement, so the path put in must not contain
    // PACK itself.
    for (std::size_t at; (at = message.find("PACK")) != std::string::npos;)
        message.replace(at, 4, pack.string());
    EXPECT_EQ(task.reason(), message);
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Faults, BadTaskPackTest, testing::ValuesIn(bad_packs),
                         [](const testing::TestParamInfo<BadPack>& info) { return info.param.name; });

} // namespace
} // namespace tarvik
