// The file list on a folder made in the test: which entries are files, how
// masks match, the order, the pictures, and a folder that is gone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "folder_fixture.h"
#include "ui/files/file_list_box.h"
#include "ui/forms/form.h"

namespace {

class FileListBoxTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        for (const char* name : {"zeta.bmp", "Alpha.BMP", "beta.bmp", "notes.txt", "README", "tool",
                                 ".hidden.bmp", "archive.tar.gz"})
            makeFile(name);
        ASSERT_EQ(::chmod(at("tool").c_str(), 0755), 0);
        makeFolder("folder.bmp");
        ASSERT_EQ(::symlink(at("beta.bmp").c_str(), at("link.bmp").c_str()), 0);
        ASSERT_EQ(::symlink(at("gone.bmp").c_str(), at("dangling.bmp").c_str()), 0);
        ASSERT_EQ(::mkfifo(at("pipe.bmp").c_str(), 0644), 0);
        files = new TFileListBox(&window);
    }

    std::vector<std::string> names() const { return listedNames(*files); }

    TForm window;
    TFileListBox* files = nullptr;
};

TEST_F(FileListBoxTest, OrdinaryFilesMatchingTheMaskInAlphabeticalOrder)
{
    // How masks match and what counts as an ordinary file is the file-system
    // layer's; the list shows those of its folder under its mask.
    files->setDirectory(root);
    EXPECT_EQ(files->Mask(), "*.*");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha.BMP", "archive.tar.gz", "beta.bmp", "link.bmp",
                                                 "notes.txt", "README", "tool", "zeta.bmp"}));
    files->setMask("*.bmp");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha.BMP", "beta.bmp", "link.bmp", "zeta.bmp"}));
}

TEST_F(FileListBoxTest, ProgramsAndOtherFilesHaveTheirOwnPictures)
{
    files->setDirectory(root);
    EXPECT_TRUE(files->item(0)->icon().isNull());
    files->setShowGlyphs(true);
    const std::vector<std::string> shown = names();
    for (int i = 0; i < files->ItemCount(); ++i) {
        EXPECT_FALSE(files->item(i)->icon().isNull()) << shown[i];
        EXPECT_EQ(files->ItemIsProgram(i), shown[i] == "tool") << shown[i];
    }
    const auto key = [this](const std::string& name) {
        for (int i = 0; i < files->ItemCount(); ++i) {
            if (files->Item(i) == name)
                return files->item(i)->icon().pixmap(16).toImage();
        }
        return QImage();
    };
    EXPECT_NE(key("tool"), key("notes.txt"));
    EXPECT_EQ(key("README"), key("notes.txt"));
}

TEST_F(FileListBoxTest, FolderThatIsGoneListsNothingAndComesBack)
{
    files->setDirectory(at("missing"));
    EXPECT_EQ(files->ItemCount(), 0);
    files->setDirectory(root);
    EXPECT_EQ(files->ItemCount(), 8);
    makeFile("late.bmp");
    files->Update();
    EXPECT_EQ(files->ItemCount(), 9);
}

}  // namespace
