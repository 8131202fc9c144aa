// FormatAngle against an independent reading: glibc prints a double's exact decimal value
// with enough digits; rounding that text half up at the hundredths must give the same field.
#include "angle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The exact value of `value`'s magnitude rounded half up to two decimals, from its full
// decimal expansion (every double has at most 1074 decimals).
std::string RoundedFromExactDecimal(double value)
{
    const int length = std::snprintf(nullptr, 0, "%.1100f", std::fabs(value));
    std::string exact(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(value));
    exact.resize(static_cast<std::size_t>(length));
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, 2);
    if (exact[point + 3] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    std::string field = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    if (std::signbit(value)) field.insert(field.begin(), '-');
    return field;
}

std::string ExpectedText(double value)
{
    std::string field = std::isnan(value) ? "NaN"
                        : std::isinf(value) ? (value < 0 ? "-inf" : "inf")
                                            : RoundedFromExactDecimal(value);
    if (field.size() < 6) field.insert(0, 6 - field.size(), ' ');
    return field + " Degree";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::u16string actual = FormatAngle(value);
    const std::string expected = ExpectedText(value);
    if (actual != std::u16string(expected.begin(), expected.end())) {
        std::fprintf(stderr, "value %a: expected \"%s\"\n", value, expected.c_str());
        std::abort();
    }
    if (value >= 0.0 && value <= 180.0 && actual.size() != 13) std::abort();
    return 0;
}
