// What the command line asks for.
//
//   [OPTION]... X1 Y1 Z1 X2 Y2 Z2    six coordinate texts: one angle
//   --csv [OPTION]... [FILE]         lines of coordinates from FILE, or standard input for
//                                    none or "-"
//   --elbow NAME --angle DEG [OPTION]...   the cut marks for an angle already known
//   --line [--csv] [--gap MM] [--stock MM] [--min-piece MM] [--fields LIST] [FILE]
//                                    a pipe line from its points, one a line: its elbows
//                                    and pipe pieces with their cut lengths
//   --pcf [--summary] [--pipe-od asme|en|ks] [FILE]...
//                                    the elbows of PCF files: every argument that is no
//                                    option is a FILE, standard input for none or "-"
//   --pcf --cut-list [--gap MM] [--stock MM] [--kerf MM] [--units in|mm] [--materials]
//                    [--pipe-od asme|en|ks] [FILE]...
//                                    their pipes and elbows, cut lengths, or materials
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
#include "fittings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class CommandKind { Angle, Csv, KnownAngle, Line, Pcf, Help, Version, UsageError };

struct Command {
    CommandKind kind = CommandKind::Angle;
    std::vector<std::size_t> operands;     // indexes of the arguments that are no options:
                                           // Angle: the six coordinates; Csv: FILE;
                                           // Pcf: the FILEs, in order
    std::optional<std::size_t> inputFile;  // Csv, Line: index of the FILE argument; none for stdin
    bool strict = false;                   // a coordinate must hold one number and nothing else
    bool warnings = false;                 // Csv: a column that says what was read of a field
    std::size_t jobs = 0;                  // Csv: threads from --jobs, 1 to kMostJobs; 0 without
    std::optional<std::string> fieldList;  // --fields as given, read once the mode is known
    std::optional<FieldChoice> fields;     // Csv: the columns of the coordinates (--fields)
    std::optional<PointFields> pointFields;  // Line: the columns of X, Y, Z and the label
    bool lineCsv = false;                  // Line: CSV rows instead of the report
    double gapMm = 0;                      // Line, Pcf cut list: the root gap of a butt weld (--gap)
    std::optional<double> stockMm;         // Line, Pcf cut list: the stock length to nest cuts into
    std::optional<double> minimumPieceMm;  // Line: --min-piece
    std::optional<ElbowSettings> elbow;    // the cut marks (--elbow, --units, --kerf, --stations)
    std::optional<double> knownAngle;      // KnownAngle: the deflection from --angle, in degrees
    bool pcfSummary = false;               // Pcf: counts for each file instead of the rows
    bool cutList = false;                  // Pcf: the cut list (--cut-list)
    bool materials = false;                // Pcf: the cut list's materials instead of its rows
    fittings::PipeSeries pipeSeries = fittings::PipeSeries::Asme;  // Pcf: --pipe-od
    std::string mistake;                   // UsageError: what is wrong, in UTF-8
};

Command ParseArguments(const std::vector<std::u16string>& arguments);
