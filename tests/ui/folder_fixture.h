// A temporary folder tree for the file-system control tests, made in each
// test, with the working folder put back afterwards (the controls move it);
// and the names a file list shows.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "box_recorder.h"
#include "ui/application.h"
#include "ui/file_control_support.h"
#include "ui/file_list_box.h"

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = pixmoor::fs::workingFolder();
        ASSERT_TRUE(temp_.isValid());
        // The system's own name for the folder, as the controls report it.
        char resolved[PATH_MAX];
        ASSERT_NE(::realpath(temp_.path().toLocal8Bit().constData(), resolved), nullptr);
        root = resolved;
    }

    void TearDown() override
    {
        if (!saved_.empty())
            (void)::chdir(saved_.c_str());
    }

    std::string at(const std::string& relative) const { return root + "/" + relative; }

    void makeFolder(const std::string& relative) const
    {
        ASSERT_EQ(::mkdir(at(relative).c_str(), 0755), 0) << relative;
    }

    void makeFile(const std::string& relative, mode_t mode = 0644) const
    {
        const int fd = ::open(at(relative).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << relative;
        ::close(fd);
        ASSERT_EQ(::chmod(at(relative).c_str(), mode), 0);
    }

    static std::string cwd() { return pixmoor::fs::workingFolder(); }

    TApplication app;
    BoxRecorder boxes;
    std::string root;

private:
    QTemporaryDir temp_;
    std::string saved_;
};

// The entries of a file list, top to bottom.
inline std::vector<std::string> listedNames(const TFileListBox& files)
{
    std::vector<std::string> out;
    for (int i = 0; i < files.ItemCount(); ++i)
        out.push_back(files.Item(i));
    return out;
}
