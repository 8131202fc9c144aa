#include "angle.h"
#include "angle_kernel.h"
#include "double_rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinimumMagnitude = 1.0;
// Below this length the squares of the largest component may leave the normal double range
// and lose digits: such vectors are scaled first.
constexpr double kSmallestUnscaledMagnitude = 0x1p-500;
// The value of pi this calculation has always used; results depend on it in the last digits.
constexpr double kPi = 3.14159265359;
constexpr double kHalfTurnDegrees = 180.0;
constexpr char16_t kRefusalMessage[] = u"벡터1/벡터2의 값이 입력되지 않았습니다.";

struct Vector3 {
    double x;
    double y;
    double z;
};

// The order of the operations is fixed: y first, then x, and the z term added last.
double Magnitude(const Vector3& v) { return std::sqrt((v.y * v.y + v.x * v.x) + v.z * v.z); }

double Dot(const Vector3& v1, const Vector3& v2) { return (v2.y * v1.y + v2.x * v1.x) + v2.z * v1.z; }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The vector divided by its largest absolute component, which is not zero here.
Vector3 ScaledToUnitMaximum(const Vector3& v)
{
    const double largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    return {v.x / largest, v.y / largest, v.z / largest};
}

// Finite coordinates whose squares or products leave the double range: the same ratio
// from the vectors scaled down, where nothing overflows.
double ScaledRatio(const Vector3& v1, const Vector3& v2)
{
    const Vector3 scaled1 = ScaledToUnitMaximum(v1);
    const Vector3 scaled2 = ScaledToUnitMaximum(v2);
    return Dot(scaled1, scaled2) / (Magnitude(scaled1) * Magnitude(scaled2));
}

double Ratio(const Vector3& v1, const Vector3& v2, double m1, double m2)
{
    const double dot = Dot(v1, v2);
    const double product = m1 * m2;
    const bool overflowed = !std::isfinite(m1) || !std::isfinite(m2) || !std::isfinite(dot) ||
                            !std::isfinite(product);
    if (overflowed && IsFinite(v1) && IsFinite(v2)) return ScaledRatio(v1, v2);
    return dot / product;
}

// Rounding can carry the ratio of parallel or opposite vectors just past 1 or -1.
double WithinCosineRange(double ratio)
{
    if (ratio > 1.0) return 1.0;
    if (ratio < -1.0) return -1.0;
    return ratio;
}

double Degrees(double ratio) { return (std::acos(WithinCosineRange(ratio)) / kPi) * kHalfTurnDegrees; }

bool IsZero(const Vector3& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

} // namespace

AngleValue AngleBetween(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const Vector3 v1{x1, y1, z1};
    const Vector3 v2{x2, y2, z2};
    const double m1 = Magnitude(v1);
    const double m2 = Magnitude(v2);
    if (m1 < kMinimumMagnitude || m2 < kMinimumMagnitude) return {false, 0.0};
    return {true, Degrees(Ratio(v1, v2, m1, m2))};
}

AngleValue AngleBetweenAnyLength(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const Vector3 v1{x1, y1, z1};
    const Vector3 v2{x2, y2, z2};
    if (IsZero(v1) || IsZero(v2)) return {false, 0.0};
    const double m1 = Magnitude(v1);
    const double m2 = Magnitude(v2);
    if (m1 < kSmallestUnscaledMagnitude || m2 < kSmallestUnscaledMagnitude) {
        return {true, Degrees(ScaledRatio(v1, v2))};
    }
    return {true, Degrees(Ratio(v1, v2, m1, m2))};
}

AngleResult CalculateAngle(std::u16string_view x1, std::u16string_view y1, std::u16string_view z1,
                           std::u16string_view x2, std::u16string_view y2, std::u16string_view z2)
{
    const AngleValue angle = AngleBetween(ParseCoordinate(x1), ParseCoordinate(y1), ParseCoordinate(z1),
                                          ParseCoordinate(x2), ParseCoordinate(y2), ParseCoordinate(z2));
    if (!angle.accepted) return {false, u"", kRefusalMessage};
    return {true, FormatAngle(angle.degrees), u""};
}
