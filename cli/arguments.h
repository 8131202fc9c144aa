// What the command line asks for.
//
//   [OPTION]... X1 Y1 Z1 X2 Y2 Z2    six coordinate texts: one angle
//   --csv [OPTION]... [FILE]         lines of coordinates from FILE, or standard input for
//                                    none or "-"
//   --elbow NAME --angle DEG [OPTION]...   the cut marks for an angle already known
//   --help, --version
//
// --elbow NAME adds the cut marks to the first two forms; --units, --kerf and --stations
// shape them.
//
// Options may stand anywhere among the other arguments; a value follows its option as the
// next argument or after "=" (--jobs 4, --jobs=4). "--" ends the options. An argument is an
// option when it starts with "-" and a letter or a second "-", so that negative coordinates
// such as -100 need no "--". --help and --version act where they stand, as GNU tools do:
// a mistake before them is reported, anything after them is not looked at.
#pragma once

#include "elbow_report.h"
#include "field_choice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class CommandKind { Angle, Csv, KnownAngle, Help, Version, UsageError };

struct Command {
    CommandKind kind = CommandKind::Angle;
    std::vector<std::size_t> operands;     // indexes of the arguments that are no options:
                                           // Angle: the six coordinates; Csv: FILE
    std::optional<std::size_t> inputFile;  // Csv: index of the FILE argument; none for stdin
    bool strict = false;                   // a coordinate must hold one number and nothing else
    bool warnings = false;                 // Csv: a column that says what was read of a field
    std::size_t jobs = 0;                  // Csv: threads from --jobs, 1 to kMostJobs; 0 without
    std::optional<FieldChoice> fields;     // Csv: the columns of the coordinates (--fields)
    std::optional<ElbowSettings> elbow;    // the cut marks (--elbow, --units, --kerf, --stations)
    std::optional<double> knownAngle;      // KnownAngle: the deflection from --angle, in degrees
    std::string mistake;                   // UsageError: what is wrong, in UTF-8
};

Command ParseArguments(const std::vector<std::u16string>& arguments);
