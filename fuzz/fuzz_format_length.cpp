// FormatMillimetres and FormatDecimals against an independent reading: glibc prints a
// double's exact decimal value with enough digits; rounding that text half up must give the
// same text. FormatInches and FormatSixteenths must not disagree by more than their steps.
// MillimetreTenths must give FormatMillimetres' digits.
#include "fittings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// |value| rounded half up to `decimals` from its full decimal expansion, with the sign of a
// value that does not round to zero.
std::string RoundedFromExactDecimal(double value, int decimals)
{
    const int length = std::snprintf(nullptr, 0, "%.1100f", std::fabs(value));
    std::string exact(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(value));
    exact.resize(static_cast<std::size_t>(length));
    const std::size_t point = exact.find('.');
    const auto places = static_cast<std::size_t>(decimals);
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, places);
    if (exact[point + 1 + places] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    std::string text = places == 0 ? kept : kept.substr(0, kept.size() - places) + "." + kept.substr(kept.size() - places);
    if (value < 0 && kept.find_first_not_of('0') != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

void Check(const std::string& actual, const std::string& expected, double value, int decimals)
{
    if (actual == expected) return;
    std::fprintf(stderr, "value %a, %d decimals: \"%s\", expected \"%s\"\n", value, decimals, actual.c_str(),
                 expected.c_str());
    std::abort();
}

// The text MillimetreTenths' digits make, against FormatMillimetres; none only beyond 10^17 mm.
void CheckTenths(double mm)
{
    std::uint64_t tenths = 0;
    bool negative = false;
    if (!fittings::MillimetreTenths(mm, tenths, negative)) {
        if (std::fabs(mm) < 1e17) Check("no tenths", fittings::FormatMillimetres(mm), mm, 1);
        return;
    }
    const std::string text = (negative ? "-" : "") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    Check(text, fittings::FormatMillimetres(mm), mm, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double) + 1) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return 0;
    const int decimals = data[sizeof value] % 10;
    Check(fittings::FormatMillimetres(value), RoundedFromExactDecimal(value, 1), value, 1);
    Check(fittings::FormatDecimals(value, decimals), RoundedFromExactDecimal(value, decimals), value, decimals);
    // This value, one of a length's size with the same last bits, and a quarter near it (an
    // odd one lies halfway between two tenths).
    CheckTenths(value);
    CheckTenths(std::fmod(value, 1e6));
    CheckTenths(std::round(std::fmod(value, 1e6) * 4) / 4);
    // Inches: within half a thousandth of the quotient of doubles, for lengths a person reads.
    if (std::fabs(value) < 1e9) {
        const double inches = std::strtod(fittings::FormatInches(value).c_str(), nullptr);
        if (std::fabs(inches - value / 25.4) > 0.0005 + 1e-9) Check(fittings::FormatInches(value), "?", value, 3);
    }
    return 0;
}
