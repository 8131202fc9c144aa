// korvath-angle --line: a pipe line from its points, one a line of FILE (standard input for
// none or "-"): each elbow with its marks and take-out, each pipe with its centre-line length
// and cut length, as a report for the bench or, with --csv, as CSV rows (line/line_rows.h);
// with --stock the cuts nested into stock bars.
#pragma once

#include "arguments.h"
#include "run.h"

#include <string>
#include <vector>

// Exit status: kExitUsage when the input cannot be read or the output cannot be written;
// kExitRefused when a piece is refused or a line of the input is malformed (reported on
// standard error with its line number; the line stops at the point before it); else
// kExitSuccess.
int RunLineCommand(const std::vector<std::u16string>& arguments, const Command& command, Host& host);
