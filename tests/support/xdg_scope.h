// The XDG variables pointed into a test's own folder tree for one test, so
// that the desktop's rules (mimeapps.list files, applications folders) are
// the test's; the kinds of files stay the system's.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/folder_tree.h"

class XdgScope {
public:
    // Makes config/ and data/applications/ in the tree and points the
    // variables there; PATH is put back afterwards too, for tests that put
    // stand-in programs first in it.
    explicit XdgScope(const FolderTree& tree)
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP", "PATH"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        tree.makeFolder("config");
        tree.makeFolder("data");
        tree.makeFolder("data/applications");
        tree.makeLink("/usr/share/mime", "data/mime");
        setenv("XDG_CONFIG_HOME", tree.at("config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", tree.at("config").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.at("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", tree.at("data").c_str(), 1);
        unsetenv("XDG_CURRENT_DESKTOP");
    }
    ~XdgScope()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    XdgScope(const XdgScope&) = delete;
    XdgScope& operator=(const XdgScope&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
