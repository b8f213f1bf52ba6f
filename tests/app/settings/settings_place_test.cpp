// Where the program keeps its settings, through the real start-up and a save:
// beside the program when it may, else in the user's configuration folder,
// and one message box when neither can keep them; nothing at all, silently,
// where neither the program's folder nor a home is known. The cases that hinge on a
// folder an ordinary user cannot write run in a child that gave up root.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "support/ordinary_user.h"
#include "app/test_support.h"

namespace {

const std::string kStored = "[Program]\nProgramName=Pixmoor!\n[Preferences]\nNumGlyphs=2\nCurrentDir=/stored/\n";

enum class Beside { None, File, ReadOnlyFile };
enum class Config { Xdg, HomeOnly, Unusable, Nowhere };

struct Case {
    const char* what;
    bool asUser;          // an ordinary user in a child that gave up root
    Beside beside;        // what the program's folder holds
    bool appDirWritable;  // by whoever runs the program
    Config config;        // XDG_CONFIG_HOME a folder of the user's, unset, or under a plain file
    std::string expected; // what describe() tells
    bool programKnown = true;  // the system tells the executable's path
};

std::string contentOf(const std::string& path)
{
    const std::optional<std::string> content = readFileIfAny(path);
    if (!content)
        return "-";
    if (content == kStored)
        return "kept";
    return content->find("CurrentDir=/saved/") != std::string::npos ? "saved" : "other";
}

// Puts the environment and the executable's path back as they were.
class Restore {
public:
    Restore() : program_(ExecutableFileName)
    {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            environment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~Restore()
    {
        ExecutableFileName = program_;
        for (const auto& [name, value] : environment_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::function<std::string()> program_;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment_;
};

// One case's folders: app/ (the program's), xdg/ and home/ (the user's), and
// plain, a file where XDG_CONFIG_HOME looks for a folder when it is unusable.
class Scratch {
public:
    Scratch(const Case& c, uid_t runner) : root_(folder_.dir())
    {
        EXPECT_EQ(::chmod(root_.c_str(), 0755), 0);
        for (const char* sub : {"app", "xdg", "home"})
            EXPECT_EQ(::mkdir((root_ + sub).c_str(), 0755), 0);
        testing_support::writeText(root_ + "plain", "a file, not a folder");
        EXPECT_EQ(::chown((root_ + "xdg").c_str(), runner, runner), 0);
        EXPECT_EQ(::chown((root_ + "home").c_str(), runner, runner), 0);
        EXPECT_EQ(::chown((root_ + "plain").c_str(), runner, runner), 0);
        if (c.beside != Beside::None)
            testing_support::writeText(root_ + "app/Pixmoor.Ini", kStored);
        if (c.beside == Beside::ReadOnlyFile) {
            EXPECT_EQ(::chown((root_ + "app/Pixmoor.Ini").c_str(), runner, runner), 0);
            EXPECT_EQ(::chmod((root_ + "app/Pixmoor.Ini").c_str(), 0444), 0);
        }
        if (c.appDirWritable) {
            EXPECT_EQ(::chown((root_ + "app").c_str(), runner, runner), 0);
        } else if (runner == ::geteuid()) {
            EXPECT_EQ(::chmod((root_ + "app").c_str(), 0555), 0);  // read-only even to root
        }
    }

    // Starts the program, saves once, and tells in one line what happened,
    // with the scratch folder shortened to "T/".
    std::string describe(const Case& c) const
    {
        Restore restore;
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", (root_ + "home").c_str(), 1);
        if (c.config == Config::Nowhere)
            ::unsetenv("HOME");
        else if (c.config == Config::Xdg)
            ::setenv("XDG_CONFIG_HOME", (root_ + "xdg").c_str(), 1);
        else if (c.config == Config::Unusable)
            ::setenv("XDG_CONFIG_HOME", (root_ + "plain/cfg").c_str(), 1);
        const std::string program = c.programKnown ? root_ + "app/Pixmoor" : std::string();
        ExecutableFileName = [program] { return program; };
        // A settings file named without a folder would land here.
        const testing_support::WorkingFolder here(root_);

        BoxRecorder boxes;
        std::unique_ptr<TApplication> app;
        CurrentDir.clear();
        SavedDirs.clear();
        testing_support::startProgram(app);
        const std::size_t boxesAtStart = boxes.boxes.size();
        std::string text = "file=" + maindlg->SettingsFile + " shown=" + maindlg->ComboBox2->Text() + "," + CurrentDir;
        CurrentDir = "/saved/";
        maindlg->SaveSettings();
        text += " boxes=" + std::to_string(boxesAtStart) + "/" + std::to_string(boxes.boxes.size());
        for (const ShownBox& box : boxes.boxes)
            text += " box=" + box.title + "|" + box.text;
        text += " app=" + contentOf(root_ + "app/Pixmoor.Ini") + " xdg=" + contentOf(root_ + "xdg/pixmoor/Pixmoor.Ini") +
                " home=" + contentOf(root_ + "home/.config/pixmoor/Pixmoor.Ini") +
                " here=" + contentOf(root_ + "Pixmoor.Ini");
        app.reset();
        CurrentDir.clear();
        SavedDirs.clear();
        for (std::size_t at; (at = text.find(root_)) != std::string::npos;)
            text.replace(at, root_.size(), "T/");
        return text;
    }

private:
    testing_support::Folder folder_;
    std::string root_;
};

TEST(SettingsPlaceTest, TheSettingsFileIsChosenOnceAtStartUp)
{
    const std::string lost = " box=Warning|Pixmoor cannot keep its settings: the folder T/plain/cfg/pixmoor/ cannot be "
                             "created (Not a directory). Changes to them will be lost when Pixmoor ends.";
    const Case cases[] = {
        {"a file beside the program in a folder the user cannot write", true, Beside::File, false, Config::Xdg,
         "file=T/app/Pixmoor.Ini shown=2,/stored/ boxes=0/0 app=kept xdg=- home=- here=-"},
        {"the program's folder writable", false, Beside::None, true, Config::Xdg,
         "file=T/app/Pixmoor.Ini shown=Auto, boxes=0/0 app=saved xdg=- home=- here=-"},
        {"neither: the user's configuration folder", true, Beside::None, false, Config::Xdg,
         "file=T/xdg/pixmoor/Pixmoor.Ini shown=Auto, boxes=0/0 app=- xdg=saved home=- here=-"},
        {"XDG_CONFIG_HOME unset: ~/.config", true, Beside::None, false, Config::HomeOnly,
         "file=T/home/.config/pixmoor/Pixmoor.Ini shown=Auto, boxes=0/0 app=- xdg=- home=saved here=-"},
        {"the configuration folder cannot be made: told once", false, Beside::None, false, Config::Unusable,
         "file=T/plain/cfg/pixmoor/Pixmoor.Ini shown=Auto,nada boxes=1/1" + lost + " app=- xdg=- home=- here=-"},
        {"a read-only file beside the program: kept so, silently", false, Beside::ReadOnlyFile, true, Config::Xdg,
         "file=T/app/Pixmoor.Ini shown=2,/stored/ boxes=0/0 app=kept xdg=- home=- here=-"},
        {"no program folder and no home: the defaults, nothing kept, nothing told", false, Beside::None, true,
         Config::Nowhere, "file= shown=Auto, boxes=0/0 app=- xdg=- home=- here=-", false},
    };
    // Folders of another user need root to set up; without it those cases
    // are left out.
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asUser && !root)
            continue;
        const Scratch scratch(c, c.asUser ? kOrdinaryUser : ::geteuid());
        if (c.asUser) {
            const OrdinaryUserAnswer answer = asOrdinaryUser([&] { return scratch.describe(c); });
            EXPECT_TRUE(answer.answered) << answer.text;
            EXPECT_EQ(answer.text, c.expected);
        } else {
            EXPECT_EQ(scratch.describe(c), c.expected);
        }
    }
}

}  // namespace
