// Standard butt-weld elbows and the marks for trimming one to an angle. Pure functions over
// tables built into the program (ASME B16.9 / B36.10M, EN 10253, KS B 1522 / JIS B 2311); no
// I/O, no platform. Lengths are millimetres throughout; angles are degrees.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fittings {

// The radius class of an elbow: ASME long radius (1.5 x NPS), short radius (1 x NPS), ASME
// 3D (3 x NPS); EN 10253 2D, 3D, 5D; a bend typed as R and OD.
enum class RadiusClass { LR, SR, D3, En2D, En3D, En5D, Custom };

// One elbow: its name as typed back in canonical form ("NPS4-LR", "150A-LR", "DN100-2D",
// "R152.4-OD114.3"), the centre-line radius and the pipe's outside diameter, and where each
// figure comes from (a short text naming the standard and table, for people).
struct Fitting {
    std::string name;
    RadiusClass radiusClass;
    double radiusMm;
    double outsideDiameterMm;
    std::string source;
};

// The fitting that `name` names, case-insensitively: NPS<size>-LR|SR|3D, <n>A-LR|SR,
// DN<n>-2D|3D|5D, R<mm>-OD<mm>. Empty with `error` set (one line, listing what exists for
// the family named, or the families) when the name is unknown or the bend impossible
// (R <= OD/2).
std::optional<Fitting> FindFitting(std::string_view name, std::string* error);

// The outside diameter series a bore is read in: ASME B36.10M by NPS, EN 10220 by DN, KS/JIS
// by A size.
enum class PipeSeries { Asme, En, Ks };

// The pipe outside diameter (mm) for a nominal bore. `boreInches`: the bore as an inch NPS
// (true) or as a DN / A number in millimetres (false). Empty when the series has no such size.
std::optional<double> OutsideDiameter(PipeSeries series, double bore, bool boreInches);

// The standard radius class whose radius for this bore equals `radiusMm` within `toleranceMm`
// (the tables' own rounding): LR, SR, D3 from B16.9 (Asme, Ks), En2D/En3D/En5D (En). Empty
// when none matches.
std::optional<RadiusClass> MatchRadiusClass(PipeSeries series, double bore, bool boreInches,
                                            double radiusMm, double toleranceMm);

// "LR", "SR", "3D", "EN 2D", "EN 3D", "EN 5D", "custom".
std::string_view RadiusClassName(RadiusClass radiusClass);

// How a deflection is made from stock elbows.
enum class Parent {
    None,         // exactly 45 or 90: a whole elbow, no cut; also 0 and 180 and beyond
    Elbow45,      // a 45 elbow trimmed to the angle
    Elbow90,      // a 90 elbow trimmed to the angle
    Elbow90Plus,  // a whole 90 welded to a second 90 trimmed to angle - 90 (marks for that one)
};

// The marks, measured along the elbow from the end that is kept. For Parent::None, every
// length but the take-out is 0 and `stations` is empty.
struct CutMarks {
    double deflectionDeg;   // the angle asked for
    Parent parent;
    double trimmedDeg;      // the angle the cut elbow keeps (deflection, or deflection - 90)
    double heelMm;          // (R + OD/2) * trimmed
    double centreMm;        // R * trimmed
    double throatMm;        // (R - OD/2) * trimmed
    double heelPerDegreeMm;
    double throatPerDegreeMm;
    double takeOutMm;       // R * tan(deflection / 2): for the whole turn, pair included
    double offcutDeg;       // parent angle - trimmed - kerf / R (in degrees)
    std::vector<double> stationsMm;  // s(phi) = (R + OD/2 cos phi) * trimmed, phi = 360 k / n
};

// The marks for deflecting by `deflectionDeg` (0 < deflection < 180) with `fitting`, `kerfMm`
// taken off the offcut side, `stationCount` points around the pipe (8 or 16). Radians from the
// true pi.
CutMarks MarksFor(double deflectionDeg, const Fitting& fitting, double kerfMm,
                  std::size_t stationCount);

// Lengths for people, rounded half-up from the exact value: millimetres with one decimal
// ("219.4"), or inches with three decimals ("8.638"), and the nearest sixteenth ("8-5/8").
std::string FormatMillimetres(double mm);
std::string FormatInches(double mm);
std::string FormatSixteenths(double mm);

}  // namespace fittings
