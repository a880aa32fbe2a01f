/*
 * Runs writeProfileStrings and ProfileSnapshot::readString through tables of cases, each against
 * files rebuilt in the fixture's TempFolder, with SCOPED_TRACE naming the case that fails. Most
 * checks compare whole file bytes and the folder's listing, so a leftover temporary file or a
 * stray byte fails as surely as a wrong value. The read helper opens a new snapshot on each call,
 * so every read sees the disk as it is at that moment. Tests on ownership, links and sticky
 * folders need root and skip without it; they run the unprivileged side in a forked child that
 * becomes nobody through asNobody.
 */
#include "ini/ProfileFile.h"

// Tests the profile file functions on real files in a fresh temporary directory per test: the
// exact bytes a write leaves, what a read finds, the buffer contract, and that failed writes
// leave the old file alone. They never touch files outside that directory.

#include "files/WholeFile.h"
#include "ini/ProfileSnapshot.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test a fresh TempFolder; entries() lets a test compare the folder's full listing
// after a write, and read() reads a key the way the program does.
class ProfileFileTest : public ::testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return (m_dir / name).string(); }

    // Direct children only, by file name; a set makes the comparison independent of the order the
    // directory yields them, and any temporary file left beside the target makes it differ from
    // the expected set.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Reads the way the program does: a 128-blank buffer, then the first n characters.
    static std::string read(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& defaultValue = "DEF") {
        // Blanks rather than NULs, so the NUL that a read must place after its n characters is a
        // real change; the result drops it by keeping only the first n characters.
        std::string buffer(128, ' ');
        const int n =
            ProfileSnapshot::read(path).readString(section, key, defaultValue, buffer, 128);
        // readString gets the string and a size, and must leave the string's own length at 128
        // rather than shrink it to the value.
        EXPECT_EQ(buffer.size(), 128u);
        return buffer.substr(0, static_cast<std::size_t>(n));
    }

    TempFolder m_folder;
    // Binds to m_folder's path, which works only because m_folder is declared above and so is
    // built first; swapping the two members would bind a reference into an unbuilt object.
    const fs::path& m_dir = m_folder.path();
};

// One write case: the file holds before or is absent, one entry is written, and the whole file
// must then equal after byte for byte, so line ends, blanks, comments and other keys are checked
// along with the value.
struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// Prefix for the cases on the UTF-8 byte order mark; the read cases below show that it is passed
// over only at the very start of the file.
const std::string bom = "\xEF\xBB\xBF";

TEST_F(ProfileFileTest, WriteLeavesExactBytes) {
    const std::string longLine(10000, 'z');
    // Rules these cases fix: a replaced key line becomes name=value in the file's spelling with
    // its blanks dropped; a new key goes after the section's last key line, before trailing blank
    // and comment lines; a new section goes at the end; the file's line end, LF or CR LF, is
    // copied; a missing final line end stays missing on a replace but is supplied before appended
    // text.
    const std::vector<WriteCase> cases = {
        {"replace in place", "[a]\nx=1\ny=2\n", "a", "x", "9", "[a]\nx=9\ny=2\n"},
        {"replace drops blanks, keeps file spelling", "[Layout]\n  TxtClkWidth = 80 \n", "layout",
         "txtclkwidth", "120", "[Layout]\nTxtClkWidth=120\n"},
        {"blanks around the names are ignored", "  [ a ]  \nx=1\n", " a\t", " x ", "2",
         "  [ a ]  \nx=2\n"},
        {"new key after last key, before closing blanks and comments",
         "[a]\nx=1\n\n; about b\n[b]\ny=2\n", "a", "z", "3",
         "[a]\nx=1\nz=3\n\n; about b\n[b]\ny=2\n"},
        {"new key after the header of a keyless section", "[a]\n;x=1\n[b]\n", "a", "x", "2",
         "[a]\nx=2\n;x=1\n[b]\n"},
        {"new key before trailing blank lines", "[a]\nx=1\n\n\n", "a", "y", "2",
         "[a]\nx=1\ny=2\n\n\n"},
        {"new section at the end", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"missing file is created", std::nullopt, "s", "k", "v", "[s]\nk=v\n"},
        {"empty file", "", "s", "k", "v", "[s]\nk=v\n"},
        {"empty value", "[a]\nx=1\n", "a", "x", "", "[a]\nx=\n"},
        {"quotes written unchanged", "[a]\n", "a", "x", "\"q\"", "[a]\nx=\"q\"\n"},
        {"CR LF replace", "[a]\r\nx=1\r\ny=2\r\n", "a", "x", "5", "[a]\r\nx=5\r\ny=2\r\n"},
        {"CR LF new key", "[a]\r\nx=1\r\n", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        {"CR LF new section", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"no final newline, replace keeps it missing", "[a]\nx=1", "a", "x", "2", "[a]\nx=2"},
        {"no final newline, new key", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"no final newline, new section", "[a]\nx=1", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"no final newline, CR LF file", "[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        // The carriage return that ends the last line is its line end already: only the line
        // feed is missing, or x would read as "1\r" afterwards.
        {"last line ends in a lone CR, new key", "[a]\r\nx=1\r", "a", "y", "2",
         "[a]\r\nx=1\r\ny=2\r\n"},
        {"last line ends in a lone CR, new section", "[a]\r\nx=1\r", "b", "k", "v",
         "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"only line ends in a lone CR, new section", "[a]\r", "b", "k", "v",
         "[a]\r\n[b]\r\nk=v\r\n"},
        {"other lines preserved",
         "; top\n\n[other]\nq = 7 ; kept\n# hash\n[a]\nx=1\ngarbage line\n\tz = 3\n", "a", "x", "2",
         "; top\n\n[other]\nq = 7 ; kept\n# hash\n[a]\nx=2\ngarbage line\n\tz = 3\n"},
        {"only comments", "; one\n# two\n", "a", "k", "v", "; one\n# two\n[a]\nk=v\n"},
        {"commented key is not replaced", "[a]\n; x=1\nx=2\n", "a", "x", "3", "[a]\n; x=1\nx=3\n"},
        {"key before any section untouched", "x=1\n[a]\n", "a", "x", "2", "x=1\n[a]\nx=2\n"},
        {"duplicate key, first replaced", "[a]\nx=1\nx=2\n", "a", "x", "3", "[a]\nx=3\nx=2\n"},
        {"duplicate section, first one used", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "y", "5",
         "[a]\nx=1\ny=5\n[b]\n[a]\ny=2\n"},
        {"LF in value cannot add lines", "[a]\nx=1\n", "a", "x", "a\n[Evil]\nx=1",
         "[a]\nx=a [Evil] x=1\n"},
        {"CR in value cannot add lines", "[a]\n", "a", "k", "p\r\nq\rr", "[a]\nk=p  q r\n"},
        {"NUL and garbage bytes preserved", "[a]\n\xff\xfe\0junk\nx=1\n\xc3("s, "a", "x", "2",
         "[a]\n\xff\xfe\0junk\nx=2\n\xc3("s},
        {"very long lines preserved", "[a]\n" + longLine + "\nx=" + longLine + "\n", "a", "x", "1",
         "[a]\n" + longLine + "\nx=1\n"},
        {"byte order mark kept, first section found", bom + "[a]\nx=1\n", "a", "x", "2",
         bom + "[a]\nx=2\n"},
        {"byte order mark kept, key added to first section", bom + "[a]\r\nx=1\r\n[b]\r\n", "a",
         "y", "2", bom + "[a]\r\nx=1\r\ny=2\r\n[b]\r\n"},
        {"byte order mark alone", bom, "s", "k", "v", bom + "[s]\nk=v\n"},
    };
    const std::string path = pathOf("case.ini");
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from its own before text, and the nullopt cases from no file at all;
        // this form of remove returns false instead of failing when there is nothing to remove.
        fs::remove(path);
        if (c.before) {
            writeTestFile(path, *c.before);
        }
        EXPECT_TRUE(writeProfileStrings({{c.section, c.key, c.value}}, path));
        EXPECT_EQ(readTestFile(path), c.after);
        // Only case.ini is in the folder: whatever the write used on the way, nothing else is left
        // beside it.
        EXPECT_EQ(entries(), std::set<std::string>{"case.ini"});
    }
}

TEST_F(ProfileFileTest, ValueWithLineBreaksAddsNoKeysOrSections) {
    const std::string path = pathOf("p.ini");
    writeTestFile(path, "[a]\nx=1\n");
    ASSERT_TRUE(writeProfileStrings({{"a", "x", "a\n[Evil]\nx=1"}}, path));
    // Each CR and each LF in this value becomes a blank, so y's line holds b, blanks, [Evil],
    // blanks and y=2, with trailing blanks that a read trims.
    ASSERT_TRUE(writeProfileStrings({{"a", "y", "b\r\n[Evil]\r\ny=2\r\n"}}, path));
    EXPECT_EQ(read(path, "Evil", "x"), "DEF");
    EXPECT_EQ(read(path, "Evil", "y"), "DEF");
    EXPECT_EQ(read(path, "a", "x"), "a [Evil] x=1");
    const std::string text = readTestFile(path);
    ASSERT_NE(text.find("\nx="), std::string::npos);
    // find and rfind agree, so exactly one line begins with x=, and the x=1 inside the value did
    // not become a line of its own.
    EXPECT_EQ(text.find("\nx="), text.rfind("\nx="));
    // Three line feeds, one each for the header, x's line and y's line; the two values added none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(ProfileFileTest, WriteRefusesNamesThatCouldCorruptTheFile) {
    // Each pair breaks one rule, checked after the blanks around the names are trimmed: a section
    // may not hold ], = or a line break, and a key may not be empty or blank, may not hold those
    // characters and may not begin with [, ; or #, as " # k" does once trimmed.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"a]b", "k"}, {"a=b", "k"}, {"a\nb", "k"},      {"a\rb", "k"}, {"a", ""},   {"a", "  "},
        {"a", "k]"},  {"a", "k=v"}, {"a", "k\n[Evil]"}, {"a", "[k"},   {"a", ";k"}, {"a", " # k"},
    };
    const std::string existing = pathOf("e.ini");
    const std::string missing = pathOf("m.ini");
    writeTestFile(existing, "[a]\nk=1\n");
    for (const auto& [section, key] : names) {
        SCOPED_TRACE(section + "|" + key);
        EXPECT_FALSE(writeProfileStrings({{section, key, "v"}}, existing));
        // A refused write to a missing file must not create it; the entries() check below shows
        // that m.ini never appears.
        EXPECT_FALSE(writeProfileStrings({{section, key, "v"}}, missing));
        // Removals obey the same naming rules as writes.
        EXPECT_FALSE(writeProfileStrings({ProfileEntry::removal(section, key)}, existing));
        EXPECT_EQ(readTestFile(existing), "[a]\nk=1\n");
        EXPECT_EQ(entries(), std::set<std::string>{"e.ini"});
    }
}

TEST_F(ProfileFileTest, BatchWriteEndsAsTheSameWritesOneByOne) {
    // New and existing sections and keys, a refused name in the middle, a line break in a
    // value, and keys that a later entry overwrites again.
    const std::vector<ProfileEntry> writes = {
        {"Layout", "txtClkWidth", "120"}, {"Layout", "newKey", "1"},
        {"Popups", "mnu12Hour", "True"},  {"Bad]", "k", "lost"},
        {" layout ", "NEWKEY", "2"},      {"Extra", "k", "a\nb"},
        {"Layout", "txtClkWidth", "121"},
    };
    // Starting points: no file, an empty file, CR LF text with no final line end, keys already
    // present in another order, and a file that ends in a lone CR.
    const std::vector<std::optional<std::string>> starts = {
        std::nullopt, "", "; mine\r\n[Layout]\r\ntxtClkWidth=75\r\nx=1\r\n\r\n[Other]\r\ny=2",
        "[Popups]\nmnu12Hour=False\n[Layout]\n", "[Popups]\r"};
    const std::string one = pathOf("one.ini");
    const std::string batch = pathOf("batch.ini");
    for (const auto& start : starts) {
        SCOPED_TRACE(start.value_or("(no file)"));
        fs::remove(one);
        fs::remove(batch);
        if (start) {
            writeTestFile(one, *start);
            writeTestFile(batch, *start);
        }
        for (const ProfileEntry& e : writes) {
            // Results are ignored here: the Bad] entry fails on its own while the others succeed.
            writeProfileStrings({{e.section, e.key, e.value}}, one);
        }
        // The batch reports false for its one refused entry yet applies the rest: its bytes must
        // equal one.ini, where the refused write simply changed nothing.
        EXPECT_FALSE(writeProfileStrings(writes, batch)); // the refused name
        EXPECT_EQ(readTestFile(batch), readTestFile(one));
        EXPECT_EQ(entries(), (std::set<std::string>{"batch.ini", "one.ini"}));
    }
    // After a batch that reported a refusal, batch.ini still takes an ordinary write.
    EXPECT_TRUE(writeProfileStrings({{"Layout", "txtClkWidth", "7"}}, batch));
    EXPECT_EQ(read(batch, "Layout", "txtClkWidth"), "7");
}

struct BatchCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file
    std::vector<ProfileEntry> entries;
    // nullopt here means the file must not exist after the entries.
    std::optional<std::string> after;
};

ProfileEntry removal(const std::string& section, const std::string& key) {
    return ProfileEntry::removal(section, key);
}

TEST_F(ProfileFileTest, RemovalLeavesExactBytes) {
    // A removal takes the key's lines with their line ends and nothing else; mixed with writes
    // in one batch it ends as the same entries one by one.
    const std::vector<BatchCase> cases = {
        {"LF", "[a]\nx=1\ny=2\nz=3\n", {removal("a", "y")}, "[a]\nx=1\nz=3\n"},
        {"CR LF", "[a]\r\nx=1\r\ny=2\r\n", {removal("a", "x")}, "[a]\r\ny=2\r\n"},
        {"last line without line end", "[a]\nx=1\ny=2", {removal("a", "y")}, "[a]\nx=1\n"},
        {"last line ends in a lone CR",
         "[a]\r\nx=1\r\ny=2\r",
         {removal("a", "y")},
         "[a]\r\nx=1\r\n"},
        {"byte order mark kept", bom + "[a]\nx=1\n", {removal("a", "x")}, bom + "[a]\n"},
        {"names matched as reads match them",
         "[Layout]\n  TxtClkWidth = 80 \n",
         {removal(" layout ", "txtclkwidth")},
         "[Layout]\n"},
        {"comments, blanks, other sections and keys outside sections stay",
         "x=0\n; top\n[a]\n; about x\n\tx = 1 \n\n[b]\nx=2\n",
         {removal("a", "x")},
         "x=0\n; top\n[a]\n; about x\n\n[b]\nx=2\n"},
        {"every line of the key in the section that counts goes",
         "[a]\nx=1\ny=2\nX=3\n[b]\n[a]\nx=4\n",
         {removal("a", "x")},
         "[a]\ny=2\n[b]\n[a]\nx=4\n"},
        {"commented key stays", "[a]\n;x=1\nx=2\n", {removal("a", "x")}, "[a]\n;x=1\n"},
        {"header stays when its last key goes",
         "[a]\nx=1\n[b]\n",
         {removal("a", "x")},
         "[a]\n[b]\n"},
        {"missing key", "[a]\nx=1", {removal("a", "y")}, "[a]\nx=1"},
        {"missing section", "[a]\nx=1", {removal("b", "x")}, "[a]\nx=1"},
        {"missing file stays missing", std::nullopt, {removal("a", "x")}, std::nullopt},
        {"removal of the last key line, then a new key",
         "[a]\nx=1\n; c\ny=2\n\n[b]\n",
         {removal("a", "y"), {"a", "z", "3"}},
         "[a]\nx=1\nz=3\n; c\n\n[b]\n"},
        {"new key, then removal of the key line before it",
         "[a]\nx=1\n; c\ny=2\n\n[b]\n",
         {{"a", "z", "3"}, removal("a", "y")},
         "[a]\nx=1\n; c\nz=3\n\n[b]\n"},
        {"every key removed, then a new key after the header",
         "[a]\n; c\nx=1\n[b]\n",
         {removal("a", "x"), {"a", "y", "2"}},
         "[a]\ny=2\n; c\n[b]\n"},
        {"written again after its removal, as a new key",
         "[a]\nX=1\ny=2\n",
         {removal("a", "x"), {"a", "x", "3"}},
         "[a]\ny=2\nx=3\n"},
        {"removed after a write", "[a]\nx=1\n", {{"a", "x", "2"}, removal("a", "x")}, "[a]\n"},
        {"new key removed again", "[a]\nx=1\n", {{"a", "y", "2"}, removal("a", "y")}, "[a]\nx=1\n"},
        {"new section's keys removed again, its header stays",
         "[a]\n",
         {{"b", "k", "v"}, removal("b", "k")},
         "[a]\n[b]\n"},
        {"new sections in the order writes add them, not removals name them",
         "[a]\n",
         {removal("b", "k"), {"c", "k", "1"}, {"b", "k", "2"}},
         "[a]\n[c]\nk=1\n[b]\nk=2\n"},
        {"a new key removed again still ends the last line it followed",
         "[a]\nx=1",
         {{"a", "y", "2"}, removal("a", "y")},
         "[a]\nx=1\n"},
        {"last line without line end removed, then a new key",
         "[a]\nx=1",
         {removal("a", "x"), {"a", "y", "2"}},
         "[a]\ny=2\n"},
        {"new key, then the lone-CR last line removed",
         "[a]\r\nx=1\r\ny=2\r",
         {{"a", "z", "3"}, removal("a", "y")},
         "[a]\r\nx=1\r\nz=3\r\n"},
        {"removals in two sections and a new section",
         "[a]\nx=1\ny=2\n[b]\nx=1\n",
         {removal("b", "x"), {"c", "k", "v"}, removal("a", "x"), {"a", "z", "3"}},
         "[a]\ny=2\nz=3\n[b]\n[c]\nk=v\n"},
    };
    // Order inside a batch counts just as it would one entry at a time. From [a], x=1, ; c, y=2, a
    // blank line and [b], removing y and then writing z puts z after x=1, the last key line left.
    // Writing z first puts it after y=2, which then goes, so z ends up after ; c.
    const std::string batch = pathOf("batch.ini");
    const std::string one = pathOf("one.ini");
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(batch);
        fs::remove(one);
        if (c.before) {
            writeTestFile(batch, *c.before);
            writeTestFile(one, *c.before);
        }
        EXPECT_TRUE(writeProfileStrings(c.entries, batch));
        for (const ProfileEntry& entry : c.entries) {
            // Every entry here has valid names, so the batch and each single entry must report
            // success, even a removal of a key or from a file that is not there.
            EXPECT_TRUE(writeProfileStrings({entry}, one));
        }
        // A removal from a missing file creates nothing, and whether the file exists must match
        // before its bytes are compared.
        EXPECT_EQ(fs::exists(batch), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(readTestFile(batch), *c.after);
            EXPECT_EQ(readTestFile(one), *c.after);
        }
    }
}

struct ReadCase {
    const char* name;
    std::optional<std::string> content; // nullopt: no file
    std::string section;
    std::string key;
    std::string expected;
};

TEST_F(ProfileFileTest, ReadFindsValueOrDefault) {
    const std::string longLine(10000, 'z');
    // In the first 64 KiB case, the header takes 4 bytes and ; plus 65529 c's end at byte 65533.
    // The line end sits at 65534, and x=1 starts at 65535 with its = at 65536, the first byte of
    // the next piece. In the second case, 65534 line ends put [a] at bytes 65534 to 65536, so its
    // ] lies past the boundary.
    const std::vector<ReadCase> cases = {
        {"missing file", std::nullopt, "a", "x", "DEF"},
        {"missing section", "[b]\nx=1\n", "a", "x", "DEF"},
        {"missing key", "[a]\ny=1\n", "a", "x", "DEF"},
        {"plain value", "[a]\nx=hello world\n", "a", "x", "hello world"},
        {"empty value is not the default", "[a]\nx=\n", "a", "x", ""},
        {"key in a later section", "[a]\nx=1\n[b]\nx=2\n", "b", "x", "2"},
        {"blanks trimmed", "\t[ a ] \n \t x \t=  v  w \t\n", "a", "x", "v  w"},
        {"blanks around the names asked", "[a]\nx=1\n", " a ", "\tx", "1"},
        {"case-insensitive names", "[LaYoUt]\nTxtClkWidth=80\n", "layout", "TXTCLKWIDTH", "80"},
        {"double quotes stripped", "[a]\nx=\" q r \"\n", "a", "x", " q r "},
        {"single quotes stripped", "[a]\nx='q'\n", "a", "x", "q"},
        {"only one pair stripped", "[a]\nx=\"\"q\"\"\n", "a", "x", "\"q\""},
        {"empty quotes", "[a]\nx=\"\"\n", "a", "x", ""},
        {"mismatched quotes kept", "[a]\nx=\"q'\n", "a", "x", "\"q'"},
        {"lone quote kept", "[a]\nx=\"\n", "a", "x", "\""},
        {"semicolon is part of the value", "[a]\nx=p;q # r\n", "a", "x", "p;q # r"},
        {"second '=' is part of the value", "[a]\nx=p=q\n", "a", "x", "p=q"},
        {"key before any section not found", "x=1\n[a]\n", "a", "x", "DEF"},
        {"comment lines are not keys", "[a]\n;x=1\n  # y=2\n", "a", "x", "DEF"},
        {"hash comment is not a key", "[a]\n  # y=2\n", "a", "# y", "DEF"},
        {"commented section is not a section", ";[a]\nx=1\n", "a", "x", "DEF"},
        {"line without '=' is not a key", "[a]\nx\n", "a", "x", "DEF"},
        {"text after the section's ']' ignored", "[a] ; note\nx=1\n", "a", "x", "1"},
        {"duplicate key, first wins", "[a]\nx=1\nx=2\n", "a", "x", "1"},
        {"duplicate section, first wins", "[a]\nx=1\n[a]\nx=2\n", "a", "x", "1"},
        {"later duplicate section ignored", "[a]\nx=1\n[a]\ny=2\n", "a", "y", "DEF"},
        {"CR LF", "[a]\r\nx=1\r\ny=2\r\n", "a", "x", "1"},
        {"no final newline", "[a]\nx=1", "a", "x", "1"},
        {"no final newline, CR at end", "[a]\r\nx=1\r", "a", "x", "1"},
        {"NUL ends the value", "[a]\nx=ab\0cd\ny=2\n"s, "a", "x", "ab"},
        {"NUL and garbage lines skipped", "\0\xff[\n[a]\n\xc3\x28\0=\0\ny=2\n"s, "a", "y", "2"},
        {"very long lines skipped", longLine + "\n[a]\n" + longLine + "=q\ny=2", "a", "y", "2"},
        {"key line across the reader's 64 KiB pieces",
         "[a]\n;" + std::string(65529, 'c') + "\nx=1\n", "a", "x", "1"},
        {"section header across the reader's 64 KiB pieces", std::string(65534, '\n') + "[a]\nx=1",
         "a", "x", "1"},
        {"byte order mark before the first section", bom + "[a]\nx=1\n", "a", "x", "1"},
        {"byte order mark only at the start", "[a]\n" + bom + "x=1\n", "a", "x", "DEF"},
        {"byte order mark before a key line outside sections", bom + "x=1\n[a]\n", "a", "x", "DEF"},
    };
    // Each case rewrites case.ini from scratch, or removes it for the missing file, and reads with
    // the default DEF; DEF marks a key that was not found, while an empty string is a found empty
    // value.
    const std::string path = pathOf("case.ini");
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        if (c.content) {
            writeTestFile(path, *c.content);
        }
        EXPECT_EQ(read(path, c.section, c.key), c.expected);
    }
}

// A directory at the path is no file to read, so a read falls back to the default rather than
// failing.
TEST_F(ProfileFileTest, ReadOfDirectoryGivesDefault) {
    fs::create_directory(pathOf("d.ini"));
    EXPECT_EQ(read(pathOf("d.ini"), "a", "x"), "DEF");
}

struct RefusedCase {
    const char* name;
    std::string path;
    // The reason the snapshot must give for refusing this path.
    ProfileSnapshot::Refusal why;
};

TEST_F(ProfileFileTest, FilesThatCannotBeProfilesAreNeitherReadWholeNorWritten) {
    // Each ends with a key a read would find, were the file read.
    const std::string sparse = pathOf("sparse.ini");
    writeTestFile(sparse, "[a]\nx=1\n");
    // Grows the file to 2 GiB without writing data; the hole takes no blocks, so st_blocks
    // afterwards shows whether anything filled it in.
    fs::resize_file(sparse, std::uintmax_t{2} << 30);
    const std::string keyLines = pathOf("keys.ini");
    std::string keys = "[a]\n";
    // maxNamedLines key lines k0, k1 and on, then x=1 after them: one key line more than that
    // count.
    for (std::size_t n = 0; n < ProfileText::maxNamedLines; ++n) {
        keys += 'k';
        keys += std::to_string(n);
        keys += "=1\n";
    }
    writeTestFile(keyLines, keys + "x=1\n");
    const std::string overCap = pathOf("big.ini");
    // 4 bytes of header, WholeFile::maxSize line ends and 4 bytes of x=1 make maxSize + 8 bytes,
    // just past the cap.
    writeTestFile(overCap, "[a]\n" + std::string(WholeFile::maxSize, '\n') + "x=1\n");
    const std::vector<RefusedCase> cases = {
        {"a file the kernel makes up, endless to read", "/proc/self/pagemap",
         ProfileSnapshot::Refusal::NotAFile},
        {"another, a few bytes long", "/proc/self/stat", ProfileSnapshot::Refusal::NotAFile},
        {"a device", "/dev/zero", ProfileSnapshot::Refusal::NotAFile},
        {"a 2 GiB sparse file", sparse, ProfileSnapshot::Refusal::TooLarge},
        {"more key lines than a profile holds", keyLines, ProfileSnapshot::Refusal::TooManyLines},
        {"a file over the size cap", overCap, ProfileSnapshot::Refusal::TooLarge},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Inode, size and blocks are taken before and compared after: a refused write must neither
        // replace the file nor truncate or fill it.
        struct stat before {};
        ASSERT_EQ(::stat(c.path.c_str(), &before), 0);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;
        const auto started = std::chrono::steady_clock::now();

        EXPECT_EQ(read(c.path, "a", "x"), "DEF");
        const ProfileSnapshot snapshot = ProfileSnapshot::read(c.path);
        // The snapshot must say refused, not merely empty: read() alone cannot tell a refusal from
        // a missing key.
        EXPECT_EQ(snapshot.found(), ProfileSnapshot::Found::Refused);
        EXPECT_EQ(snapshot.refusal(), c.why);
        EXPECT_FALSE(writeProfileStrings({{"a", "x", "2"}}, c.path));

        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, std::chrono::seconds(1));
        ::getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss is the peak so far in kilobytes, and 64L << 10 is 65536 kilobytes, 64 MiB, far
        // less than reading the 2 GiB file or the endless pagemap would need.
        EXPECT_LT(usage.ru_maxrss - peakBefore, 64L << 10) << "kilobytes more at the peak";
        struct stat after {};
        ASSERT_EQ(::stat(c.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_blocks, before.st_blocks);
    }

    // The largest file taken is read, and written.
    writeTestFile(overCap, "[a]\n" + std::string(WholeFile::maxSize - 8, '\n') + "x=1\n");
    ASSERT_EQ(fs::file_size(overCap), WholeFile::maxSize);
    EXPECT_EQ(read(overCap, "a", "x"), "1");
    EXPECT_TRUE(writeProfileStrings({{"a", "x", "2"}}, overCap));
    EXPECT_EQ(read(overCap, "a", "x"), "2");
}

struct CutCase {
    std::string text;
    int bufferSize;
    std::string expected;
};

TEST_F(ProfileFileTest, ReadCutsLongTextsAtCharacterBoundary) {
    const std::string a125(125, 'a');
    const std::string e = "\xc3\xa9";             // two bytes
    const std::string euro = "\xe2\x82\xac";      // three bytes
    const std::string smile = "\xf0\x9f\x98\x80"; // four bytes
    // A 128-byte buffer holds 127 bytes and the NUL. With 126 a's and é, the é would need bytes
    // 126 and 127, so the read stops at 126. With 125 a's, é and b, 127 bytes fit and only b is
    // dropped. With 125 a's and €, 128 bytes would be needed, so the € goes whole. Lone
    // continuation bytes form no character, so 200 of them are cut at 127 as plain bytes.
    const std::vector<CutCase> cases = {
        {std::string(200, 'a'), 128, std::string(127, 'a')},
        {std::string(127, 'a'), 128, std::string(127, 'a')},
        {a125 + "a" + e, 128, a125 + "a"},
        {a125 + e + "b", 128, a125 + e},
        {a125 + euro, 128, a125},
        {a125.substr(2) + smile + "b", 128, a125.substr(2) + smile},
        {a125.substr(1) + smile, 128, a125.substr(1)},
        {a125.substr(0, 124) + e + e, 128, a125.substr(0, 124) + e},
        {std::string(200, '\x80'), 128, std::string(127, '\x80')},
        {"hello world", 5, "hell"},
        {e, 2, ""},
        {"hello", 1, ""},
    };
    const std::string path = pathOf("cut.ini");
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.expected.size());
        writeTestFile(path, "[a]\nx=" + c.text + "\n");
        // The default is cut by the same rule: for the missing key the text comes from c.text as
        // the default, not from the file.
        for (const char* key : {"x", "missing"}) {
            std::string buffer(128, ' ');
            const int n =
                ProfileSnapshot::read(path).readString("a", key, c.text, buffer, c.bufferSize);
            EXPECT_EQ(n, static_cast<int>(c.expected.size())) << key;
            EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected) << key;
            ASSERT_EQ(buffer.size(), 128u);
            // The NUL sits right after the kept bytes, never after a partial character.
            EXPECT_EQ(buffer[c.expected.size()], '\0');
        }
    }
}

TEST_F(ProfileFileTest, ReadKeepsBufferSizeAndIgnoresNonPositiveSize) {
    const std::string path = pathOf("b.ini");
    writeTestFile(path, "[a]\nx=abc\n");
    std::string buffer(128, ' ');
    EXPECT_EQ(ProfileSnapshot::read(path).readString("a", "x", "DEF", buffer, 128), 3);
    // A read writes the value and its NUL and nothing more: the 124 blanks after them are
    // untouched.
    EXPECT_EQ(buffer, "abc"s + '\0' + std::string(124, ' '));
    for (const int size : {0, -1}) {
        std::string untouched(128, ' ');
        // A size of 0 or less leaves no room even for the NUL, so the read writes nothing and
        // returns 0.
        EXPECT_EQ(ProfileSnapshot::read(path).readString("a", "x", "DEF", untouched, size), 0);
        EXPECT_EQ(untouched, std::string(128, ' '));
    }
}

TEST_F(ProfileFileTest, WriteFailsWithoutTouchingAnything) {
    const std::string missingDir = pathOf("nodir/x.ini");
    EXPECT_FALSE(writeProfileStrings({{"a", "x", "1"}}, missingDir));
    // The missing parent folder is not made for the write.
    EXPECT_FALSE(fs::exists(pathOf("nodir")));

    fs::create_directory(pathOf("d.ini"));
    // A directory at the target path is refused and left empty.
    EXPECT_FALSE(writeProfileStrings({{"a", "x", "1"}}, pathOf("d.ini")));
    EXPECT_TRUE(fs::is_directory(pathOf("d.ini")));
    EXPECT_TRUE(fs::is_empty(pathOf("d.ini")));

    // Read-only by its bits, which holds even for root, as on Windows.
    const std::string readOnly = pathOf("ro.ini");
    writeTestFile(readOnly, "[a]\nx=1\n");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(writeProfileStrings({{"a", "x", "2"}}, readOnly));
    // Writing the value the file already holds is refused too, so a file that cannot be written is
    // reported even when nothing would change.
    EXPECT_FALSE(writeProfileStrings({{"a", "x", "1"}}, readOnly));
    EXPECT_EQ(readTestFile(readOnly), "[a]\nx=1\n");
    // The mode is as it was set: the write did not widen it to get in.
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms::owner_read | fs::perms::group_read);

    // The three failures left no temporary file in the folder.
    EXPECT_EQ(entries(), (std::set<std::string>{"d.ini", "ro.ini"}));
}

// The unprivileged account a root test run writes as, found once.
struct Nobody {
    uid_t uid;
    gid_t gid;
};

// Looks the account up by name in the user database; where it is missing, the tests that need it
// skip.
std::optional<Nobody> nobody() {
    const passwd* user = ::getpwnam("nobody");
    if (user == nullptr) {
        return std::nullopt;
    }
    return Nobody{user->pw_uid, user->pw_gid};
}

// Runs write in a child process as the user nobody, with no supplementary groups and no
// capabilities, and returns its result; nothing when the child could not become that user.
std::optional<bool> asNobody(const Nobody& who, const std::function<bool()>& write) {
    const pid_t child = ::fork();
    // _exit in the child skips the exit handlers and stream flushing copied from the test process,
    // which would otherwise run a second time.
    if (child == 0) {
        // Groups are dropped first, while still root, because once setresuid drops to nobody,
        // setgroups and setresgid are refused. Setting the real, effective and saved ids leaves no
        // way back to root.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(who.gid, who.gid, who.gid) != 0 ||
            ::setresuid(who.uid, who.uid, who.uid) != 0) {
            ::_exit(2);
        }
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    // Exit code 2 marks a child that never became nobody, while 0 and 1 carry write()'s result; a
    // failed fork or a child ended by a signal also gives nullopt.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

// A file the user may not read is refused as that, so that a message can say so rather than
// call it someone else's file.
TEST_F(ProfileFileTest, AFileTheUserMayNotReadIsRefusedAsUnreadable) {
    const std::optional<Nobody> reader = nobody();
    if (::geteuid() != 0 || !reader) {
        GTEST_SKIP() << "needs root to read as nobody";
    }
    // Others may pass through the folder but neither list nor change it, so nobody reaches
    // secret.ini by path and the refusal comes from the file's own 0600 mode.
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::others_exec);
    const std::string secret = pathOf("secret.ini");
    writeTestFile(secret, "[Layout]\ntxtClkXPos=1\n");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);

    const std::optional<bool> unreadable = asNobody(*reader, [&] {
        const ProfileSnapshot snapshot = ProfileSnapshot::read(secret);
        // Both must hold: the snapshot is refused, and for being unreadable, not for another
        // reason.
        return snapshot.found() == ProfileSnapshot::Found::Refused &&
               snapshot.refusal() == ProfileSnapshot::Refusal::Unreadable;
    });
    ASSERT_TRUE(unreadable.has_value()) << "the child could not become nobody";
    EXPECT_TRUE(*unreadable);
    // Root reads the same file with no refusal, so the result above comes from the user, not from
    // the file.
    EXPECT_EQ(ProfileSnapshot::read(secret).refusal(), ProfileSnapshot::Refusal::None);
}

struct InPlaceCase {
    const char* name;
    mode_t folderMode;
    bool fileOwnedByWriter; // else by root
    mode_t fileMode;
    bool written;
};

TEST_F(ProfileFileTest, WriteGoesInPlaceWhenTheFolderRefusesNewFiles) {
    // A writable settings file in a folder its user cannot add files to, as a clock run by a
    // user from a folder root owns: the file is rewritten in place, keeping its inode, owner,
    // group and mode. A sticky folder lets others add files but not replace root's file.
    const std::optional<Nobody> writer = nobody();
    if (::geteuid() != 0 || !writer) {
        GTEST_SKIP() << "needs root to set owners and to run the writer as nobody";
    }
    // In every case nobody cannot put a new file in place of settings.ini: the folder is root's
    // 0755, or sticky with the file root's. A success can therefore only come from a rewrite in
    // place. The last case is the one file nobody may not write at all.
    const std::vector<InPlaceCase> cases = {
        {"own file, root's folder", 0755, true, 0640, true},
        {"root's file writable by all, root's folder", 0755, false, 0666, true},
        {"root's file writable by all, sticky shared folder", 01777, false, 0666, true},
        {"own file with special bits", 0755, true, 02660, true},
        {"root's file not writable by the writer", 0755, false, 0644, false},
    };
    // nobody must be able to pass through m_dir to reach the folder.
    fs::permissions(m_dir, static_cast<fs::perms>(0755));
    const std::string folder = pathOf("folder");
    const std::string path = folder + "/settings.ini";
    const std::string old = "; mine\n[a]\nx=1\n[b]\ny=2\n";
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directory(folder));
        writeTestFile(path, old);
        const uid_t owner = c.fileOwnedByWriter ? writer->uid : 0;
        const gid_t group = c.fileOwnedByWriter ? writer->gid : 0;
        // chmod comes after chown because a change of owner can clear special bits, such as the
        // 02000 of the fourth case.
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        const std::optional<bool> written = asNobody(*writer, [&] {
            // A replace in one section and a new key in another, in one batch.
            return writeProfileStrings({{"a", "x", "2"}, {"b", "z", "3"}}, path);
        });

        ASSERT_TRUE(written.has_value()) << "the child could not become nobody";
        EXPECT_EQ(*written, c.written);
        EXPECT_EQ(readTestFile(path), c.written ? "; mine\n[a]\nx=2\n[b]\ny=2\nz=3\n" : old);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode, owner, group and mode show the file was rewritten where it stands, not
        // replaced by a new one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        // Nothing else is in the folder, even in the sticky case where nobody could have left a
        // file.
        EXPECT_EQ(names, std::set<std::string>{"settings.ini"});
    }
}

TEST_F(ProfileFileTest, WriteInPlaceByTheFileOwnerInAReadOnlyFolder) {
    // The same fallback for a test run as an ordinary user, on a folder it made read-only.
    const std::string path = pathOf("p.ini");
    writeTestFile(path, "[a]\nx=1\n");
    fs::permissions(path, static_cast<fs::perms>(0600));
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes W_OK on any folder, so this folder would not push root onto the in-place path.
    if (::access(m_dir.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "directory permissions do not bind this user (root)";
    }
    const bool written = writeProfileStrings({{"a", "x", "2"}}, path);
    // Write permission comes back at once, before the checks, because removing the file later
    // needs it on the folder.
    fs::permissions(m_dir, fs::perms::owner_all);
    EXPECT_TRUE(written);
    EXPECT_EQ(readTestFile(path), "[a]\nx=2\n");
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0600));
    EXPECT_EQ(entries(), std::set<std::string>{"p.ini"});
}

TEST_F(ProfileFileTest, WriteFailingHalfwayKeepsOldContent) {
    // A file size limit makes the write of the new content fail after its first bytes, for
    // every user including root.
    const std::string path = pathOf("p.ini");
    // 8 bytes of keys, then a 5003-byte comment line with its line end, make 5011 bytes. That is
    // more than the 4096-byte limit set below, so the new content cannot all be written.
    const std::string old = "[a]\nx=1\n; " + std::string(5000, 'c') + "\n";
    writeTestFile(path, old);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // Past the limit the kernel sends SIGXFSZ, whose default action ends the process; with the
    // signal ignored, the write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeProfileStrings({{"a", "x", "2"}}, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The old bytes are intact and no partial file is left beside them.
    EXPECT_EQ(readTestFile(path), old);
    EXPECT_EQ(entries(), std::set<std::string>{"p.ini"});
}

TEST_F(ProfileFileTest, WriteThroughSymlinkChainReplacesTarget) {
    const std::string real = pathOf("real.ini");
    writeTestFile(real, "[a]\nx=1\n");
    fs::create_directory(pathOf("sub"));
    // Resolved from sub, ../real.ini is real.ini in the test folder: a link's target is resolved
    // from the link's own folder, not from where the chain began.
    fs::create_symlink("../real.ini", pathOf("sub/first"));
    fs::create_symlink(pathOf("sub/first"), pathOf("second"));
    ASSERT_TRUE(writeProfileStrings({{"a", "x", "2"}}, pathOf("second")));
    EXPECT_EQ(readTestFile(real), "[a]\nx=2\n");
    EXPECT_TRUE(fs::is_symlink(pathOf("second")));
    // Both links stay as they were: the write reached the final file instead of replacing a link
    // with a file.
    EXPECT_EQ(fs::read_symlink(pathOf("second")), pathOf("sub/first"));
    EXPECT_EQ(fs::read_symlink(pathOf("sub/first")), "../real.ini");

    // A link to a file not there yet creates that file and stays a link.
    fs::create_symlink("new.ini", pathOf("dangling"));
    // A dangling link: the file it names is created through it.
    ASSERT_TRUE(writeProfileStrings({{"s", "k", "v"}}, pathOf("dangling")));
    EXPECT_TRUE(fs::is_symlink(pathOf("dangling")));
    EXPECT_EQ(readTestFile(pathOf("new.ini")), "[s]\nk=v\n");

    fs::create_symlink("loop", pathOf("loop"));
    // A link to itself never reaches a file, so the write fails, and entries() below shows it left
    // nothing.
    EXPECT_FALSE(writeProfileStrings({{"s", "k", "v"}}, pathOf("loop")));
    EXPECT_EQ(entries(),
              (std::set<std::string>{"real.ini", "sub", "second", "dangling", "new.ini", "loop"}));
}

// A file with a second name (a hard link) is one file: a write through either name reaches both,
// where a replacement by rename would split them into two files with different settings.
TEST_F(ProfileFileTest, WriteThroughAHardLinkKeepsBothNamesOneFile) {
    const std::string file = pathOf("settings.ini");
    writeTestFile(file, "[a]\nx=1\n");
    fs::create_hard_link(file, pathOf("again.ini"));
    ASSERT_TRUE(writeProfileStrings({{"a", "x", "2"}}, pathOf("again.ini")));
    ASSERT_TRUE(writeProfileStrings({{"a", "y", "3"}}, file));
    EXPECT_EQ(readTestFile(file), "[a]\nx=2\ny=3\n");
    EXPECT_EQ(readTestFile(pathOf("again.ini")), readTestFile(file));
    // Still two names: a replacement by rename would have given the new file a count of 1.
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(entries(), (std::set<std::string>{"settings.ini", "again.ini"}));
}

TEST_F(ProfileFileTest, TemporaryFileNeverHasAWiderModeThanTheFile) {
    // A child writes a large private file (the largest one taken) with umask 0 while this
    // process watches the folder and looks at each new file as soon as it appears, before its
    // content is written. On a fast file system the child may be done before the look; it
    // writes again until a temporary file has been seen.
    const std::string path = pathOf("private.ini");
    // 10 bytes of keys and comment start, maxSize − 16 c's and a line end make maxSize − 5 bytes.
    // That is under the cap and large enough that writing it takes time in which the new file can
    // be looked at.
    writeTestFile(path, "[a]\nx=1\n; " + std::string(WholeFile::maxSize - 16, 'c') + "\n");
    fs::permissions(path, static_cast<fs::perms>(0600));
    constexpr int maxAttempts = 200;
    std::vector<mode_t> seen;
    for (int attempt = 0; attempt < maxAttempts && seen.empty(); ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // IN_CREATE on the folder reports each new entry in it, with its name.
        ASSERT_GE(::inotify_add_watch(watch, m_dir.c_str(), IN_CREATE), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::umask(0);
            ::_exit(writeProfileStrings({{"a", "x", std::to_string(attempt)}}, path) ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        // Aligned so that each event can be read through an inotify_event pointer.
        alignas(inotify_event) char events[4096];
        pollfd ready{watch, POLLIN, 0};
        // A child that fails before it makes a file must not leave this test waiting for ever.
        const ssize_t got =
            ::poll(&ready, 1, 60000) == 1 ? ::read(watch, events, sizeof events) : ssize_t{0};
        // On a timeout got is 0, and on a failed read it is -1, so nothing is looked at.
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            struct stat info {};
            // Events without a name are skipped, and so is any file that stat can no longer find.
            if (event->len > 0 && ::stat((m_dir / event->name).c_str(), &info) == 0) {
                seen.push_back(info.st_mode & 07777);
            }
            // Each record is the fixed header followed by len bytes of name, padding included.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(watch);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    if (seen.empty()) {
        GTEST_SKIP() << "every write was over before its temporary file could be looked at";
    }
    for (const mode_t mode : seen) {
        // Every file seen while the write ran, the temporary one included, had 0600, the target's
        // mode.
        EXPECT_EQ(mode, 0600u);
    }
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0600));
}

struct LinkCase {
    const char* name;
    mode_t folderMode;
    bool folderOwnedByOther;
    bool linkOwnedByOther;
    bool followed;
};

TEST_F(ProfileFileTest, WriteRefusesLinksTheKernelWouldNotFollow) {
    // In a sticky folder everybody may write, a link made by another user (not the folder's
    // owner) could point root's write at any file; the kernel refuses to follow it, so do we.
    const std::optional<Nobody> other = nobody();
    if (::geteuid() != 0 || !other) {
        GTEST_SKIP() << "needs root to give links and folders another owner";
    }
    // Only the first case refuses: the folder is sticky and writable by all, and the link belongs
    // to neither the writer, root, nor the folder's owner. Each other case drops one of those
    // conditions, and the link is followed.
    const std::vector<LinkCase> cases = {
        {"other user's link in a sticky shared folder", 01777, false, true, false},
        {"own link in a sticky shared folder", 01777, false, false, true},
        {"link by the sticky folder's owner", 01777, true, true, true},
        {"other user's link in a shared folder without the sticky bit", 0777, false, true, true},
        {"other user's link in a sticky folder others cannot write", 01755, false, true, true},
    };
    const std::string real = pathOf("real.ini");
    const std::string folder = pathOf("shared");
    const std::string link = folder + "/settings.ini";
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        writeTestFile(real, "[a]\nx=1\n");
        ASSERT_TRUE(fs::create_directory(folder));
        fs::create_symlink(real, link);
        // lchown sets the owner of the link itself, where chown would act on real.ini through it.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwnedByOther ? other->uid : 0, 0), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwnedByOther ? other->uid : 0, 0), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

        // The writer is root, which may write real.ini, so a refusal can only come from the link
        // rule.
        EXPECT_EQ(writeProfileStrings({{"a", "x", "2"}}, link), c.followed);
        EXPECT_EQ(readTestFile(real), c.followed ? "[a]\nx=2\n" : "[a]\nx=1\n");
        EXPECT_TRUE(fs::is_symlink(link));
        // One entry: the link, neither replaced by a file nor joined by a temporary one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(ProfileFileTest, WriteKeepsPermissionBits) {
    const std::string path = pathOf("p.ini");
    writeTestFile(path, "[a]\nx=1\n");
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    ASSERT_TRUE(writeProfileStrings({{"a", "x", "2"}}, path));
    EXPECT_EQ(fs::status(path).permissions(), mode);

    // umask can only be read by setting it, so the old mask goes straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const std::string created = pathOf("new.ini");
    ASSERT_TRUE(writeProfileStrings({{"a", "x", "1"}}, created));
    // A new file gets 0666 less the umask, the mode open gives a file created with mode 0666.
    EXPECT_EQ(static_cast<mode_t>(fs::status(created).permissions()), 0666 & ~mask);
}

} // namespace
} // namespace horvane
