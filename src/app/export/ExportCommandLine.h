// ExportCommandLine: `pixmoor --export ...`, run with no window and no
// display before Qt starts: the glyphs of the folders and files given
// written as PNG files or sheets, what went wrong told on the standard
// error, the status returned.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What --help adds about the export to the program's usage.
extern const char* const kExportUsage;

// Runs the export the arguments (argv's bytes without the program's name)
// ask for. Status 0 when every glyph was exported; 1 when one or more could
// not be (each named on err with the reason); 2 when the request is refused
// and nothing is written: a bad option, a folder that cannot be made, or
// files of the export that are there already without --overwrite.
int RunExportCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
