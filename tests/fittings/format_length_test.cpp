#include "fittings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Formatter = std::string (*)(double);

struct FormatCase {
    double mm;
    const char* expected;
};

void ExpectFormatted(const char* what, Formatter format, const FormatCase& c)
{
    EXPECT_EQ(format(c.mm), c.expected) << what << " of " << c.mm << " mm (" << std::hexfloat << c.mm
                                        << std::defaultfloat << ")";
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

// Columns: millimetres, text. The comments give the double's exact value where it decides.
TEST(FormatMillimetres, RoundsTheExactBinaryValueHalfUp)
{
    const FormatCase cases[] = {
        {219.44021, "219.4"},
        {0.0, "0.0"},
        {0.25, "0.3"},       // exactly halfway: up, where printf gives 0.2
        {2.25, "2.3"},
        {0.35, "0.3"},       // 0.34999999999999997779553950749686919152736663818359375
        {0.45, "0.5"},       // 0.450000000000000011102230246251565404236316680908203125
        {1.15, "1.1"},       // 1.149999999999999911182158029987476766109466552734375
        {219.45, "219.4"},   // 219.44999999999998863131622783839702606201171875
        {99.95, "100.0"},    // 99.9500000000000028421709430404007434844970703125
        {9.95, "9.9"},       // 9.949999999999999289457264239899814128875732421875
        {0.04999, "0.0"},
        {5e-324, "0.0"},
        {1e21, "1000000000000000000000.0"},
    };
    for (const FormatCase& c : cases) ExpectFormatted("FormatMillimetres", fittings::FormatMillimetres, c);
}

TEST(FormatMillimetres, SignsAndValuesThatAreNotFinite)
{
    const FormatCase cases[] = {
        {-0.25, "-0.3"},
        {-12.34, "-12.3"},
        {-0.04, "0.0"},   // rounds to 0: no sign
        {-0.0, "0.0"},
        {kInfinity, "inf"},
        {-kInfinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const FormatCase& c : cases) ExpectFormatted("FormatMillimetres", fittings::FormatMillimetres, c);
}

// MillimetreTenths gives the digits FormatMillimetres writes: its quick way for most
// lengths and its exact way for those whose tenths lie near one half (and beyond 2^48 / 10)
// must agree with the text. Each length is tried with its two neighbours and its negative.
TEST(MillimetreTenths, AgreesWithFormatMillimetres)
{
    const double lengths[] = {
        0.0, 5e-324, 0.04999, 0.05, 0.25, 0.35, 0.45, 1.15, 2.25, 9.95, 99.95, 219.45, 3071.7,
        6000.04375, 6000.05625, 6000.0437, 6000.0563,   // about the edges of the band near one half
        1e9 + 0.05, 0x1p48 / 10, 0x1p48 / 10 + 0.05, 1e17, 1e18, 1e21,
    };
    for (const double length : lengths) {
        for (const double mm : {std::nextafter(length, 0.0), length, std::nextafter(length, kInfinity)}) {
            for (const double signed_mm : {mm, -mm}) {
                std::uint64_t tenths = 0;
                bool negative = false;
                const std::string expected = fittings::FormatMillimetres(signed_mm);
                if (!fittings::MillimetreTenths(signed_mm, tenths, negative)) {
                    EXPECT_GT(std::fabs(signed_mm), 1e17) << "no tenths of " << std::hexfloat << signed_mm;
                    continue;
                }
                const std::string actual = (negative ? "-" : "") + std::to_string(tenths / 10) + "." +
                                           std::to_string(tenths % 10);
                EXPECT_EQ(actual, expected) << "tenths of " << std::hexfloat << signed_mm;
            }
        }
    }
    // Every hundredth from 0 to 100 mm, half of them halfway between two tenths.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        const double mm = hundredths / 100.0;
        std::uint64_t tenths = 0;
        bool negative = false;
        ASSERT_TRUE(fittings::MillimetreTenths(mm, tenths, negative)) << mm;
        EXPECT_EQ(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), fittings::FormatMillimetres(mm))
            << "tenths of " << std::hexfloat << mm;
    }
    for (const double notFinite : {kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
        std::uint64_t tenths = 0;
        bool negative = false;
        EXPECT_FALSE(fittings::MillimetreTenths(notFinite, tenths, negative)) << notFinite;
    }
}

// The exact value divided by exactly 25.4: a quotient of doubles would decide some of these
// the other way.
TEST(FormatInches, DividesTheExactValueByExactly25Point4)
{
    const FormatCase cases[] = {
        {219.44021, "8.639"},
        {25.4, "1.000"},
        {7.9375, "0.313"},    // exactly 5/16 in, halfway: up (printf of 7.9375 / 25.4 gives 0.312)
        {23.8125, "0.938"},   // exactly 15/16 in
        {0.1143, "0.004"},    // just below 0.0045 in; 0.1143 / 25.4 as doubles rounds to 0.005
        {0.6223, "0.024"},    // just below 0.0245 in; the double quotient gives 0.025
        {0.0, "0.000"},
        {-25.4, "-1.000"},
        {kInfinity, "inf"},
    };
    for (const FormatCase& c : cases) ExpectFormatted("FormatInches", fittings::FormatInches, c);
}

TEST(FormatSixteenths, NearestSixteenthAsAFitterWritesIt)
{
    const FormatCase cases[] = {
        {219.44021, "8-5/8"},   // 8.639 in
        {0.0, "0"},
        {127.0, "5"},
        {12.7, "1/2"},
        {19.05, "3/4"},
        {1.5875, "1/16"},
        {26.9875, "1-1/16"},
        {3.96875, "3/16"},      // exactly 5/32 in, halfway between 1/8 and 3/16: up
        {0.79375, "0"},         // 1/32 in, stored as 0.79374999999999995559...: down
        {50.8 - 0.3, "2"},      // 1.988 in
        {-19.05, "-3/4"},
        {-0.5, "0"},            // rounds to 0: no sign
        {-kInfinity, "-inf"},
    };
    for (const FormatCase& c : cases) ExpectFormatted("FormatSixteenths", fittings::FormatSixteenths, c);
}

TEST(FormatDecimals, AnyNumberOfDecimalsFromTheExactValue)
{
    struct DecimalsCase {
        double value;
        int decimals;
        const char* expected;
    };
    const DecimalsCase cases[] = {
        {3.65730, 3, "3.657"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},   // 1.00499999999999989341858963598497211933135986328125
        {102.0, 0, "102"},
        {0.5, 0, "1"},
        {4.5, 3, "4.500"},
        {0.000123, 9, "0.000123000"},
        {2.5, -1, "3"},       // out of range: clamped to 0 decimals
    };
    for (const DecimalsCase& c : cases) {
        EXPECT_EQ(fittings::FormatDecimals(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals << " decimals";
    }
}
