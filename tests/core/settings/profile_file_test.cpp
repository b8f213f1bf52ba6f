// The profile file functions against small INI files made in a temp folder:
// how entries read, the exact bytes a write leaves, values that must survive
// a round trip, and the writes that must be refused without touching a byte.
#include "core/settings/profile_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/file_bytes.h"
#include "support/folder_tree.h"
#include "support/line_ends.h"
#include "support/ordinary_user.h"

namespace fs = std::filesystem;
using pixmoor::readProfileString;
using pixmoor::writeProfileString;

namespace {

using namespace std::string_literals;

// The tests set up and check files with put and get, which move raw bytes past the profile
// functions, so a fault shared by the reader and the writer cannot hide itself. Most checks on a
// write pair the exact bytes left with the names in the folder.
class ProfileFileTest : public ::testing::Test, protected FolderTree {
protected:
    // Only the path is formed here. No file exists until a test puts one, and the tests of absent
    // files rely on that.
    void SetUp() override
    {
        file_ = at("Pixmoor.Ini");
    }

    // Binary mode keeps CR and LF as given, and trunc drops what an earlier case left. The stream
    // is a temporary, closed at the end of the statement, so the bytes are in the file before the
    // next call reads it.
    static void put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // nullopt means no file, which is kept apart from a file that is there but empty.
    static std::optional<std::string> get(const std::string& path) { return readFileIfAny(path); }
    // Shows files left beside the profile as well as the profile itself. Directory order is
    // unspecified, so the result is compared only with lists of no name or one.
    static std::vector<std::string> folderNames(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::string file_;
};

// The texts are std::string, not char pointers, so that a case written with the s suffix keeps the
// bytes after a NUL.
struct ReadCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;
};

// In each row "nada" as the expected value means that the entry must not be found. An empty
// expected value means that it is found and empty, which is not the same.
TEST_F(ProfileFileTest, ReadsEntriesAsWindowsDoes)
{
    const std::string v300(300, 'v');
    const ReadCase cases[] = {
        {"plain", "[Program]\nProgramName=Pixmoor!\n", "Program", "ProgramName", "Pixmoor!"},
        {"CRLF", "[Program]\r\nProgramName=Pixmoor!\r\nVersion=0.9\r\n", "Program", "Version", "0.9"},
        {"last line without end", "[s]\nk=v", "s", "k", "v"},
        {"letter case of names", "[PROGRAM]\nprogramNAME=x\n", "Program", "ProgramName", "x"},
        {"blanks around names", "  [ Saved Dirs ]\n \tDir0  = /a\n", "Saved Dirs", "Dir0", "/a"},
        {"blanks around requested names", "[Saved Dirs]\nDir0=/a\n", " Saved Dirs ", " Dir0\t", "/a"},
        {"inner blanks count", "[Saved  Dirs]\nDir0=/a\n", "Saved Dirs", "Dir0", "nada"},
        {"blanks and tabs around value", "[s]\nk= \t v w \t \n", "s", "k", "v w"},
        {"double quotes removed", "[s]\nk= \" v \" \n", "s", "k", " v "},
        {"single quotes removed", "[s]\nk='v'\n", "s", "k", "v"},
        {"one pair only", "[s]\nk=\"\"v\"\"\n", "s", "k", "\"v\""},
        {"unmatched quotes stay", "[s]\nk=\"v'\n", "s", "k", "\"v'"},
        {"lone quote stays", "[s]\nk=\"\n", "s", "k", "\""},
        {"no inline comments", "[s]\nk=v ; x\n", "s", "k", "v ; x"},
        {"comment lines never match", "[s]\n;k=1\n  #k=2\nk=3\n", "s", "k", "3"},
        {"commented key is absent", "[s]\n;k=1\n", "s", "k", "nada"},
        {"line without = is no key", "[s]\nk\n", "s", "k", "nada"},
        {"first = splits", "[s]\na=b=c\n", "s", "a", "b=c"},
        {"first of duplicate keys", "[s]\nk=1\nK=2\n", "s", "k", "1"},
        {"only the first of duplicate sections", "[s]\nx=1\n[t]\n[S]\nk=2\n", "s", "k", "nada"},
        {"key of another section", "[t]\nk=1\n[s]\nj=2\n", "s", "k", "nada"},
        {"key before any section", "k=1\n[s]\n", "s", "k", "nada"},
        {"empty value is not the default", "[s]\nk=\n", "s", "k", ""},
        {"all-blank value is empty", "[s]\nk= \t \r\n", "s", "k", ""},
        {"empty quotes", "[s]\nk=''\n", "s", "k", ""},
        {"absent section", "[t]\nk=1\n", "s", "k", "nada"},
        {"absent key", "[s]\nj=1\n", "s", "k", "nada"},
        {"empty file", "", "s", "k", "nada"},
        {"junk after header", "[s] ; old\nk=v\n", "s", "k", "v"},
        {"section name runs to the last ]", "[d]]\nk=v\n", "d]", "k", "v"},
        {"not to the first", "[d]]\nk=v\n", "d", "k", "nada"},
        {"a ] inside the name", "[a] b]\nk=v\n", "a] b", "k", "v"},
        {"[ without ] opens no section", "[b\nk=v\n", "b", "k", "nada"},
        {"and the section before goes on", "[s]\n[b\nk=v\n", "s", "k", "v"},
        {"and it is no key", "[s]\n[b=1\n", "s", "[b", "nada"},
        {"lone CR ends a line", "[s]\rk=v\rj=w", "s", "j", "w"},
        {"CR CR LF is one line end", "[s]\r\r\nk=v\r\r\n", "s", "k", "v"},
        {"two lone CRs are two", "[s]\r\rk=v\r\r", "s", "k", "v"},
        {"a CR inside a value ends it", "[s]\nk=a\rb=c\n", "s", "k", "a"},
        {"and starts a line", "[s]\nk=a\rb=c\n", "s", "b", "c"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        {"value cut to 255", "[s]\nk=" + v300 + "\n", "s", "k", v300.substr(0, 255)},
        {"value ends at a NUL", "[s]\nk=ab\0cd\n"s, "s", "k", "ab"},
        {"requested name ends at a NUL", "[s]\nk=v\n", "s\0x"s, "k\0y"s, "v"},
        {"binary junk", "\x01\xff[\0]\n=\n[s]\n\x80=\x81\n"s, "s", "\x80", "\x81"},
    };
    // Each case overwrites the same file, and the default is the same throughout, so a row depends
    // on its own content alone.
    for (const ReadCase& c : cases) {
        put(file_, c.content);
        EXPECT_EQ(readProfileString(file_, c.section, c.key, "nada"), c.expected) << c.what;
    }
}

// The same settings file in each line-end form: every entry reads without a
// CR, and writes keep the form, for lines that are there and lines added.
TEST_F(ProfileFileTest, EveryLineEndFormReadsAndIsKept)
{
    // withLineEnds puts the form under test in place of each |. The text has no end after
    // DirCount=1, so adding Dir0 must first finish that line.
    for (const std::string& end : kLineEnds) {
        SCOPED_TRACE(testing::PrintToString(end));
        put(file_, withLineEnds("[Program]|ProgramName=Pixmoor!|[Preferences]|NumGlyphs=2|CurrentDir=/g/|"
                                "[Saved Dirs]|DirCount=1",
                                end));
        EXPECT_EQ(readProfileString(file_, "Program", "ProgramName", "nada"), "Pixmoor!");
        EXPECT_EQ(readProfileString(file_, "Preferences", "NumGlyphs", "nada"), "2");
        EXPECT_EQ(readProfileString(file_, "Preferences", "CurrentDir", "nada"), "/g/");
        EXPECT_EQ(readProfileString(file_, "Saved Dirs", "DirCount", "nada"), "1");
        // The four writes take different paths: a line added in the middle of the file, a value
        // replaced, a line added after the unfinished last one, and a new section at the end.
        ASSERT_TRUE(writeProfileString(file_, "Program", "Version", "0.9"));
        ASSERT_TRUE(writeProfileString(file_, "Preferences", "CurrentDir", "/new/"));
        ASSERT_TRUE(writeProfileString(file_, "Saved Dirs", "Dir0", "/a"));
        ASSERT_TRUE(writeProfileString(file_, "Other", "k", "v"));
        EXPECT_EQ(get(file_), withLineEnds("[Program]|ProgramName=Pixmoor!|Version=0.9|[Preferences]|NumGlyphs=2|"
                                           "CurrentDir=/new/|[Saved Dirs]|DirCount=1|Dir0=/a|[Other]|k=v|",
                                           end));
    }
}

// A section read once answers every key as the single-entry read does:
// letter case and blanks of names, the first of duplicate keys, only the
// first section of a name, quotes, the 255-byte cut, absent keys.
TEST_F(ProfileFileTest, ASectionReadsEachKeyAsTheSingleReadDoes)
{
    // One file holds the traps together: k stands before any section, dir1 repeats DIR1, and "[x"
    // opens no section, so Dir3 and Dir4 still belong to S. Dir5 stands only in t and in a second
    // s, so a lookup in s must miss it.
    const std::string content = "\xEF\xBB\xBFk=0\r\n[S]\r\n DIR1 = ' b '\r\ndir1=no\rDir0=a\r\r\n;Dir2=c\n[x\n"
                                "Dir3=\"" + std::string(300, 'd') + "\"\nDir4=e\0f\n[t]\nDir5=t\n[ s ]\nDir5=late\n"s;
    put(file_, content);
    // The names reach the section as written in another case, with blanks around it, a different
    // section, and one that is absent.
    for (const std::string section : {"s", " S\t", "t", "u"}) {
        const pixmoor::ProfileSection read = pixmoor::readProfileSection(file_, section);
        // The size is that of the whole file, not of the section, so it is the same for the absent
        // section u.
        EXPECT_EQ(read.fileSize(), content.size());
        for (const std::string& key : {"k"s, "Dir0"s, "dir1"s, "Dir2"s, "Dir3"s, " DIR4 "s, "Dir5"s, "Dir6"s, ""s, "Dir1\0x"s}) {
            SCOPED_TRACE(section + "/" + key);
            // find is held against the search over the bytes in memory, and read against the
            // single read from disk. The default ends in blanks so that both must treat it alike
            // too.
            EXPECT_EQ(read.find(key), pixmoor::findProfileValue(content, section, key));
            EXPECT_EQ(read.read(key, "nada \t"), readProfileString(file_, section, key, "nada \t"));
        }
    }
    // The loop proves only that the two ways agree. This fixes one answer outright: the first DIR1
    // wins, and its quotes go while the blanks inside them stay.
    EXPECT_EQ(pixmoor::readProfileSection(file_, "s").find("dir1"), " b ");
    const pixmoor::ProfileSection absent = pixmoor::readProfileSection(root + "/none.ini", "s");
    EXPECT_EQ(absent.fileSize(), 0u);
    EXPECT_EQ(absent.read("Dir0", "nada"), "nada");
}

// A failed read has no error of its own: the caller gets the default, whatever the cause.
TEST_F(ProfileFileTest, AbsentOrUnusableFileReadsTheDefaultAndCreatesNothing)
{
    EXPECT_EQ(readProfileString(file_, "s", "k", "nada  \t "), "nada");
    EXPECT_EQ(readProfileString(file_, "s", "k", std::string(300, 'd')), std::string(255, 'd'));
    EXPECT_EQ(readProfileString(root + "/no/such/folder.ini", "s", "k", "nada"), "nada");
    // Checked before the folder below is made, so that a file created by one of the reads above
    // would show.
    EXPECT_TRUE(folderNames(root).empty());

    fs::create_directory(file_);  // a folder where the file should be
    EXPECT_EQ(readProfileString(file_, "s", "k", "nada"), "nada");
    // The name must be free again, or put could not open a file there.
    fs::remove(file_);

    // Beyond the size limit a file is not read at all (nor rewritten).
    put(file_, "[s]\nk=v\n" + std::string(pixmoor::kProfileFileMax, '\n'));
    // The file is 8 bytes over the limit, and those 8 are the entry itself at the very start.
    // Reading just the first part would find v, so the default shows that the file was passed over
    // whole.
    EXPECT_EQ(readProfileString(file_, "s", "k", "nada"), "nada");
    EXPECT_FALSE(writeProfileString(file_, "s", "k", "w"));
}

// after is the whole file, byte for byte, so a change anywhere outside the entry fails the case.
struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// Every row is a write that must succeed, including the one whose value is there already.
TEST_F(ProfileFileTest, WriteChangesOnlyTheEntry)
{
    // The cut falls exactly where the letters change: a single b in the file means that it came
    // too late, a missing a that it came too early.
    const std::string v300 = std::string(255, 'a') + std::string(45, 'b');
    // An added line ends as the first line of the file does, not as its neighbour: after "; c\r\n"
    // the new k=v gets \r\n though y=2 before it ends in \r. It goes after the section's last key,
    // ahead of blank lines and notes. A replaced value leaves the blanks around it and the
    // spelling of the key: "  K = old value \t" becomes "  K = new \t".
    const WriteCase cases[] = {
        {"new file", std::nullopt, "Program", "ProgramName", "Pixmoor!", "[Program]\nProgramName=Pixmoor!\n"},
        {"new section at the end", "[Program]\nProgramName=Pixmoor!\n", "Preferences", "NumGlyphs", "0",
         "[Program]\nProgramName=Pixmoor!\n[Preferences]\nNumGlyphs=0\n"},
        {"new section after a last line without end", "[a]\nx=1", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"new section in a CRLF file", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"new key after the section's last key", "[a]\nx=1\n\n; note\njunk\n[b]\ny=2\n", "A", "k", "v",
         "[a]\nx=1\nk=v\n\n; note\njunk\n[b]\ny=2\n"},
        {"new key in a section without keys", "[a]\n\n[b]\n", "a", "k", "v", "[a]\nk=v\n\n[b]\n"},
        {"new key at the end of a CRLF file", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        {"lone CR ending the file is a line end", "[a]\nx=1\r", "a", "k", "v", "[a]\nx=1\rk=v\n"},
        {"each line keeps its own end", "; c\r\n[a]\nx=1\r\r\ny=2\r[b]\n", "a", "k", "v",
         "; c\r\n[a]\nx=1\r\r\ny=2\rk=v\r\n[b]\n"},
        {"new section in a CR file", "[a]\rx=1", "b", "k", "v", "[a]\rx=1\r[b]\rk=v\r"},
        {"section name with a ]", "[d]]\nx=1\n", "d]", "k", "v", "[d]]\nx=1\nk=v\n"},
        {"new section with a ]", "[d]\nx=1\n", "d]", "k", "v", "[d]\nx=1\n[d]]\nk=v\n"},
        {"a [ line without ] is passed over", "[a]\n[b\nx=1\n", "a", "k", "v", "[a]\n[b\nx=1\nk=v\n"},
        {"new key goes to the first of duplicate sections", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "y", "3",
         "[a]\nx=1\ny=3\n[b]\n[a]\ny=2\n"},
        {"replaced in place", "; top\r\n[a]\r\n  K = old value \t\r\nz=9\r\n", "A", "k", "new",
         "; top\r\n[a]\r\n  K = new \t\r\nz=9\r\n"},
        {"first of duplicate keys changes", "[a]\nk=1\nk=2\n", "a", "k", "3", "[a]\nk=3\nk=2\n"},
        {"quoted value replaced whole", "[a]\nk='x y'\n", "a", "k", "z", "[a]\nk=z\n"},
        {"empty value filled", "[a]\nk=\n", "a", "k", "v", "[a]\nk=v\n"},
        {"all-blank value filled", "[a]\nk=  \nj=1", "a", "k", "v", "[a]\nk=v  \nj=1"},
        {"value emptied", "[a]\nk=v\n", "a", "k", "", "[a]\nk=\n"},
        {"key before any section is not ours", "k=1\n", "a", "k", "2", "k=1\n[a]\nk=2\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[a]\nx=1\n", "a", "k", "v", "\xEF\xBB\xBF[a]\nx=1\nk=v\n"},
        {"blank at an end is quoted", std::nullopt, "a", "k", " v", "[a]\nk=\" v\"\n"},
        {"quotes at the ends are quoted", std::nullopt, "a", "k", "'v'", "[a]\nk=\"'v'\"\n"},
        {"inner quotes are not", std::nullopt, "a", "k", "it's \"so\" ok", "[a]\nk=it's \"so\" ok\n"},
        {"value cut to 255", std::nullopt, "a", "k", v300, "[a]\nk=" + v300.substr(0, 255) + "\n"},
        {"names cut at a NUL", std::nullopt, "a\0x"s, "k\0y"s, "v\0z"s, "[a]\nk=v\n"},
        {"same value leaves the file alone", "[a]\nk = v ; x\n", "a", "k", "v ; x", "[a]\nk = v ; x\n"},
    };
    for (const WriteCase& c : cases) {
        // Without this, a case that starts with no file would find the one of the case before.
        fs::remove(file_);
        if (c.before)
            put(file_, *c.before);
        EXPECT_TRUE(writeProfileString(file_, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(get(file_).value_or("<no file>"), c.after) << c.what;
        // A temporary file left behind by the write would show here as a second name.
        EXPECT_EQ(folderNames(root), std::vector<std::string>{"Pixmoor.Ini"}) << c.what;
    }
}

// These values would lose blanks or quotes if written bare, as the reader strips blanks and one
// pair of quotes.
TEST_F(ProfileFileTest, AwkwardValuesReadBackFromTheFile)
{
    // [s] comes last, so k is added at the end, and the bytes ahead of it can be compared as one
    // piece.
    const std::string before = "; kept\r\n[Other]\r\nk=stays\r\n[s]\r\nfirst=1\r\n";
    put(file_, before);
    // The last two long values are 255 bytes, the most a value may have, and need quotes around
    // them: 257 bytes in the file. The reader must therefore take the quotes off before it cuts to
    // 255, or the closing quote and the last byte would be lost.
    const std::string values[] = {"", " ", "\t", "\"", "'", "\"\"", "''", "' '", "\"x'", " \"x\" ", "=", ";", "[x]",
                                  std::string(255, ' '), " " + std::string(254, '"'), "\x01\x7f\x80\xff"};
    // The first round adds the key. Each later one replaces the value before it, so the end of an
    // awkward old value must be found correctly too.
    for (const std::string& v : values) {
        ASSERT_TRUE(writeProfileString(file_, "s", "k", v));
        EXPECT_EQ(readProfileString(file_, "s", "k", "nada"), v);
    }
    EXPECT_EQ(readProfileString(file_, "Other", "k", "nada"), "stays");
    EXPECT_EQ(readProfileString(file_, "s", "first", "nada"), "1");
    EXPECT_EQ(get(file_)->substr(0, before.size()), before);
}

// The same property over random values (every byte but NUL, CR and LF,
// 0 to 255 bytes), on the file's bytes, rewritten each time in place.
TEST(ProfileContent, RandomValuesReadBack)
{
    // Another section and another key stand before k, to show at the end whether 2000 rewrites
    // reached beyond their entry.
    std::string content = "[Other]\nk=stays\n[s]\nfirst=1\n";
    // A fixed seed, with the generator's output used directly, gives the same values on every run
    // and with every standard library, so a failure can be repeated.
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        // The length runs from 0 to 255, so no value is long enough to be cut.
        std::string v(random() % 256, '\0');
        for (char& c : v) {
            // 1 + random() % 255 gives 1 to 255, which leaves out NUL. CR and LF are drawn again,
            // since a value holding either is refused.
            do
                c = static_cast<char>(1 + random() % 255);
            while (c == '\r' || c == '\n');
        }
        // An empty result means refused, so it is checked before it is dereferenced. The new
        // content is the start of the next round.
        std::optional<std::string> updated = pixmoor::setProfileValue(content, "s", "k", v);
        ASSERT_TRUE(updated);
        content = std::move(*updated);
        ASSERT_EQ(pixmoor::findProfileValue(content, "s", "k"), v);
    }
    EXPECT_EQ(pixmoor::findProfileValue(content, "Other", "k"), "stays");
    EXPECT_EQ(pixmoor::findProfileValue(content, "s", "first"), "1");
}

// Each of these would read back as something else: "x\ny" as x with a stray line after it, the key
// b=c as b with the value c=v, ;k and #k as comments, and [k as no key.
TEST_F(ProfileFileTest, WritesThatCannotReadBackAreRefused)
{
    const std::string before = "[a]\nk=old\n";
    const struct {
        std::string section, key, value;
    } cases[] = {
        {"a", "k", "x\ny"}, {"a", "k", "x\r"}, {"a", "k", "\r\n"}, {"a", "k\nj", "v"}, {"a\n[b", "k", "v"},
        {"a\r", "k", "v"},  {"a", "b=c", "v"}, {"a", ";k", "v"},   {"a", " #k", "v"}, {"a", "[k", "v"},
    };
    for (const auto& c : cases) {
        put(file_, before);
        // Refusal must be complete: false returned, the bytes as they were, and the old value
        // still read.
        EXPECT_FALSE(writeProfileString(file_, c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(get(file_), before);
        EXPECT_EQ(readProfileString(file_, "a", "k", "nada"), "old");
    }
    EXPECT_EQ(folderNames(root), std::vector<std::string>{"Pixmoor.Ini"});
}

// This runs as whoever started the tests, with no change of user. Root could open a read-only file
// for writing, so for root the refusal has to come from the file's mode, not from a failed open.
TEST_F(ProfileFileTest, FilesAndFoldersThatMayNotBeWrittenAreRefused)
{
    const std::string before = "[a]\nk=old\n";
    put(file_, before);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Replacing a value and adding a key are both tried, since they change the file in different
    // ways.
    EXPECT_FALSE(writeProfileString(file_, "a", "k", "new"));
    EXPECT_FALSE(writeProfileString(file_, "a", "j", "new"));
    EXPECT_EQ(get(file_), before);
    // The mode must not have been loosened to get the write through.
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, fs::perms(0444));
    fs::remove(file_);

    // A missing folder is not made for the file, and neither an empty path nor a folder in the
    // file's place can be written.
    EXPECT_FALSE(writeProfileString(root + "/missing/Pixmoor.Ini", "a", "k", "v"));
    EXPECT_FALSE(writeProfileString("", "a", "k", "v"));
    fs::create_directory(file_);
    EXPECT_FALSE(writeProfileString(file_, "a", "k", "v"));
    EXPECT_TRUE(fs::is_directory(file_));
}

// Each place takes, from an ordinary user, a write of the same length, one
// that grows the file and one that shrinks it, and those two again cut short
// by a file-size limit once they have begun to change it: a write cut short
// leaves every byte as it was. Whoever writes, the file keeps its owner,
// group and mode, and its owner still writes it afterwards.
TEST_F(ProfileFileTest, AFileIsReplacedWhereItsFolderAllowsElseWrittenInPlace)
{
    // Only root can give files to other users and then act as one of them. Otherwise the tests'
    // own user plays the writer.
    const bool asRoot = ::geteuid() == 0;
    const uid_t user = asRoot ? kOrdinaryUser : ::geteuid();
    const gid_t group = asRoot ? kOrdinaryGroup : ::getegid();
    // The ordinary user has to pass through root to reach the case folders below it.
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    const std::string before = "[a]\nk=old\n";
    // Other: another user, whose files are in the writer's group but who
    // writes as a member of its own group only.
    enum class Owner { Writer, Root, Other };
    // These two turn an Owner into the ids for chown. Other has a user id of its own but the
    // writer's group, so mode 0664 lets the writer in through the group.
    const auto uidOf = [&](Owner o) { return o == Owner::Writer ? user : o == Owner::Root ? 0 : kOtherUser; };
    const auto gidOf = [&](Owner o) { return o == Owner::Root ? 0 : group; };
    // written and inPlace describe a write with no size limit. One that is cut short must fail in
    // every row.
    const struct Case {
        const char* what;
        mode_t folderMode;
        std::optional<mode_t> fileMode;  // nullopt: no file
        Owner folderOwner, fileOwner;    // not the writer only where the tests run as root
        bool written, inPlace;
    } cases[] = {
        {"writable folder: replaced", 0755, 0644, Owner::Writer, Owner::Writer, true, false},
        {"new file in a writable folder", 0755, std::nullopt, Owner::Writer, Owner::Writer, true, false},
        {"read-only folder, writable file: in place", 0555, 0644, Owner::Writer, Owner::Writer, true, true},
        {"another's folder, writable file: in place", 0755, 0644, Owner::Root, Owner::Writer, true, true},
        {"sticky folder, another's writable file: in place", 01777, 0666, Owner::Root, Owner::Root, true, true},
        {"another user's file in a group-writable folder: in place, owner kept", 0775, 0664, Owner::Other,
         Owner::Other, true, true},
        {"read-only file: refused", 0755, 0444, Owner::Writer, Owner::Writer, false, false},
        {"read-only file and folder: refused", 0555, 0444, Owner::Writer, Owner::Writer, false, false},
        {"new file in a read-only folder: refused", 0555, std::nullopt, Owner::Writer, Owner::Writer, false, false},
    };
    // The old file is 10 bytes. "new" keeps that length, "a longer value" makes 21 and "v" makes
    // 8. Under a limit of 10 the long write stops where the old file ended. Under 7 the short one
    // gets only bytes 0 to 6, the last of them the v, and a file already shortened could not get
    // its later bytes back under that limit.
    const struct Write {
        std::string value;
        std::optional<rlim_t> limit;  // the file-size limit it runs under
    } writes[] = {
        {"new", std::nullopt},
        {"a longer value", std::nullopt},
        {"v", std::nullopt},
        {"a longer value", before.size()},  // cut short at the old end
        {"v", 7},                           // cut short after its first changed byte
    };
    int n = 0;
    for (const Case& c : cases) {
        // Without root the chown to another user would fail, so these rows are left out.
        if (!asRoot && (c.folderOwner != Owner::Writer || c.fileOwner != Owner::Writer))
            continue;
        for (const Write& w : writes) {
            SCOPED_TRACE(std::string(c.what) + ", writing " + w.value + (w.limit ? " cut short" : ""));
            // Each pair of case and write has a folder of its own, so owners, modes and leftovers
            // do not carry over.
            const std::string folder = root + "/" + std::to_string(n++);
            const std::string file = folder + "/Pixmoor.Ini";
            fs::create_directory(folder);
            struct stat old {};
            if (c.fileMode) {
                put(file, before);
                ASSERT_EQ(::chown(file.c_str(), uidOf(c.fileOwner), gidOf(c.fileOwner)), 0);
                ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
                // Taken once owner and mode are set, as the state that the write must preserve.
                ASSERT_EQ(::stat(file.c_str(), &old), 0);
            }
            // The folder is closed only after the file is in it: an ordinary user could not create
            // the file in a folder of mode 0555.
            ASSERT_EQ(::chown(folder.c_str(), uidOf(c.folderOwner), gidOf(c.folderOwner)), 0);
            ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

            // What the system refuses that user counts, not root's leave to
            // write anything.
            const OrdinaryUserAnswer answer = asOrdinaryUser([&] {
                if (w.limit) {
                    // Past the limit a write fails rather than ending the process.
                    std::signal(SIGXFSZ, SIG_IGN);
                    struct rlimit limit {};
                    ::getrlimit(RLIMIT_FSIZE, &limit);
                    // Only the soft limit is lowered. The hard one stays as read, since a soft
                    // limit above it would be rejected.
                    limit.rlim_cur = *w.limit;
                    // Going on without the limit would let the write finish, and a failed setup
                    // would look like a fault of the function.
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                        throw std::runtime_error("no file-size limit");
                }
                return std::string(writeProfileString(file, "a", "k", w.value) ? "written" : "refused");
            });
            ASSERT_TRUE(answer.answered) << answer.text;
            // The size limit turns every expected success into a refusal.
            const bool written = c.written && !w.limit;
            EXPECT_EQ(answer.text == "written", written);
            const std::optional<std::string> after = get(file);
            if (written)
                EXPECT_EQ(after, "[a]\nk=" + w.value + "\n");
            else
                EXPECT_EQ(after, c.fileMode ? std::optional<std::string>(before) : std::nullopt);
            // A new file that was refused or cut short must leave the folder empty, with no
            // partial file in it.
            EXPECT_EQ(folderNames(folder), after ? std::vector<std::string>{"Pixmoor.Ini"} : std::vector<std::string>{});
            const auto ownerAndGroup = [](const struct stat& st) { return std::pair(st.st_uid, st.st_gid); };
            if (c.fileMode) {
                struct stat now {};
                ASSERT_EQ(::stat(file.c_str(), &now), 0);
                // A replacement exists beside the old file before it takes the name, so it has
                // another inode number. The same number means that the file was written in place
                // or not at all.
                EXPECT_EQ(now.st_ino == old.st_ino, !written || c.inPlace);
                EXPECT_EQ(now.st_mode, old.st_mode);
                EXPECT_EQ(ownerAndGroup(now), ownerAndGroup(old));
            }
            // This asks c.written, not written, so the owner's write is tried after a cut-short
            // one as well. Files of root are left out, as the call acts as an ordinary user.
            if (c.written && c.fileMode && c.fileOwner != Owner::Root) {
                // Other acts here as a member of its own group only. It could not give a newly
                // made file the group of the old one, so the check of owner and group below fails
                // if the file is replaced and that group lost.
                const OrdinaryUserAnswer owner = asOrdinaryUser(
                    [&] { return std::string(writeProfileString(file, "a", "k", "owner's") ? "written" : "refused"); },
                    uidOf(c.fileOwner), c.fileOwner == Owner::Other ? kOtherGroup : group);
                EXPECT_EQ(owner.text, "written") << "the owner's next write";
                struct stat now {};
                ASSERT_EQ(::stat(file.c_str(), &now), 0);
                EXPECT_EQ(ownerAndGroup(now), ownerAndGroup(old)) << "after the owner's write";
            }
        }
    }
}

// A replacement is a new file, so the old mode has to be carried over to it, and a link has to be
// followed to the file it names.
TEST_F(ProfileFileTest, ReplacementKeepsModeAndSymbolicLinks)
{
    put(file_, "[a]\nk=old\n");
    fs::permissions(file_, fs::perms(0640));
    ASSERT_TRUE(writeProfileString(file_, "a", "k", "new"));
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, fs::perms(0640));

    const std::string link = root + "/link.ini";
    // The target is relative, so it is resolved from the folder of the link, not from the working
    // directory.
    fs::create_symlink("Pixmoor.Ini", link);
    ASSERT_TRUE(writeProfileString(link, "a", "k", "through"));
    // Replacing the link's own name would leave a plain file there and the old value in the file
    // behind it. This line and the next tell the two apart.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(get(file_), "[a]\nk=through\n");
}

}  // namespace
