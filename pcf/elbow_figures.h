// What an elbow record of a PCF file works out to: its angle from the geometry, the file's own
// ANGLE as a cross-check, the bend radius and its class, and for a trimmed elbow the marks
// for the cut. The same figures for korvath-angle and the web page; each a text as shown.
#pragma once

#include "fittings.h"
#include "pcf_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pcf {

struct FigureOptions {
    // The outside diameters (and radius classes) that a bore is read in.
    fittings::PipeSeries pipeSeries = fittings::PipeSeries::Asme;
};

// A point of the record in millimetres.
struct Point {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct ElbowFigures {
    bool refused = false;  // no angle: `reason` says why
    bool trimmed = false;  // an ELBOW cut from a stock elbow (heel, centre and throat given)
    // END-POINT 1, CENTRE-POINT, END-POINT 2 in mm; set unless refused.
    Point endPoint1;
    Point centrePoint;
    Point endPoint2;
    // The legs CENTRE-POINT - END-POINT 1 and END-POINT 2 - CENTRE-POINT in mm; 0 without an
    // angle or for a turn of 0.00 or 180.00.
    double leg1Mm = 0;
    double leg2Mm = 0;
    std::string bore;         // "4 in", "150 mm": the first END-POINT's bore as written
    std::string angle;        // the deflection with two decimals: "60.88"
    std::string fileAngle;    // the file's ANGLE in degrees with two decimals
    std::string agreement;    // "agrees", "included", "differs", "unreadable"; empty without ANGLE
    std::string radius;       // mm with one decimal; empty for a turn of 0.00 or 180.00
    double radiusMm = 0;      // the same, unrounded; 0 where the text is empty
    std::string radiusClass;  // "LR", "SR", "3D", "EN 2D", ...; empty when none matches
    // For an ELBOW that is a standard elbow of its bore:
    std::string elbows;       // the stock elbows, as korvath-angle --elbow --csv names them:
                              // "45", "90" (cut or whole), "90+45", "90+90"
    std::string heel;         // the marks, mm with one decimal; empty unless an elbow is cut
    std::string centre;
    std::string throat;
    std::string takeOut;      // the real elbow's take-out, for a whole elbow too
    // The same figures as numbers (mm), 0 where the text is empty.
    double heelMm = 0;
    double centreMm = 0;
    double throatMm = 0;
    double takeOutMm = 0;
    // Why there is no angle; for an ELBOW that turns (0.00 to 180.00 exclusive), why it has
    // no elbows: "radius 54.0 mm matches no elbow of 1 in", "no elbow of 168 mm in ASME
    // B16.9", "no bore: the elbow's size is not known".
    std::string reason;

    // The tables' elbows of the bore looked up last, kept for the next record of that bore
    // (most records of a file share a few bores).
    struct TableElbows {
        bool looked = false;
        fittings::PipeSeries series = fittings::PipeSeries::Asme;
        double bore = 0;
        bool inches = false;
        std::vector<fittings::Fitting> elbows;
    } tableElbows;
};

// The radius class matches a standard one within this (mm): coordinates rounded to 0.01 mm
// move R by far less, and the radius classes of a size lie 6 mm apart or more.
inline constexpr double kRadiusToleranceMm = 1.0;

// The file's ANGLE and the geometry agree within this, in hundredths of a degree.
inline constexpr long kAgreementHundredths = 5;

// The figures of `record` into `figures` (every field rewritten; its memory reused).
//
// Angle: the runs CP - EP1 and EP2 - CP, from coordinates read exactly as decimals, INCH times
// 25.4, through AngleBetweenAnyLength and written with two decimals, ties rounded up. Refused
// only for a missing point, a coordinate that is not a number (or beyond the double range),
// or a leg of zero length.
//
// The file's ANGLE: a number with a decimal point is degrees; a whole number above 180 is
// hundredths of a degree (9000), one of 180 or less degrees (90). It agrees when within 0.05
// of the angle; "included" when 180 less it is within 0.05 of the angle (writers that give the
// angle between the runs' directions away from the elbow); otherwise it differs.
//
// Radius: the mean of the two legs' lengths divided by tan(angle / 2). Its bore as the tables
// know it: MM a DN or A size, or an inch size written in mm such as 152.4; INCH an NPS.
//
// A BEND is bent pipe of any radius: its class is the standard radius it matches within
// kRadiusToleranceMm (fittings::MatchRadiusClass), and it has no marks.
//
// An ELBOW is one of fittings::StandardElbows of its bore: the one whose figure lies closest
// to the file's within kRadiusToleranceMm, comparing the radius with the table's R and with
// its 45's B / tan 22.5 (a writer's radius for a 45 drawn as an arc from end to end), and the
// mean leg with the centre-to-end of its whole 90 (R; not within 0.1 of 45) and 45 (B, H; not
// within 0.1 of 90). Within 0.1 of 45 or 90
// an elbow whose class has that elbow in its tables is that whole elbow, not cut (take-out
// the tabulated centre-to-end); otherwise fittings::MarksFor at the angle as shown decides
// how it is cut, with the table's R and OD, no kerf. When no elbow of the bore fits: no
// class, no marks, and a reason.
void FigureElbow(const ElbowRecord& record, const FigureOptions& options, ElbowFigures& figures);

// What a PIPE record works out to: its END-POINTs and the length between them, and its bore.
struct PipeFigures {
    bool refused = false;  // no length: `reason` says why
    Point endPoint1;       // in mm; set unless refused
    Point endPoint2;
    double lengthMm = 0;   // |END-POINT 2 - END-POINT 1|; 0 when refused
    std::string bore;      // the first END-POINT's bore as written, "4 in"; empty for none
    std::optional<double> outsideDiameterMm;  // the bore's pipe in the chosen series, if any
    std::string reason;    // "one END-POINT only", "END-POINT 2 on line 9: Z is missing"
};

// The bores that FigurePipe read last from a first END-POINT, with what they work out to:
// most pipes of a file share a few bores, and a pipe written with one of these words in the
// same units takes them as they are.
struct PipeBoreMemo {
    struct Bore {
        std::string word;  // as written
        std::uint64_t key = 0;  // of the word: equal for equal words, mostly not for others
        Units units = Units::Mm;
        fittings::PipeSeries series = fittings::PipeSeries::Asme;
        std::string text;
        std::optional<double> outsideDiameterMm;
    };
    static constexpr std::size_t kBores = 32;
    std::vector<Bore> bores;  // up to kBores
    std::size_t last = 0;     // the one a pipe took last, looked at first
    std::size_t next = 0;     // the one a new bore replaces when all are kept
};

// The figures of a PIPE record into `figures` (every field rewritten). Its END-POINTs are read
// as an elbow's are (or taken as the reader scanned them), its bore as an elbow's (the first
// END-POINT that gives one); `memo` keeps the last bores for the pipes to come.
void FigurePipe(const ComponentRecord& record, const FigureOptions& options, PipeFigures& figures,
                PipeBoreMemo& memo);

}  // namespace pcf
