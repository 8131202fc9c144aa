// The marks for trimming an elbow. The cut is a plane through the bend's axis, so every point
// of the cut line lies on a circle about that axis: a point at phi around the pipe (0 at the
// heel, 180 at the throat) is at distance R + (OD/2) cos phi from the axis, and its mark is
// that distance times the angle kept.
#include "angle_kernel.h"
#include "fittings.h"

#include <algorithm>
#include <cmath>

namespace fittings {
namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;
constexpr double kRadiansPerDegree = kPi / 180;
constexpr double kRightAngle = 90;
constexpr double kHalfRightAngle = 45;
constexpr double kFullTurn = 360;

// R tan(deflection / 2), exactly R at 90.
double TakeOut(double radiusMm, double deflectionDeg)
{
    if (deflectionDeg == kRightAngle) return radiusMm;
    return radiusMm * std::tan(deflectionDeg / 2 * kRadiansPerDegree);
}

// cos of station k of `count`, mirror-symmetric (station k and count - k alike), exactly 0
// at a quarter turn and -1 at a half.
double StationCosine(std::size_t k, std::size_t count)
{
    const std::size_t folded = std::min(k, count - k);
    const double degrees = kFullTurn * static_cast<double>(folded) / static_cast<double>(count);
    if (degrees < kRightAngle) return std::cos(degrees * kRadiansPerDegree);
    if (degrees == kRightAngle) return 0;
    return -std::cos((2 * kRightAngle - degrees) * kRadiansPerDegree);
}

} // namespace

double ShownDeflection(double degrees)
{
    if (!std::isfinite(degrees)) return degrees;
    return ReadCoordinate(std::string_view(FormatDecimals(degrees, 2))).value;
}

std::string_view DeflectionRefusal(double deflectionDeg)
{
    if (!(deflectionDeg >= 0)) return "not a deflection: the angle runs from 0 to below 180 degrees";
    if (deflectionDeg >= 2 * kRightAngle) return "a turn of 180 degrees or more takes a return, not elbows";
    return {};
}

CutMarks MarksFor(double deflectionDeg, const Fitting& fitting, double kerfMm,
                  std::size_t stationCount)
{
    CutMarks marks{deflectionDeg, Parent::None, 0, 0, 0, 0, 0, 0, 0, 0, {}};
    if (!DeflectionRefusal(deflectionDeg).empty()) return marks;
    const double radius = fitting.radiusMm;
    const bool whole45 = deflectionDeg == kHalfRightAngle && (fitting.has45Elbow || fitting.centreToEnd45Mm > 0);
    marks.takeOutMm = whole45 && fitting.centreToEnd45Mm > 0 ? fitting.centreToEnd45Mm : TakeOut(radius, deflectionDeg);
    if (deflectionDeg == 0) return marks;

    const bool pair = deflectionDeg > kRightAngle;
    const double piece = pair ? deflectionDeg - kRightAngle : deflectionDeg;
    marks.parentDeg = whole45 || (fitting.has45Elbow && piece <= kHalfRightAngle) ? kHalfRightAngle : kRightAngle;
    if (pair) {
        marks.parent = Parent::Elbow90Plus;
    } else if (piece != marks.parentDeg) {
        marks.parent = marks.parentDeg == kHalfRightAngle ? Parent::Elbow45 : Parent::Elbow90;
    }
    if (piece == marks.parentDeg) return marks;

    const double halfDiameter = fitting.outsideDiameterMm / 2;
    const double angle = piece * kRadiansPerDegree;
    marks.cut = true;
    marks.trimmedDeg = piece;
    marks.heelMm = (radius + halfDiameter) * angle;
    marks.centreMm = radius * angle;
    marks.throatMm = (radius - halfDiameter) * angle;
    marks.heelPerDegreeMm = (radius + halfDiameter) * kRadiansPerDegree;
    marks.throatPerDegreeMm = (radius - halfDiameter) * kRadiansPerDegree;
    marks.offcutDeg = std::max(0.0, marks.parentDeg - piece - kerfMm / radius / kRadiansPerDegree);
    marks.stationsMm.reserve(stationCount);
    for (std::size_t k = 0; k < stationCount; ++k) {
        marks.stationsMm.push_back((radius + halfDiameter * StationCosine(k, stationCount)) * angle);
    }
    return marks;
}

std::string StockElbowsText(const CutMarks& marks)
{
    if (marks.parentDeg == 0) return "none";
    const std::string parent = FormatDecimals(marks.parentDeg, 0);
    return marks.parent == Parent::Elbow90Plus ? "90+" + parent : parent;
}

} // namespace fittings
