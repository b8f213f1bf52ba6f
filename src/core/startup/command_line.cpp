// The program's command line, read from bytes: a name that is not UTF-8
// passes through unchanged, and is shown escaped in a problem's one line.
#include "core/startup/command_line.h"

#include "core/text/display_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace pixmoor {

// The first argument that settles the matter ends the reading: "a --help b" asks for help, while
// "a b --help" is refused at b.
CommandLineRequest parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineRequest request;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // The size test lets "-" and an empty argument through as paths, and keeps argument[0]
        // from being read on empty text. After "--" even "-h" is a path.
        if (options && argument.size() > 1 && argument[0] == '-') {
            if (argument == "-h" || argument == "--help") {
                request.action = CommandLineAction::Help;
                return request;
            }
            if (argument == "--version") {
                request.action = CommandLineAction::Version;
                return request;
            }
            request.action = CommandLineAction::Refuse;
            request.problem = "unknown option " + escapedText(argument) + " (pixmoor --help lists the options)";
            return request;
        }
        // Asks whether a path was given, not whether it has any bytes, so an empty argument also
        // uses up the one place.
        if (request.path) {
            request.action = CommandLineAction::Refuse;
            request.problem =
                "one folder or file only: " + escapedText(*request.path) + " and " + escapedText(argument) + " given";
            return request;
        }
        request.path = argument;
    }
    return request;
}

std::string absolutePath(std::string_view path, std::string_view workingFolder)
{
    if (!path.empty() && path[0] == '/')
        return std::string(path);
    std::string result(workingFolder);
    // Stops at one byte so that the root folder "/" is not stripped to nothing.
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    std::size_t at = 0;
    // "./a//b/" joined to "/w/" gives "/w/a/b". The trailing '/' is lost here, and startPlaceOf
    // puts it back for a folder.
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".") {
            // After the root folder the separator is already there: "/" and "a" make "/a", not
            // "//a".
            if (result.empty() || result.back() != '/')
                result += '/';
            result += part;
        }
        at = end + 1;
    }
    return result;
}

StartPlace startPlaceOf(std::string_view absolute, bool folder)
{
    std::string path(absolute);
    if (folder) {
        // Drops a '/' only while another stands before it, so "/a//" becomes "/a/" and "//"
        // becomes "/".
        while (path.size() > 1 && path.back() == '/' && path[path.size() - 2] == '/')
            path.pop_back();
        if (path.empty() || path.back() != '/')
            path += '/';
        return {path, {}};
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    // "/a/b.png" splits into "/a/" and "b.png"; the separator stays with the folder.
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::optional<StartPlace> findStartPlace(const std::string& path, std::string& problem)
{
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) {
        const char* reason = std::strerror(errno);  // before anything else can set errno
        problem = "cannot open " + escapedText(path) + ": " + reason;
        return std::nullopt;
    }
    std::string working;
    // An absolute path skips this step, so it still opens when the working folder cannot be named.
    if (path.empty() || path[0] != '/') {
        // As bytes: the working folder's name need not be UTF-8 either.
        std::string buffer(PATH_MAX, '\0');
        // ERANGE means the buffer is too short for the name, so it is doubled and asked again
        // until it has reached 1 MiB. Any other error ends the attempt at once.
        while (!::getcwd(buffer.data(), buffer.size())) {
            if (errno != ERANGE || buffer.size() >= (std::size_t(1) << 20)) {
                const char* reason = std::strerror(errno);
                problem = "cannot open " + escapedText(path) + ": the working folder cannot be named: " + reason;
                return std::nullopt;
            }
            buffer.resize(buffer.size() * 2);
        }
        // Copies up to the NUL that getcwd wrote. Assigning the whole buffer would carry its zero
        // padding into the path.
        working.assign(buffer.c_str());
    }
    return startPlaceOf(absolutePath(path, working), S_ISDIR(facts.st_mode));
}

}  // namespace pixmoor
