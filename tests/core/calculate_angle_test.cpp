#include "angle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char16_t kRefusal[] = u"벡터1/벡터2의 값이 입력되지 않았습니다.";

struct AngleCase {
    const char16_t* vector1[3];
    const char16_t* vector2[3];
    const char16_t* expected; // the result text, or nullptr for the refusal
};

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string Describe(const AngleCase& c)
{
    std::string text = "(";
    for (int i = 0; i < 3; ++i) text += Narrow(c.vector1[i]) + (i < 2 ? ", " : ") with (");
    for (int i = 0; i < 3; ++i) text += Narrow(c.vector2[i]) + (i < 2 ? ", " : ")");
    return text;
}

void ExpectAngle(const AngleCase& c)
{
    const AngleResult result = CalculateAngle(c.vector1[0], c.vector1[1], c.vector1[2],
                                              c.vector2[0], c.vector2[1], c.vector2[2]);
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.accepted) << Describe(c) << ": accepted as \"" << Narrow(result.resultText)
                                      << "\", expected the refusal";
        EXPECT_EQ(result.refusalMessage, kRefusal) << Describe(c);
        EXPECT_TRUE(result.resultText.empty()) << Describe(c);
    } else {
        EXPECT_TRUE(result.accepted) << Describe(c) << ": refused, expected \"" << Narrow(c.expected) << "\"";
        EXPECT_EQ(result.resultText, c.expected)
            << Describe(c) << ": got \"" << Narrow(result.resultText) << "\", expected \""
            << Narrow(c.expected) << "\"";
        EXPECT_TRUE(result.refusalMessage.empty()) << Describe(c);
    }
}

} // namespace

// Columns: vector 1 texts, vector 2 texts, result text (nullptr: refused).
TEST(CalculateAngle, WorkedExamplesAndKnownAngles)
{
    const AngleCase cases[] = {
        {{u"200", u"0", u"0"}, {u"200", u"0", u"-300"}, u" 56.31 Degree"},
        {{u"200", u"0", u"-300"}, {u"200", u"500", u"-300"}, u" 54.20 Degree"},
        {{u"0", u"0", u"-100"}, {u"200", u"500", u"-300"}, u" 60.88 Degree"},
        {{u"1", u"2", u"3"}, {u"4", u"5", u"6"}, u" 12.93 Degree"},
        {{u"200", u"0", u"-300"}, {u"200", u"0", u"-300"}, u"  0.00 Degree"},
        {{u"1", u"0", u"0"}, {u"1", u"0", u"0"}, u"  0.00 Degree"},
        {{u"1", u"0", u"0"}, {u"-1", u"0", u"0"}, u"180.00 Degree"},
        {{u"1", u"0", u"0"}, {u"0", u"1", u"0"}, u" 90.00 Degree"},
        {{u"1", u"0", u"0"}, {u"-1", u"1", u"0"}, u"135.00 Degree"},
        {{u"0.6", u"0.8", u"0"}, {u"1", u"0", u"0"}, u" 53.13 Degree"},
        {{u"1000", u"0", u"0"}, {u"1000", u"0.0873", u"0"}, u"  0.01 Degree"},
        {{u" 200", u"\t0", u"\u00A0-300mm"}, {u"2e2", u"5d2", u"-3E2"}, u" 54.20 Degree"},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}

TEST(CalculateAngle, RefusesAVectorShorterThanOne)
{
    const AngleCase cases[] = {
        {{u"0.999", u"0", u"0"}, {u"1", u"0", u"0"}, nullptr},
        {{u"1", u"0", u"0"}, {u"0", u"0.999", u"0"}, nullptr},
        {{u"0", u"0", u"0"}, {u"200", u"0", u"0"}, nullptr},
        {{u"200", u"0", u"0"}, {u"0", u"0", u"0"}, nullptr},
        {{u"", u"", u""}, {u"", u"", u""}, nullptr},
        {{u"", u"", u""}, {u"200", u"500", u"-300"}, nullptr},
        {{u"abc", u"-", u"."}, {u"200", u"500", u"-300"}, nullptr},
        {{u"0.5", u"0.5", u"0.5"}, {u"1", u"1", u"1"}, nullptr},
        {{u"1e-999", u"0", u"0"}, {u"1e999", u"0", u"0"}, nullptr},
        {{u"1e-200", u"0", u"0"}, {u"1e200", u"0", u"0"}, nullptr},
        // A magnitude of exactly 1.0 passes.
        {{u"0", u"0", u"-1"}, {u"0", u"1", u"0"}, u" 90.00 Degree"},
        {{u"0.6", u"0", u"0.8"}, {u"0", u"0.8", u"0.6"}, u" 61.31 Degree"},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}

// Rounding carries the ratio of these parallel and opposite vectors past 1 or -1
// (1.0000000000000002); it counts as 1 or -1.
TEST(CalculateAngle, RatioJustPastOneCountsAsOne)
{
    const AngleCase cases[] = {
        {{u"1", u"1", u"1"}, {u"1", u"1", u"1"}, u"  0.00 Degree"},
        {{u"1", u"1", u"1"}, {u"2", u"2", u"2"}, u"  0.00 Degree"},
        {{u"1", u"1", u"1"}, {u"-1", u"-1", u"-1"}, u"180.00 Degree"},
        {{u"3", u"3", u"3"}, {u"-7", u"-7", u"-7"}, u"180.00 Degree"},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}

// Finite coordinates whose squares leave the double range still give the angle.
TEST(CalculateAngle, HugeFiniteCoordinatesGiveTheAngle)
{
    const AngleCase cases[] = {
        {{u"1e200", u"0", u"0"}, {u"0", u"1e200", u"0"}, u" 90.00 Degree"},
        {{u"1e200", u"1e200", u"0"}, {u"1e200", u"0", u"0"}, u" 45.00 Degree"},
        {{u"1e300", u"1e300", u"1e300"}, {u"1", u"1", u"1"}, u"  0.00 Degree"},
        {{u"-1e308", u"0", u"0"}, {u"1", u"0", u"0"}, u"180.00 Degree"},
        {{u"2e154", u"0", u"-3e154"}, {u"200", u"500", u"-300"}, u" 54.20 Degree"},
        {{u"1.7976931348623157e308", u"0", u"0"}, {u"0", u"0", u"-1.7976931348623157e308"},
         u" 90.00 Degree"},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}

// An infinite coordinate makes the angle not a number; the call is still accepted.
TEST(CalculateAngle, InfiniteCoordinateGivesNotANumber)
{
    const AngleCase cases[] = {
        {{u"1e999", u"0", u"0"}, {u"200", u"0", u"0"}, u"   NaN Degree"},
        {{u"0", u"-1e999", u"0"}, {u"200", u"0", u"0"}, u"   NaN Degree"},
        {{u"1", u"0", u"0"}, {u"0", u"0", u"1e999"}, u"   NaN Degree"},
        {{u"1e999", u"1e999", u"1e999"}, {u"1e999", u"1e999", u"1e999"}, u"   NaN Degree"},
        {{u"1e999", u"0", u"0"}, {u"0", u"0", u"0"}, nullptr},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}

// The order of the operations is part of the result. Each vector here is built so that the
// fixed order lands on a hundredths tie, or one step of the last place beside one, or on 1.0
// exactly, where any other order, or another value of pi, lands on the other side:
//   the squares: (y*y + x*x) + z*z, not with y*y + z*z or x*x + z*z added first;
//   the dot product: (y2*y1 + x2*x1) + z2*z1, likewise;
//   the degrees: (acos(r) / 3.14159265359) * 180, not acos(r) * (180 / pi), nor the full pi.
// Columns: vector 1 texts, vector 2 texts, result text (nullptr: refused).
TEST(CalculateAngle, OrderOfOperationsDecidesTheLastDigit)
{
    const AngleCase cases[] = {
        // Squares summed in the fixed order: 0.9999999999999999, refused; else exactly 1.
        {{u"0.872", u"0.48", u"0.096"}, {u"1", u"0", u"0"}, nullptr},
        // Squares summed in the fixed order: exactly 1, accepted; else 0.9999999999999999.
        {{u"1", u"0", u"0"}, {u"0.4976", u"0.864", u"0.0768"}, u" 60.16 Degree"},
        // Dot product: the cosine one step beside that of 0.005 degrees; the other groupings
        // one step on the other side.
        {{u"2.4", u"7.7", u"3.6"}, {u"2.4", u"7.7", u"3.6008440942"}, u"  0.00 Degree"},
        {{u"4.1", u"5.2", u"7.8"}, {u"4.1", u"5.2", u"7.8013797882"}, u"  0.01 Degree"},
        // Exactly 62.125 degrees, rounded up; acos(r) * (180 / pi) is one step below.
        {{u"1", u"0", u"0"}, {u"0.4675441542276053", u"0.883969718852175", u"0"}, u" 62.13 Degree"},
        // One step below 49.125 degrees; acos(r) * (180 / pi) and the full pi reach it.
        {{u"1", u"0", u"0"}, {u"0.6544109481085677", u"0.7561390817803597", u"0"}, u" 49.12 Degree"},
        // 170.00499999999386 degrees; the full pi gives 1.1e-11 more, past the tie.
        {{u"-8.1", u"4", u"-6.8"}, {u"4.8", u"-2.9", u"2.9630761777"}, u"170.00 Degree"},
    };
    for (const AngleCase& c : cases) ExpectAngle(c);
}
