// The cut marks as korvath-angle writes them: a report for a person after the angle line,
// and five CSV columns (elbows, heel, centre, throat, take-out) between angle and reason.
#pragma once

#include "fittings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct ElbowSettings {
    fittings::Fitting fitting;
    double kerfMm = 0;
    bool inches = false;        // lengths in inches (three decimals, and sixteenths for people)
    std::size_t stations = 8;   // points around the pipe in the report
};

// The lines after the angle line for a deflection (as shown: fittings::ShownDeflection) that
// DeflectionRefusal accepts.
std::string ElbowReport(const ElbowSettings& settings, double deflectionDeg);

// Appends the five column headings, each after `separator`.
void AppendElbowHeadings(char separator, std::string& out);

// Appends the five columns, each after `separator`, for `deflectionDeg` as shown (none: a
// line without an angle, which leaves them empty). Returns why there are no marks for the angle
// (DeflectionRefusal; the columns then are empty too), or an empty text.
std::string_view AppendElbowColumns(const ElbowSettings& settings, std::optional<double> deflectionDeg,
                                    char separator, std::string& out);

// A length for people: "219.4 mm", or "8.639 in (8-5/8)".
std::string LengthForPeople(bool inches, double mm);

// The stock elbows of `marks` in words: "a 90° elbow cut to 60.00°", "a whole 45° elbow, no
// cut", "none: a straight run".
std::string StockElbowsPhrase(const fittings::CutMarks& marks);
