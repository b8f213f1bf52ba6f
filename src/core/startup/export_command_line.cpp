// The export's command line, read from bytes: names that are not UTF-8 pass
// through unchanged.
#include "core/startup/export_command_line.h"

#include <string_view>

namespace pixmoor {

namespace {

constexpr std::string_view kExport = "--export";

// The option of an argument such as "--scale=2": "--scale".
std::string_view optionName(std::string_view argument)
{
    // With start 0, rfind tests only the very beginning. A single-dash argument such as "-x=1"
    // comes back whole, its '=' included.
    if (argument.rfind("--", 0) != 0)
        return argument;
    // Cuts at the first '=', so "--sheet=a=b" gives "--sheet" and leaves "a=b" as the value.
    // Without '=' the npos length keeps the whole argument.
    return argument.substr(0, argument.find('='));
}

}  // namespace

// Matches both "--export" and "--export=out". After "--" the same word is a path, so the search
// ends there.
bool isExportCommandLine(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return false;
        if (optionName(argument) == kExport)
            return true;
    }
    return false;
}

ExportCommand parseExportCommandLine(const std::vector<std::string>& arguments)
{
    ExportCommand command;
    // A pass of its own, so that help and version win over mistakes that come before them:
    // "--bogus --help" shows the help. It also means "--export -h" asks for help and does not name
    // a folder "-h".
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help") {
            command.action = ExportCommandAction::Help;
            return command;
        }
        if (argument == "--version") {
            command.action = ExportCommandAction::Version;
            return command;
        }
    }

    // Changes command itself and returns a copy, so a refusal still carries the paths and choices
    // read before it.
    auto refuse = [&command](std::string problem) {
        command.action = ExportCommandAction::Refuse;
        command.problem = std::move(problem);
        return command;
    };
    bool options = true;
    bool exportGiven = false;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "-" and empty text are paths here too. "--" is two bytes long and so reaches the test
        // below.
        if (!options || argument.size() < 2 || argument[0] != '-') {
            command.paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        const std::string_view name = optionName(argument);
        const bool takesValue = name == kExport || name == "--scale" || name == "--images" || name == "--sheet";
        std::string value;
        if (takesValue) {
            // A name shorter than the argument means an '=' was found: "--scale=2" has a name of 7
            // bytes and its value starts at byte 8. "--scale=" gives an empty value and does not
            // take the next argument.
            if (name.size() < argument.size()) {
                value = argument.substr(name.size() + 1);
            } else if (i + 1 < arguments.size()) {
                // Takes the next argument whatever it looks like and steps over it, so "--scale
                // --smooth" reads "--smooth" as the scale, which is then judged as one.
                value = arguments[++i];
            } else {
                return refuse(std::string(name) + " needs a value (pixmoor --help tells the options)");
            }
        } else if (name.size() < argument.size()) {
            return refuse(std::string(name) + " takes no value: " + argument);
        }
        if (name == kExport) {
            if (exportGiven)
                return refuse("one --export folder only: " + command.folder + " and " + value + " given");
            if (value.empty())
                return refuse("--export needs a folder to write to");
            exportGiven = true;
            command.folder = value;
        } else if (name == "--scale") {
            const std::optional<ExportScale> scale = parseScale(value);
            if (!scale)
                return refuse("--scale " + value + ": a scale is a number from 0.25 to 16 with at most two decimals");
            // The first --scale replaces the scales that choices starts with, and later ones add
            // to it: "--scale 1 --scale 2" keeps both, in that order.
            if (!scaleGiven)
                command.choices.scales.clear();
            scaleGiven = true;
            command.choices.scales.push_back(*scale);
        } else if (name == "--images") {
            // The last --images counts: "auto" clears a number given earlier, leaving no value.
            // The digit arithmetic relies on the exact matches before it, which let through
            // one-byte texts only.
            if (value == "auto")
                command.images.reset();
            else if (value == "1" || value == "2" || value == "4")
                command.images = value[0] - '0';
            else
                return refuse("--images " + value + ": the image count is auto, 1, 2 or 4");
        } else if (name == "--sheet") {
            // Checked before it is stored, so choices.sheet never takes a refused name. A later
            // --sheet replaces an earlier one.
            if (!validSheetName(value))
                return refuse("--sheet " + value + ": the sheet's name is a file name without '/'");
            command.choices.sheet = value;
        } else if (argument == "--smooth") {
            command.choices.scaling = ExportScaling::Smooth;
        } else if (argument == "--overwrite") {
            command.overwrite = true;
        } else {
            return refuse("unknown option " + argument + " (pixmoor --help lists the options)");
        }
    }
    // Asked last, since paths and options may be mixed in any order. A faulty option is therefore
    // reported before missing paths are.
    if (command.paths.empty())
        return refuse("--export needs a folder or file of glyphs to export");
    return command;
}

}  // namespace pixmoor
