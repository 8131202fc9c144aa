/*
 * Pins the double ParseCoordinate returns for a UTF-16 text, down to the last bit. Rows pass
 * through ExpectParsedBitForBit, which compares bit patterns obtained with BitsOf; FromBits
 * supplies expected values at the edges of the range, and Printable makes odd characters visible
 * in failure messages. The tables move from plain numbers and white space to exponents, overflow,
 * exact rounding, very long texts and stray code units. Throughout, reading stops at the first
 * character that cannot continue the number, and text without a number gives +0.0.
 */
#include "angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Comparing patterns separates -0.0 from +0.0, which == treats as equal, and would show a
// difference of a single last-place step.
std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Inverse of BitsOf. It names a double by its pattern, so an expected value at the edge of the
// range does not depend on how a decimal literal is converted.
double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Printable(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            // A code unit has at most four hex digits, so an escape takes seven bytes with its
            // terminator.
            char code[16];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

// The text is only a view. Literals live for the whole program, but a string built at run time
// must outlive the table that refers to it.
struct ParseCase {
    std::u16string_view text;
    double expected;
};

void ExpectParsedBitForBit(const ParseCase& c)
{
    const double actual = ParseCoordinate(c.text);
    // The message prints both values with the stream's default six digits, so two doubles that
    // differ only in their last bits can look the same there; the bit patterns still decide.
    EXPECT_EQ(BitsOf(actual), BitsOf(c.expected))
        << "text \"" << Printable(c.text) << "\": got " << actual << ", expected " << c.expected;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

// Columns: text, value bit for bit (so that -0.0 and +0.0 differ).
TEST(ParseCoordinate, ReadsTheLeadingDecimalNumber)
{
    // A comma, a second point or a later sign ends the number: "1,5" gives 1 and "1.2.3" gives
    // 1.2. "0x10" is no hex number; it reads the 0 and stops at the x. A digit on one side of the
    // point is enough, and "-0" keeps its sign.
    const ParseCase cases[] = {
        {u"200", 200.0},          {u"-300", -300.0},        {u"+7", 7.0},
        {u"12abc", 12.0},         {u"1,5", 1.0},            {u"1.2.3", 1.2},
        {u".5", 0.5},             {u"5.", 5.0},             {u"+.5", 0.5},
        {u"-.5", -0.5},           {u"1+2", 1.0},            {u"1-2", 1.0},
        {u"0.6", 0.6},            {u"0.1", 0.1},            {u"007", 7.0},
        {u"1 2", 1.0},            {u"3.25 mm", 3.25},       {u"0x10", 0.0},
        {u"1.5e", 1.5},           {u"0087.50", 87.5},       {u"-0", -0.0},
        {u"-0.000", -0.0},        {u"+0", 0.0},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, TextWithoutDigitsIsPositiveZero)
{
    // A minus sign without digits must not leave -0.0 behind: "-" and "-." both give +0.0. In
    // "+.e5" the 5 belongs to no number, because an exponent needs a digit before it. Words such
    // as "inf" and "nan", which strtod would accept, count as no number.
    const ParseCase cases[] = {
        {u"", 0.0},      {u"   ", 0.0},   {u"-", 0.0},    {u"+", 0.0},     {u".", 0.0},
        {u"-.", 0.0},    {u"+.e5", 0.0},  {u"- 5", 0.0},  {u"-x", 0.0},    {u"abc", 0.0},
        {u"inf", 0.0},   {u"-inf", 0.0},  {u"nan", 0.0},  {u"NaN", 0.0},   {u"infinity", 0.0},
        {u"e5", 0.0},    {u"--5", 0.0},   {u"+-5", 0.0},  {u",5", 0.0},
        // Full-width, Arabic-Indic and superscript digits are no digits.
        {u"\uFF11\uFF12", 0.0}, {u"\u0661", 0.0}, {u"\u00B2", 0.0},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, SkipsExactlyTheLeadingWhiteSpaceSet)
{
    const ParseCase cases[] = {
        {u" 5", 5.0},        {u"\t5", 5.0},       {u"\n5", 5.0},      {u"\v5", 5.0},
        {u"\f5", 5.0},       {u"\r5", 5.0},       {u"\u00A05", 5.0},  {u"\u16805", 5.0},
        {u"\u20005", 5.0},   {u"\u200A5", 5.0},   {u"\u20285", 5.0},  {u"\u20295", 5.0},
        {u"\u202F5", 5.0},   {u"\u205F5", 5.0},   {u"\u30005", 5.0},  {u" \t\u3000 -5", -5.0},
        // Not white space here: next line, zero width space, BOM, the control characters
        // around the set, and a sign followed by a space.
        {u"\u00855", 0.0},   {u"\u200B5", 0.0},   {u"\uFEFF5", 0.0},  {u"\u00085", 0.0},
        {u"\u000E5", 0.0},   {u"\u001F5", 0.0},   {u"\u180E5", 0.0},  {u"- 5", 0.0},
        {u"\u20015.5", 5.5},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, ReadsTheExponentOnlyWhenDigitsFollow)
{
    // Both e and d, in either case, start an exponent. If no digit follows the letter and its
    // optional sign, the number ends before the letter: "1e+" gives 1. The exponent takes no
    // fraction, so "1e2.5" is 100, and a zero stays zero with its sign however large the exponent.
    const ParseCase cases[] = {
        {u"1e2", 100.0},     {u"1E2", 100.0},    {u"1d2", 100.0},     {u"1D2", 100.0},
        {u"5e-3", 0.005},    {u"5e+3", 5000.0},  {u"1e", 1.0},        {u"1e+", 1.0},
        {u"1e-", 1.0},       {u"1ex", 1.0},      {u"1e 2", 1.0},      {u"1e+-2", 1.0},
        {u"2.5e1x", 25.0},   {u".5e1", 5.0},     {u"5.e1", 50.0},     {u"1e2e3", 100.0},
        {u"1e2.5", 100.0},   {u"1f2", 1.0},      {u"1E002", 100.0},   {u"7d-1", 0.7},
        {u"0e999999", 0.0},  {u"-0e-5", -0.0},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, OverflowAndUnderflowKeepTheSign)
{
    // The exponent 99999999999999999999 does not fit in 64 bits, yet must still give infinity or
    // zero rather than wrap round. The rows with hundreds of digits sit on a rounding boundary or
    // one digit beside it, so they fail if the digits are cut off early.
    const ParseCase cases[] = {
        {u"1e999", kInfinity},
        {u"-1e999", -kInfinity},
        {u"1e-999", 0.0},
        {u"-1e-999", -0.0},
        {u"1e99999999999999999999", kInfinity},
        {u"-1e99999999999999999999", -kInfinity},
        {u"1e-99999999999999999999", 0.0},
        {u"1e309", kInfinity},
        {u"1.7976931348623157e308", FromBits(0x7FEFFFFFFFFFFFFF)},
        // Halfway between the largest double and 2^1024 rounds up to infinity; just below
        // it stays the largest double.
        {u"1.7976931348623158e308", FromBits(0x7FEFFFFFFFFFFFFF)},
        {u"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792", kInfinity},
        {u"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791", FromBits(0x7FEFFFFFFFFFFFFF)},
        {u"2.2250738585072014e-308", FromBits(0x0010000000000000)},
        {u"2.2250738585072011e-308", FromBits(0x000FFFFFFFFFFFFF)},
        {u"4.9406564584124654e-324", FromBits(0x0000000000000001)},
        {u"-4.9406564584124654e-324", FromBits(0x8000000000000001)},
        // Half the smallest subnormal is a tie and rounds to even, zero; a hair more rounds up.
        {u"2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125e-324", 0.0},
        {u"2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001e-324", FromBits(0x0000000000000001)},
        {u"2.4703282292062328e-324", FromBits(0x0000000000000001)},
        {u"2.4703282292062327e-324", 0.0},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, RoundsLongDigitStringsExactly)
{
    // From 2^53 on, doubles are 2 apart. 9007199254740993 lies midway between ...992 and ...994
    // and goes to ...992, whose last bit is even; ...995 goes up to ...996 for the same reason. A
    // single 1 far behind the point breaks the tie, so digits beyond the precision of a double
    // still count.
    const ParseCase cases[] = {
        // 2^53 + 1 is halfway between two doubles: ties to even, any digit beyond tips it.
        {u"9007199254740993", FromBits(0x4340000000000000)},
        {u"9007199254740993.0000000000000000000000000001", FromBits(0x4340000000000001)},
        {u"9007199254740995", FromBits(0x4340000000000002)},
        {u"9007199254740992.99999999999999999999999", FromBits(0x4340000000000000)},
        {u"99999999999999999999", 1e20},
        {u"99999999999999999999999e-23", 1.0},
        {u"0.99999999999999999999999", 1.0},
        {u"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {u"1.00000000000000011102230246251565404236316680908203126", FromBits(0x3FF0000000000001)},
        {u"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {u"0.30000000000000004", FromBits(0x3FD3333333333334)},
        {u"3.14159265359", FromBits(0x400921FB54442EEA)},
        {u"123456789012345678901234567890", 1.2345678901234568e29},
        {u"0.000000000000000000000000000000000000000000000000001", 1e-51},
        {u"100000000000000000000000", 1e23},
        {u"1e23", 1e23},
        {u"8.98846567431158e307", 8.98846567431158e307},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}

TEST(ParseCoordinate, HugeTextsAreReadInFull)
{
    struct HugeCase {
        // Owns its text, unlike ParseCase: the strings are joined at run time, and a view of such
        // a temporary would dangle once the table is built.
        std::u16string text;
        double expected;
    };
    const std::u16string zeros(100000, u'0');
    // Digit count and exponent have to be weighed together. In the first row the 1 stands at
    // decimal place 100001, so the exponent 100005 leaves 10^4; in the third, 100000 zeros and
    // e-100000 cancel to 1. Either part alone would overflow or underflow.
    const HugeCase cases[] = {
        {u"0." + zeros + u"1e100005", 1e4},
        {zeros + u"42", 42.0},
        {u"1" + zeros + u"e-100000", 1.0},
        {u"1" + zeros, kInfinity},
        {u"0." + zeros + u"1", 0.0},
        {u"-0." + zeros + u"1", -0.0},
        {u"1" + zeros + u"e-99999999999999999999999", 0.0},
        {u"7" + std::u16string(5000, u'9'), kInfinity},
        {u"0." + std::u16string(5000, u'9'), 1.0},
        {u"1.5" + std::u16string(100000, u'x'), 1.5},
    };
    for (const HugeCase& c : cases) {
        const double actual = ParseCoordinate(c.text);
        // On failure only the length and the first twelve characters are printed, since the texts
        // run to 100000 characters and more.
        EXPECT_EQ(BitsOf(actual), BitsOf(c.expected))
            << "text of " << c.text.size() << " characters, starting \""
            << Printable(c.text.substr(0, 12)) << "\": got " << actual << ", expected " << c.expected;
    }
}

TEST(ParseCoordinate, StrayCodeUnitsEndTheNumber)
{
    // Joined from pieces because a string built from a plain literal pointer would end at the NUL.
    // The named variable also keeps the five characters alive for the view in the table.
    const std::u16string withNul = std::u16string(u"12") + u'\0' + u"34";
    // A NUL is an ordinary character that ends the number, so "12" is read and "34" is not.
    // Surrogates, alone or paired, are neither white space nor digits: in front of a digit they
    // leave no number, behind one they end it.
    const ParseCase cases[] = {
        {withNul, 12.0},
        {u"\xD800" u"5", 0.0},
        {u"5\xDC00" u"5", 5.0},
        {u"5\xFFFF", 5.0},
        {u"\xDBFF\xDFFF" u"1", 0.0},
    };
    for (const ParseCase& c : cases) ExpectParsedBitForBit(c);
}
