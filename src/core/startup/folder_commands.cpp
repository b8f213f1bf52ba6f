// The folder commands of the command line: their options, and the lines
// they print.
#include "core/startup/folder_commands.h"

#include <dirent.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/startup/command_line.h"
#include "core/text/display_text.h"

namespace pixmoor {
namespace {

bool endsOptions(const std::string& argument)
{
    return argument == "--";
}

// A lone "-" and an empty argument are no options, so parseFolderCommand takes either as the
// folder.
bool isOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// The option's name, without a value given after '='.
std::string_view optionName(std::string_view argument)
{
    // Without an '=' find gives npos and the whole argument is the name; "--near=5" gives
    // "--near".
    return argument.substr(0, argument.find('='));
}

bool ownOption(std::string_view name)
{
    // --near and --images count as well as the two commands, so that either one given alone
    // reaches parseFolderCommand's own refusal.
    return name == "--duplicates" || name == "--check" || name == "--near" || name == "--images";
}

// The "# Glyphs" texts, "auto" in any case.
std::optional<ImageChoice> imageChoiceOfOption(std::string_view value)
{
    if (equalFolded(value, "auto"))
        return ImageChoice::Auto;
    // The digits are matched exactly before imageChoiceOfText is asked, so "3", "01" and an empty
    // value all end as nothing.
    if (value == "1" || value == "2" || value == "4")
        return imageChoiceOfText(value);
    return std::nullopt;
}

std::optional<int> pixelsOfOption(std::string_view value)
{
    int pixels = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, pixels);
    // from_chars reads a minus sign, so "-0" would pass as 0 without the test for it. at != end
    // turns away "12px", where reading stops at the 'p', and error covers a number too large for
    // int.
    if (value.empty() || value[0] == '-' || value[0] == '+' || error != std::errc() || at != end)
        return std::nullopt;
    return pixels;
}

FolderCommandLine refused(std::string problem)
{
    // The empty request marks the refusal; a successful parse fills the request and leaves the
    // problem empty.
    return {std::nullopt, std::move(problem)};
}

}  // namespace

// Reads the arguments twice: the first pass only decides whether they are a folder command at all,
// the second takes them apart and refuses at the first fault. What depends on several options
// together is judged after the second pass, since they may come in any order.
std::optional<FolderCommandLine> parseFolderCommand(const std::vector<std::string>& arguments)
{
    bool asked = false;
    for (const std::string& argument : arguments) {
        if (endsOptions(argument))
            break;
        // This pass does not tell values from options, so a -h standing where a value belongs
        // counts as well. The loop must run on after asked is set, as --help may follow --check.
        if (argument == "-h" || argument == "--help" || argument == "--version")
            return std::nullopt;
        asked = asked || (isOption(argument) && ownOption(optionName(argument)));
    }
    if (!asked)
        return std::nullopt;

    std::optional<FolderCommand> command;
    FolderCommandRequest request;
    std::optional<std::string> folder;
    bool options = true;
    // Counted by index because an option may take the next argument as its value and step over it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" ends the options; a later one is taken as a folder of that name.
        if (options && endsOptions(argument)) {
            options = false;
            continue;
        }
        if (!options || !isOption(argument)) {
            if (folder)
                return refused("one folder only: " + escapedText(*folder) + " and " + escapedText(argument) + " given");
            folder = argument;
            continue;
        }
        const std::string_view name = optionName(argument);
        if (name == "--duplicates" || name == "--check") {
            const FolderCommand given = name == "--check" ? FolderCommand::Check : FolderCommand::Duplicates;
            // The name is shorter than the argument only when an '=' follows it, as in "--check=x"
            // or even "--check=".
            if (name != argument)
                return refused(std::string(name) + " takes no value: " + escapedText(argument));
            // The same command given twice is accepted; only two different ones clash.
            if (command && *command != given)
                return refused("--duplicates and --check: one at a time");
            command = given;
            continue;
        }
        if (name != "--near" && name != "--images")
            // Refused in the words the program refuses any option it does not know.
            return refused(parseCommandLine({argument}).problem);
        std::string value;
        // For "--near=5" the name has 6 characters, so the value starts at index 7. "--near="
        // gives an empty value, which is refused below, and does not reach for the next argument.
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so "--near -1" is refused for its
            // value and -1 is not read as an option.
            value = arguments[++i];
        } else {
            return refused(std::string(name) + (name == "--near" ? " needs a number of pixels" : " needs auto, 1, 2 or 4"));
        }
        if (name == "--near") {
            // When --near or --images is repeated, the last value stands, but each one must be
            // valid.
            request.nearPixels = pixelsOfOption(value);
            if (!request.nearPixels)
                return refused("--near takes a number of pixels, 0 or more, not " + escapedText(value));
        } else {
            const std::optional<ImageChoice> images = imageChoiceOfOption(value);
            if (!images)
                return refused("--images takes auto, 1, 2 or 4, not " + escapedText(value));
            request.images = *images;
        }
    }
    // The first pass found one of the four options, so without a command it was --near or
    // --images. With both given, the message speaks of --near.
    if (!command)
        return refused(request.nearPixels ? "--near goes with --duplicates"
                                          : "--images goes with --duplicates or --check");
    request.command = *command;
    const char* commandName = *command == FolderCommand::Check ? "--check" : "--duplicates";
    if (*command == FolderCommand::Check && request.nearPixels)
        return refused("--near goes with --duplicates, not --check");
    if (!folder)
        return refused(std::string(commandName) + " needs a folder");
    request.folder = *folder;
    return FolderCommandLine{request, {}};
}

std::string groupLines(const Catalogue& names, const GlyphGroups& groups)
{
    std::string out;
    for (const std::vector<std::size_t>& group : groups) {
        // The blank line goes before each group but the first, so the output does not end in one:
        // groups a, b and c, d print as a, b, blank, c, d.
        if (!out.empty())
            out += '\n';
        for (std::size_t k : group)
            out.append(names.diskName(k)).append(1, '\n');
    }
    return out;
}

std::string findingLines(const Catalogue& names, const std::vector<CheckFinding>& findings)
{
    std::string out;
    for (const CheckFinding& finding : findings)
        out.append(names.diskName(finding.entry)).append(": ").append(finding.what).append(1, '\n');
    return out;
}

int runFolderCommand(const FolderCommandRequest& request, std::string& out, std::string& problem)
{
    // The catalogue of a folder that cannot be read is empty, which would
    // pass for a folder without glyphs.
    DIR* dir = ::opendir(request.folder.c_str());
    if (!dir) {
        problem = "cannot read the folder " + escapedText(request.folder) + ": " + std::strerror(errno);
        return 2;
    }
    ::closedir(dir);
    std::string folder = request.folder;
    // back() needs a character, and there is one: opendir fails on an empty name, which has
    // returned above.
    if (folder.back() != '/')
        folder += '/';
    const Catalogue names = readCatalogue(folder);
    if (request.command == FolderCommand::Duplicates) {
        out = groupLines(names, *findTwins(folder, names, request.images, request.nearPixels));
        return 0;
    }
    const std::vector<CheckFinding> findings = *checkFolder(folder, names, request.images);
    out = findingLines(names, findings);
    // Status 1 tells a script that there are findings, apart from the 2 of a folder that could not
    // be read.
    return findings.empty() ? 0 : 1;
}

}  // namespace pixmoor
