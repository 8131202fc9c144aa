/*
 * Pins the exact text FormatAngle gives for a double: two decimals, right-aligned in six
 * characters, followed by " Degree". Each test fills a table and passes every row to
 * ExpectFormatted, which compares whole strings, so a missing space fails as surely as a wrong
 * digit. The tables cover ordinary angles, rounding ties, signs and non-finite values, and numbers
 * wider than the field.
 */
#include "angle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Copies each code unit into one char, which keeps the text readable only while it is ASCII; used
// for failure messages.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Copies the bytes, since reading an integer through a double pointer is undefined behaviour.
// Needs a 64-bit double.
double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct FormatCase {
    double degrees;
    const char16_t* expected;
};

void ExpectFormatted(const FormatCase& c)
{
    const std::u16string actual = FormatAngle(c.degrees);
    // The hexfloat form shows the exact binary value, on which rounding depends and which the
    // default six digits would hide.
    EXPECT_EQ(actual, c.expected) << "degrees " << c.degrees << " (" << std::hexfloat << c.degrees
                                  << std::defaultfloat << "): got \"" << Narrow(actual)
                                  << "\", expected \"" << Narrow(c.expected) << "\"";
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

// Columns: degrees, result text.
TEST(FormatAngle, RightAlignsTwoDecimalsInSixCharacters)
{
    const FormatCase cases[] = {
        {0.0, u"  0.00 Degree"},
        {9.99, u"  9.99 Degree"},
        {99.99, u" 99.99 Degree"},
        {100.0, u"100.00 Degree"},
        {180.0, u"180.00 Degree"},
        {60.87843193, u" 60.88 Degree"},
        {179.99999999998815, u"180.00 Degree"},
        {89.99999999999407, u" 90.00 Degree"},
        {0.0050019, u"  0.01 Degree"},
        {0.004999, u"  0.00 Degree"},
        {9.995, u"  9.99 Degree"},   // 9.9949999999999992184029906638897955417633056640625
        {99.995, u"100.00 Degree"},  // 99.9950000000000045474735088646411895751953125
        {1e-320, u"  0.00 Degree"},
        {0.0049999999999999992, u"  0.00 Degree"},
    };
    for (const FormatCase& c : cases) ExpectFormatted(c);
}

TEST(FormatAngle, ExactBinaryValueDecidesAndTiesRoundUp)
{
    // 0.125 is 12.5 hundredths exactly and goes up to 13, but 1.005 is stored slightly below its
    // tie and gives 1.00. Multiplying by 100 first could round such a value onto the tie.
    const FormatCase cases[] = {
        {0.125, u"  0.13 Degree"},    // exactly halfway: up, where printf gives 0.12
        {0.375, u"  0.38 Degree"},
        {0.625, u"  0.63 Degree"},
        {1.005, u"  1.00 Degree"},    // 1.00499999999999989341858963598497211933135986328125
        {2.675, u"  2.67 Degree"},    // 2.67499999999999982236431605997495353221893310546875
        {1.015, u"  1.01 Degree"},    // 1.0149999999999999023003738329862244427204132080078125
        {179.995, u"180.00 Degree"},  // 179.9950000000000045474735088646411895751953125
        {179.985, u"179.99 Degree"},  // 179.9850000000000136424205265939235687255859375
        {0.005, u"  0.01 Degree"},    // 0.005000000000000000104083408558608425664715468883514404296875
        {0.015, u"  0.01 Degree"},    // 0.01499999999999999944488848768742172978818416595458984375
    };
    for (const FormatCase& c : cases) ExpectFormatted(c);
}

TEST(FormatAngle, NegativeInfiniteAndNotANumber)
{
    // The sign survives when the digits round to zero, as -0.001 shows, but a NaN's sign is
    // dropped. Negative ties move away from zero: -0.125 gives -0.13.
    const FormatCase cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), u"   NaN Degree"},
        {-std::numeric_limits<double>::quiet_NaN(), u"   NaN Degree"},
        {kInfinity, u"   inf Degree"},
        {-kInfinity, u"  -inf Degree"},
        {-0.0, u" -0.00 Degree"},
        {-0.001, u" -0.00 Degree"},
        {-0.125, u" -0.13 Degree"},
        {-12.345, u"-12.35 Degree"},   // -12.3450000000000006394884621840901672840118408203125
        {-180.0, u"-180.00 Degree"},
    };
    for (const FormatCase& c : cases) ExpectFormatted(c);
}

TEST(FormatAngle, WideNumbersAreNotCut)
{
    // Six characters is a minimum width, not a limit. The literal 9007199254740993.0 already
    // becomes ...992 when compiled, so that row expects the stored value.
    const FormatCase cases[] = {
        {999.99, u"999.99 Degree"},
        {1000.0, u"1000.00 Degree"},
        {123456.789, u"123456.79 Degree"},
        {9007199254740993.0, u"9007199254740992.00 Degree"},
        {1e20, u"100000000000000000000.00 Degree"},
        {FromBits(0x7FEFFFFFFFFFFFFF),
         u"17976931348623157081452742373170435679807056752584499659891747680315726078002853"
         u"87605895586327668781715404589535143824642343213268894641827684675467035375169860"
         u"49910576551282076245490090389328944075868508455133942304583236903222948165808559"
         u"332123348274797826204144723168738177180919299881250404026184124858368.00 Degree"},
    };
    for (const FormatCase& c : cases) ExpectFormatted(c);
}
