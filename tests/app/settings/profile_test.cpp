// TProfile against INI files in a temp folder: how an entry's text reads as
// text, Boolean and number, what its writes store, that an incomplete address
// touches no file, and that nothing is cached between accesses.
#include "app/settings/Profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

#include "support/file_bytes.h"
#include "support/folder_tree.h"

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test, protected FolderTree {
protected:
    void SetUp() override
    {
        file_ = at("Pixmoor.Ini");
        profile_.setDefaultText("nada");
        profile_.setFileName(file_);
        profile_.setSection("s");
        profile_.setEntry("k");
    }

    void put(const std::string& bytes) { std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes; }
    std::string get() const { return readFile(file_); }

    std::string file_;
    TProfile profile_;
};

TEST(TextToBool, AcceptsTrueYesAndOneOnly)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true},   {"Yes", true},   {"YES", true}, {"tRuE", true}, {"1", true},  {"0", false},
        {"-1", false},    {"on", false},   {" yes", false}, {"yes ", false}, {"y", false}, {"01", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToBool(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
}

TEST_F(ProfileTest, ReadsTheEntryAsTextStateAndValue)
{
    const struct {
        const char* line;  // as the file holds it, under [s]
        const char* text;
        bool state;
        std::int32_t value;
    } cases[] = {
        {"k=true", "true", true, 1},
        {"k=Yes", "Yes", true, 1},
        {"k=1", "1", true, 1},
        {"k=0", "0", false, 0},
        {"k=-1", "-1", false, -1},
        {"k=on", "on", false, 0},
        {"k=\" yes\"", " yes", false, 0},
        {"k=$10", "$10", false, 16},
        {"k=-3", "-3", false, -3},
        {"k=+7", "+7", false, 7},
        {"k=007", "007", false, 7},
        {"k=\"  12\"", "  12", false, 12},
        {"k=\"12 \"", "12 ", false, 0},
        {"k=\"  $1f\"", "  $1f", false, 31},
        {"k=$FFFFFFFF", "$FFFFFFFF", false, -1},
        {"k=$000000010", "$000000010", false, 16},
        {"k=$100000000", "$100000000", false, 0},
        {"k=2147483647", "2147483647", false, INT_MAX},
        {"k=-2147483648", "-2147483648", false, INT_MIN},
        {"k=2147483648", "2147483648", false, 0},
        {"k=99999999999999999999", "99999999999999999999", false, 0},
        {"k=True", "True", true, 1},
        {"k=yes", "yes", true, 1},
        {"k=False", "False", false, 0},
        {"k=nada", "nada", false, 0},
        {"k=", "", false, 0},
        {"k=3.5", "3.5", false, 0},
        {"k=12x", "12x", false, 0},
        {"k=-$1", "-$1", false, 0},
        {"k=$", "$", false, 0},
        {"k=-", "-", false, 0},
        {"k=0x10", "0x10", false, 0},
        {"other=1", "nada", false, 0},  // absent key reads DefaultText
    };
    for (const auto& c : cases) {
        put(std::string("[s]\n") + c.line + "\n");
        EXPECT_EQ(profile_.text(), c.text) << c.line;
        EXPECT_EQ(profile_.state(), c.state) << c.line;
        EXPECT_EQ(profile_.value(), c.value) << c.line;
    }
}

TEST_F(ProfileTest, WritesStoreTextBooleanAndDecimal)
{
    put("[s]\n; note\nk=old\nj=1\n");
    profile_.setState(true);
    EXPECT_EQ(get(), "[s]\n; note\nk=True\nj=1\n");
    EXPECT_EQ(profile_.value(), 1);
    profile_.setState(false);
    EXPECT_EQ(profile_.text(), "False");
    profile_.setValue(-5);
    EXPECT_EQ(get(), "[s]\n; note\nk=-5\nj=1\n");
    profile_.setValue(0);
    EXPECT_EQ(profile_.text(), "0");
    profile_.setValue(INT_MIN);
    EXPECT_EQ(profile_.value(), INT_MIN);

    profile_.setText(std::string(255, 'a') + std::string(45, 'b'));
    EXPECT_EQ(profile_.text(), std::string(255, 'a'));

    profile_.setText("");  // present and empty: not the default
    EXPECT_EQ(profile_.text(), "");

    profile_.setText("two\nlines");  // refused, unreported
    EXPECT_EQ(profile_.text(), "");
    EXPECT_EQ(get(), "[s]\n; note\nk=\nj=1\n");
}

TEST_F(ProfileTest, EveryAccessGoesToTheFile)
{
    put("[s]\nk=1\n");
    EXPECT_EQ(profile_.value(), 1);
    put("[s]\nk=2\n");
    EXPECT_EQ(profile_.value(), 2);
    fs::remove(file_);
    EXPECT_EQ(profile_.text(), "nada");
    EXPECT_FALSE(fs::exists(file_));  // a read creates nothing
}

// A value is read once, so that its number and its Boolean fallback come
// from the same version of the file, also for a text that is no number.
TEST_F(ProfileTest, AValueIsOneReadOfTheFile)
{
    for (const char* line : {"k=12", "k=yes", "k=no"}) {
        put(std::string("[s]\n") + line + "\n");
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // Closes are watched too: two opens in a row would reach the queue
        // as one event.
        ASSERT_GE(::inotify_add_watch(watch, file_.c_str(), IN_OPEN | IN_CLOSE), 0);
        profile_.value();
        int opens = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
        }
        ::close(watch);
        EXPECT_EQ(opens, 1) << line;
    }
}

TEST_F(ProfileTest, IncompleteAddressReadsEmptyAndWritesNothing)
{
    // Each missing part of the address has an entry it could be mistaken for.
    const std::string before = "[s]\nk=True\n=5\n[]\nk=5\n";
    for (int missing = 0; missing < 3; ++missing) {
        TProfile p;
        p.setDefaultText("nada");
        p.setFileName(missing == 0 ? "" : file_);
        p.setSection(missing == 1 ? "" : "s");
        p.setEntry(missing == 2 ? "" : "k");
        put(before);
        EXPECT_EQ(p.text(), "") << missing;
        EXPECT_FALSE(p.state()) << missing;
        EXPECT_EQ(p.value(), 0) << missing;
        p.setText("x");
        p.setState(false);
        p.setValue(7);
        EXPECT_EQ(get(), before) << missing;
    }
}

TEST_F(ProfileTest, CreationAndTheMainWindowsSetupTouchNoFile)
{
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    TProfile p;
    EXPECT_EQ(p.defaultText(), "");
    EXPECT_EQ(p.fileName(), "WIN.INI");
    EXPECT_EQ(p.section(), "");
    EXPECT_EQ(p.entry(), "");
    // What the main window's stored layout gives its profile.
    p.setDefaultText("nada");
    p.setFileName("WIN.INI");
    p.setState(false);
    p.setValue(0);
    EXPECT_EQ(p.defaultText(), "nada");
    EXPECT_TRUE(fs::is_empty(root));
    fs::current_path(previous);
}

}  // namespace
