// Standard butt-weld elbows and the marks for trimming one to an angle. Pure functions over
// tables built into the program (ASME B16.9 / B36.10M, EN 10253, KS B 1522 / JIS B 2311); no
// I/O, no platform, no exceptions. Lengths are millimetres throughout; angles are degrees.
#pragma once

#include <cstddef>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fittings {

// The radius class of an elbow: ASME long radius (1.5 x NPS), short radius (1 x NPS), ASME
// 3D (3 x NPS); EN 10253 2D, 3D, 5D; a bend typed as R and OD.
enum class RadiusClass { LR, SR, D3, En2D, En3D, En5D, Custom };

// One elbow: its name as typed back in canonical form ("NPS4-LR", "150A-LR", "DN100-2D",
// "R152.4-OD114.3"), the centre-line radius and the pipe's outside diameter, and where each
// figure comes from (a short text naming the standard and table, for people). NPS fittings
// take both figures from the standards' inch columns times 25.4 (R 6.00 in = 152.4 mm, OD
// 10.750 in = 273.05 mm where B36.10M prints 273.0).
struct Fitting {
    std::string name;
    RadiusClass radiusClass;
    double radiusMm;
    double outsideDiameterMm;
    std::string source;
    // A turn up to 45 is cut from a 45 degree elbow of this size and class: the tables hold
    // one (ASME LR and 3D, KS/JIS LR) and it is an arc of radius R from end to end, its
    // centre-to-end within kArcEndToleranceMm of R tan 22.5. False for SR, EN (its tables
    // here carry no 45), typed bends, and the 45s whose tabulated centre-to-end says they
    // carry straight ends (ASME NPS 1 LR: B 22.4 mm, R tan 22.5 15.8 mm): marks measured
    // along an arc of radius R from such an end would land short, so those cuts come from a
    // 90, an arc from end to end.
    bool has45Elbow = false;
    // The 45 degree elbow's centre-to-end as its table gives it (ASME B16.9 B, KS/JIS H), the
    // take-out of a whole 45 of this size and class; 0 when the tables give none.
    double centreToEnd45Mm = 0;
};

// A tabulated 45's centre-to-end within this of R tan 22.5 makes it an arc from end to end.
inline constexpr double kArcEndToleranceMm = 0.5;

// The fitting that `name` names, case-insensitively: NPS<size>-LR|SR|3D (size as B16.9
// prints it: 1/2, 3/4, 1, 1-1/4, ... 48), <n>A-LR|SR, DN<n>-2D|3D|5D, R<mm>-OD<mm> (plain
// decimals: digits with at most one point). Empty with `error` set (one line, listing the
// sizes that exist for the family and class named, or the families) when the name is
// unknown, the size has no such elbow (no SR outside NPS 1-24, none at 15A/20A), or the bend
// impossible (R <= OD/2). Any bytes are safe; `error` may be null.
std::optional<Fitting> FindFitting(std::string_view name, std::string* error);

// The outside diameter series a bore is read in: ASME B36.10M by NPS, EN 10220 by DN, KS/JIS
// by A size.
enum class PipeSeries { Asme, En, Ks };

// The pipe outside diameter (mm) for a nominal bore. `boreInches`: the bore as an inch NPS
// (true) or as a DN / A number in millimetres (false). Empty when the series has no such size.
// Asme gives the B36.10M inch value x 25.4, as FindFitting does.
std::optional<double> OutsideDiameter(PipeSeries series, double bore, bool boreInches);

// Every standard elbow of a bore, one a radius class, in the class order of the series'
// tables (Asme: LR, SR, 3D; Ks: LR, SR; En: 2D, 3D, 5D), as FindFitting gives them. Empty
// when the series has no such size.
std::vector<Fitting> StandardElbows(PipeSeries series, double bore, bool boreInches);

// The standard radius class whose radius for this bore equals `radiusMm` within `toleranceMm`
// (the tables' own rounding), the closest when several do: LR, SR, D3 from B16.9 (Asme), LR,
// SR from KS B 1522 (Ks), En2D/En3D/En5D (En). Empty when none matches.
std::optional<RadiusClass> MatchRadiusClass(PipeSeries series, double bore, bool boreInches,
                                            double radiusMm, double toleranceMm);

// "LR", "SR", "3D", "EN 2D", "EN 3D", "EN 5D", "custom".
std::string_view RadiusClassName(RadiusClass radiusClass);

// How a deflection is made from stock elbows.
enum class Parent {
    None,         // nothing cut: 0 (straight), a whole 45 or 90, or a turn refused (see below)
    Elbow45,      // a 45 elbow trimmed to the angle
    Elbow90,      // a 90 elbow trimmed to the angle
    Elbow90Plus,  // a whole 90 welded to a second elbow (parentDeg: a 45 when the fitting has
                  // one and angle - 90 <= 45, else a 90) trimmed to angle - 90; the marks are
                  // for that second elbow. At exactly 135 with a 45: a whole 90 and a whole 45
};

// The marks, measured along the elbow from the end that is kept. When nothing is cut (`cut`
// false), trimmedDeg, every length but the take-out, and the offcut are 0, and `stations` is
// empty.
struct CutMarks {
    double deflectionDeg;   // the angle asked for
    Parent parent;
    double trimmedDeg;      // the angle the cut elbow keeps (deflection, or deflection - 90)
    double heelMm;          // (R + OD/2) * trimmed
    double centreMm;        // R * trimmed
    double throatMm;        // (R - OD/2) * trimmed
    double heelPerDegreeMm;
    double throatPerDegreeMm;
    double takeOutMm;       // R * tan(deflection / 2): for the whole turn, pair included; R at
                            // 90; a whole 45's tabulated centre-to-end where there is one
    double offcutDeg;       // parent angle - trimmed - kerf / R (in degrees), at least 0
    std::vector<double> stationsMm;  // s(phi) = (R + OD/2 cos phi) * trimmed, phi = 360 k / n
    double parentDeg = 0;   // the stock elbow cut, or used whole: 45 or 90; 0 for none
    bool cut = false;       // an elbow is trimmed: the lengths above are its marks
};

// The deflection as Korvath shows it: rounded half up to hundredths from the exact value (the
// digits of the result box, " 60.88 Degree"), as the nearest double (60.88). Callers mark
// the angle shown, not the unrounded one, so that typing the angle read off the window gives
// the same marks as its coordinates, and two runs that the window shows at 180.00 (exactly
// opposite vectors compute to 179.99999999999997) are refused as a U-turn.
double ShownDeflection(double degrees);

// Why a deflection cannot be made from elbows, for people; empty when it can (0 <= deflection
// < 180). 180 and beyond: a U-turn takes a return, not elbows; negative or not a number: no
// deflection at all.
std::string_view DeflectionRefusal(double deflectionDeg);

// The marks for deflecting by `deflectionDeg` with `fitting`, `kerfMm` (0 or more) taken off
// the offcut side, `stationCount` points around the pipe (8 or 16; any count works, 0 gives
// none).
// Parent elbow: a 45 up to 45 (when the fitting has45Elbow), a 90 up to 90, beyond that a
// whole 90 and a trimmed second elbow. Exactly 90, or 45 where the tables hold a 45 (its
// centre-to-end the take-out, whether or not it is cut from): a whole elbow, no cut; 0: no
// elbow, no cut, take-out 0; a deflection DeflectionRefusal refuses: Parent::None with every
// figure 0. Radians from the true pi; cos 90 taken as exactly 0, so the side stations equal
// the centre line.
CutMarks MarksFor(double deflectionDeg, const Fitting& fitting, double kerfMm,
                  std::size_t stationCount);

// The stock elbows of `marks` as the CSV columns of korvath-angle name them: "45", "90"
// (cut or whole), "90+45", "90+90" (a whole 90 and a second elbow); "none" when no elbow is
// used (parentDeg 0: a straight run).
std::string StockElbowsText(const CutMarks& marks);

// Lengths for people, rounded half-up from the exact value: millimetres with one decimal
// ("219.4"), or inches with three decimals ("8.638"), and the nearest sixteenth ("8-5/8",
// "3/4", "5"). The exact value is the double's own binary value (0.25 mm gives "0.3", 1.15
// mm, stored as 1.149999..., "1.1"), and for inches that value divided by exactly 25.4, not
// a rounded quotient (7.9375 mm is exactly 5/16 in: "0.313", "5/16"). A negative value that
// does not round to 0 gets a minus sign; infinities read "inf" and "-inf", not a number "NaN".
std::string FormatMillimetres(double mm);
std::string FormatInches(double mm);
std::string FormatSixteenths(double mm);
// FormatMillimetres and FormatInches appended to `out`, for rows written by the thousand.
void AppendMillimetres(double mm, std::string& out);
void AppendInches(double mm, std::string& out);
// FormatMillimetres(mm) as its digits, tenths of a mm, and its minus sign; false when these
// do not fit in 64 bits (not finite, or beyond 10^18 mm).
bool MillimetreTenths(double mm, std::uint64_t& tenths, bool& negative);

// `value` with `decimals` decimals (0 to 9), rounded half-up from its exact binary value as
// above: FormatDecimals(3.6569, 3) is "3.657".
std::string FormatDecimals(double value, int decimals);

}  // namespace fittings
