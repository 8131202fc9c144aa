// korvath-angle --pcf: every elbow and bend of PCF files as CSV rows, or their counts.
#pragma once

#include "arguments.h"
#include "run.h"

#include <string>
#include <vector>

// Reads the files of `command` (standard input for none or "-") one after another in one
// pass each, writing the rows (or with --summary one line of counts per file) as they come.
// Exit status: kExitUsage when a file cannot be read (reported on standard error as
// "cannot read FILE: <reason>"; the others are still read) or the output cannot be written; else kExitRefused when some row has a
// reason; else kExitSuccess.
int RunPcfCommand(const std::vector<std::u16string>& arguments, const Command& command, Host& host);
