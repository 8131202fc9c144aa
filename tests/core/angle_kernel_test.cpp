/*
 * Checks the number reading, blank test, angle calculation and text output of the angle kernel
 * against tables of inputs and expected results. Reading cases go through ReadCoordinate, which
 * reports a value, the end of the number and whether there was one. The two angle functions are
 * held against each other: AngleBetween refuses a vector shorter than 1, while
 * AngleBetweenAnyLength calculates it and refuses a zero vector. Accepted degrees are turned into
 * characters by the Write functions, which fill a buffer owned by the test and return its end.
 */
#include "angle_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadCase {
    const char* name;
    // The literals are split before a digit, as in "\xC2\xA0" "5", because a hex escape takes in
    // every hex digit that follows and would swallow the 5.
    std::string utf8;
    double value;
    // Counted in bytes from the start of the text, skipped white space included: a two-byte
    // no-break space and "5" end at 3. An incomplete exponent is left out, so "2e+" ends at 1.
    std::size_t numberEnd;
    bool hasNumber;
};

// Columns: name, UTF-8 text, expected value, end of the number, whether there is one. White
// space beyond ASCII arrives as its UTF-8 bytes.
const ReadCase kReadCases[] = {
    {"plain", "-100.25", -100.25, 7, true},
    {"no-break space", "\xC2\xA0" "5", 5.0, 3, true},
    {"ideographic space", "\xE3\x80\x80" "+.5", 0.5, 6, true},
    {"en quad and narrow no-break space", "\xE2\x80\x80\xE2\x80\xAF" "7", 7.0, 7, true},
    {"ogham space mark", "\xE1\x9A\x80" "1", 1.0, 4, true},
    {"medium mathematical space", "\xE2\x81\x9F" "2", 2.0, 4, true},
    {"zero width space is no white space", "\xE2\x80\x8B" "5", 0.0, 0, false},
    {"next line is no white space", "\xC2\x85" "5", 0.0, 0, false},
    {"truncated space", "\xE2\x80" "5", 0.0, 0, false},
    {"thousands separator ends the number", "1,200.5", 1.0, 1, true},
    {"exponent letter d", "1.5d2x", 150.0, 5, true},
    {"exponent without digits", "2e+", 2.0, 1, true},
    {"non-ASCII ends the number", "12\xC2\xA0" "3", 12.0, 2, true},
    {"no number", "abc", 0.0, 0, false},
    {"empty", "", 0.0, 0, false},
    {"twenty digits", "12345678901234567890", 12345678901234567890.0, 20, true},
    // texts of up to nineteen characters are scanned without counting the significand's room
    {"nineteen nines", "9999999999999999999", 9999999999999999999.0, 19, true},
    {"nineteen characters, signed", "-12345678.123456789", -12345678.123456789, 19, true},
    {"twenty characters", " 1234567890123456789", 1234567890123456789.0, 20, true},
    {"twenty digits after a point", "0.12345678901234567891", 0.12345678901234567891, 22, true},
    {"long fraction", "0.1000000000000000055511151231257827021181583404541015625", 0.1, 57, true},
};

TEST(AngleKernelTest, ReadsUtf8LikeTheUtf16Entry)
{
    for (const ReadCase& c : kReadCases) {
        const CoordinateReading reading = ReadCoordinate(std::string_view(c.utf8));
        // Compared without tolerance, but == cannot tell -0.0 from 0.0, so the sign of a zero goes
        // unchecked here.
        EXPECT_EQ(reading.value, c.value) << "case: " << c.name;
        EXPECT_EQ(reading.numberEnd, c.numberEnd) << "case: " << c.name;
        EXPECT_EQ(reading.hasNumber, c.hasNumber) << "case: " << c.name;
    }
}

// Columns: text, whether it holds only white space.
const std::pair<std::string_view, bool> kBlankCases[] = {
    {"", true},
    {" \t\r\n\v\f", true},
    {"\xC2\xA0\xE3\x80\x80", true},
    {" x", false},
    {"\xC2", false},
    {"\xE2\x80\x8B", false},
};

TEST(AngleKernelTest, BlankIsOnlyWhiteSpace)
{
    // Empty text counts as blank, while a cut-off sequence such as a lone \xC2 does not.
    for (const auto& [text, expected] : kBlankCases) EXPECT_EQ(IsBlank(text), expected) << "text: " << text;
}

TEST(AngleKernelTest, AngleBetweenRefusesShortVectors)
{
    const AngleValue right = AngleBetween(1, 0, 0, 0, 1, 0);
    EXPECT_TRUE(right.accepted);
    // The expected value repeats the shortened pi and the divide-then-multiply order so that it
    // can match exactly. It comes out about 5.9e-12 below 90.
    EXPECT_EQ(right.degrees, (std::acos(0.0) / 3.14159265359) * 180);
    EXPECT_FALSE(AngleBetween(0.999, 0, 0, 1, 0, 0).accepted);
    EXPECT_FALSE(AngleBetween(1, 0, 0, 0, 0, 0).accepted);
}

// Vectors of length 1 or more: AngleBetweenAnyLength is AngleBetween, bit for bit, also
// where AngleBetween scales vectors beyond the double range.
TEST(AngleKernelTest, AnyLengthIsAngleBetweenForLongVectors)
{
    // Each row holds x, y, z of the first vector, then of the second. Squaring 1e300 overflows and
    // squaring 1e-200 gives zero, so these rows reach both ends of the range.
    const double cases[][6] = {
        {0, 0, -100, 200, 500, -300},
        {200, 0, 0, 200, 0, -300},
        {1, 0, 0, 0, 1, 0},
        {-22.34, 0, 0, -15.83, 0, -15.8},
        {1e300, 1e300, 0, 1e300, 0, 0},
        {1, 1e-200, 0, -1, 0, 1e-200},
        {3, 4, 0, -3, -4, 0},
    };
    for (const auto& c : cases) {
        const AngleValue expected = AngleBetween(c[0], c[1], c[2], c[3], c[4], c[5]);
        const AngleValue actual = AngleBetweenAnyLength(c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_TRUE(actual.accepted) << "case: " << c[0] << " " << c[1] << " " << c[2] << " / "
                                     << c[3] << " " << c[4] << " " << c[5];
        // Equality also fails if both results are NaN, since NaN never equals itself.
        EXPECT_EQ(actual.degrees, expected.degrees) << "case: " << c[0] << " " << c[1] << " " << c[2]
                                                    << " / " << c[3] << " " << c[4] << " " << c[5];
    }
}

// Columns: name, the two vectors, the angle as written. Short vectors are calculated; only a
// zero vector is refused (expected text empty).
const struct {
    const char* name;
    // The first vector is v[0] to v[2], the second v[3] to v[5].
    double v[6];
    std::string_view expected;
} kAnyLengthCases[] = {
    {"short legs of a socket-weld elbow", {0, 0, 0.88, 0.88, 0, 0}, "90.00"},
    {"short legs at 45 degrees", {0.5, 0, 0, 0.5, 0.5, 0}, "45.00"},
    {"one short, one long", {0.001, 0, 0, 0, 0, -300}, "90.00"},
    {"tiny, scaled first", {1e-300, 1e-300, 0, 1e-300, 0, 0}, "45.00"},
    {"subnormal", {4.9e-324, 0, 0, 0, 4.9e-324, 0}, "90.00"},
    {"opposite short legs", {0.25, 0, 0, -0.5, 0, 0}, "180.00"},
    {"zero first", {0, 0, 0, 1, 0, 0}, ""},
    {"negative zero second", {1, 0, 0, -0.0, -0.0, -0.0}, ""},
};

TEST(AngleKernelTest, AnyLengthCalculatesShortVectorsAndRefusesZero)
{
    for (const auto& c : kAnyLengthCases) {
        const AngleValue angle = AngleBetweenAnyLength(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
        // Stays empty on a refusal, so the one comparison below checks both acceptance and digits.
        std::string text;
        if (angle.accepted) {
            char buffer[kAngleTextCapacity];
            // The returned pointer is one past the last character, so the text is taken as a range
            // and needs no terminator.
            text.assign(buffer, WriteAngleNumber(angle.degrees, buffer));
        }
        EXPECT_EQ(text, c.expected) << "case: " << c.name;
    }
}

// Short vectors take the same steps as long ones: a pair scaled by 2^-10 (exact) gives the
// same degrees as the pair itself.
TEST(AngleKernelTest, AnyLengthShortVectorsFollowTheSameSteps)
{
    // A power of two changes only the exponent of a double, so scaling adds no rounding: -100
    // becomes exactly -0.09765625. Both scaled vectors are shorter than 1, about 0.098 and 0.602.
    const double scale = 0x1p-10;
    const AngleValue longer = AngleBetween(0, 0, -100, 200, 500, -300);
    const AngleValue shorter =
        AngleBetweenAnyLength(0, 0, -100 * scale, 200 * scale, 500 * scale, -300 * scale);
    EXPECT_EQ(shorter.degrees, longer.degrees);
}

// Columns: degrees, the number as written, the whole text.
const struct {
    double degrees;
    // Without padding; text below holds the same digits right-aligned in six characters, so the
    // five of "60.88" get one space in front.
    std::string_view number;
    std::string_view text;
} kWriteCases[] = {
    {60.875, "60.88", " 60.88 Degree"},
    {0.0, "0.00", "  0.00 Degree"},
    {-0.0, "-0.00", " -0.00 Degree"},
    {180.0, "180.00", "180.00 Degree"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN", "   NaN Degree"},
    {-std::numeric_limits<double>::infinity(), "-inf", "  -inf Degree"},
    {1e21, "1000000000000000000000.00", "1000000000000000000000.00 Degree"},
};

TEST(AngleKernelTest, WritesIntoTheCallersBuffer)
{
    // Shared by all the cases: each call writes from the start again, and only the returned end
    // tells its characters from what an earlier, longer result left behind.
    char buffer[kAngleTextCapacity];
    for (const auto& c : kWriteCases) {
        EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(WriteAngleNumber(c.degrees, buffer) - buffer)),
                  c.number) << "degrees: " << c.degrees;
        EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(WriteAngleText(c.degrees, buffer) - buffer)),
                  c.text) << "degrees: " << c.degrees;
    }
    // The widest number fits the stated room.
    const char* const end = WriteAngleText(-std::numeric_limits<double>::max(), buffer);
    // One sign, 309 integer digits, the point with two decimals, and the seven characters of "
    // Degree" make 320.
    EXPECT_EQ(end - buffer, 1 + 309 + 3 + 7);
}

} // namespace
