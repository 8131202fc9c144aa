// What the command line asks for.
//
//   X1 Y1 Z1 X2 Y2 Z2    six coordinate texts: one angle
//   --csv [--strict] [--jobs N] [FILE]
//                        lines of six coordinates from FILE, or standard input for none or "-";
//                        the options anywhere after --csv, --jobs also as --jobs=N
//   --pcf [--summary] [--pipe-od asme|en|ks] [--] [FILE...]
//                        the elbows of PCF files, standard input for none or "-"; the options
//                        anywhere after --pcf (before "--"), --pipe-od also as --pipe-od=X
//   --help, --version
//
// Anything else is a usage error. Six arguments are always coordinates, whatever they hold,
// so that "-100" needs no quoting.
#pragma once

#include "fittings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class CommandKind { Angle, Csv, Pcf, Help, Version, UsageError };

struct Command {
    CommandKind kind;
    std::optional<std::size_t> inputFile;  // Csv: index of the FILE argument; none for stdin
    bool strict;                           // Csv: a field must hold one number and nothing else
    std::size_t jobs;                      // Csv: threads from --jobs, 1 to kMostJobs; 0 without
    std::vector<std::size_t> pcfFiles{};   // Pcf: indexes of the FILE arguments, in order
    bool pcfSummary = false;               // Pcf: counts for each file instead of the rows
    fittings::PipeSeries pipeSeries = fittings::PipeSeries::Asme;  // Pcf: --pipe-od
};

Command ParseArguments(const std::vector<std::u16string>& arguments);
