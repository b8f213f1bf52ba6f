// The file-system control tests' fixture: a folder tree made in each test
// (with the working folder put back afterwards), the application with its
// error box recorded, and the names a file list shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "support/folder_tree.h"
#include "ui/forms/application.h"
#include "ui/files/file_list_box.h"

class FolderTest : public ::testing::Test, protected FolderTree {
protected:
    TApplication app;
    BoxRecorder boxes;
};

// The entries of a file list, top to bottom.
inline std::vector<std::string> listedNames(const TFileListBox& files)
{
    std::vector<std::string> out;
    for (int i = 0; i < files.ItemCount(); ++i)
        out.push_back(files.Item(i));
    return out;
}
