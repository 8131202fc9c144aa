// The options that ask for cut marks, taken out of the command line wherever they stand
// (before a "--"), so that the rest reads as without them:
//
//   --elbow NAME     the fitting (fittings::FindFitting names)
//   --angle DEG      the deflection, instead of six coordinates or --csv
//   --units in|mm    lengths in inches or millimetres (the default)
//   --kerf MM        the saw or torch kerf in millimetres, taken off the offcut (default 0)
//   --stations 8|16  points around the pipe in the report (default 8)
//
// Each also as --option=VALUE.
#pragma once

#include "elbow_report.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ElbowArguments {
    bool asked = false;                  // some option above was given
    std::optional<ElbowSettings> settings;  // set when `asked` and every value is good
    std::optional<double> angle;         // --angle
    std::string error;                   // when `asked` without settings: the mistake, one line
    std::vector<std::u16string> rest;    // the other arguments, in order
    std::vector<std::size_t> restIndex;  // the index of each in the whole command line
};

ElbowArguments TakeElbowArguments(const std::vector<std::u16string>& arguments);
