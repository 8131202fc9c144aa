#include "input_generator.h"

#include <iterator>

namespace soak {
namespace {

// How often each kind of text turns up, per box typed into.
constexpr double kLongShare = 0.0008;
constexpr double kUnicodeShare = 0.05;
constexpr double kEmptyShare = 0.03;
// How often a whole vector is made shorter than 1 (a refusal, unless the other one is too).
constexpr double kShortVectorShare = 0.025;
constexpr double kTypedResultShare = 0.1;
// Longer than any text but the long ones.
constexpr size_t kLongestOrdinary = 64;

// Combining marks that Wine 8's text layout (in gdi32) faults on: the Lao vowel signs below
// (U+0EB8, U+0EB9) after any character, and most Hebrew points and Arabic vowel marks
// (U+05B0-U+05B8, U+05BF, U+FB1E, U+0615, U+064B-U+0655, U+0670 and others) when they sit
// on no right-to-left letter and a right-to-left letter or digit comes later in the text,
// e.g. U+05B0 U+FD32 or U+05B0 U+0660. The edit control stores a text before laying it
// out, and the fault ends the handling of the message without ending the program, so the
// box keeps that text and ignores later WM_SETTEXTs (laying out the old text faults again
// before it is replaced), whoever sends them: a press would seem to leave the result box
// alone. These marks are moved off to letters of other blocks.
struct MovedRange {
    wchar_t first;
    wchar_t last;
    wchar_t newFirst;
};
constexpr MovedRange kMovedRanges[] = {
    {0x0E80, 0x0EFF, 0x0E00},  // Lao to Thai
    {0x05B0, 0x05C7, 0x0530},  // Hebrew points to Armenian
    {0xFB1E, 0xFB1E, 0x0548},  // Hebrew point varika to Armenian
    {0x0610, 0x061A, 0x0510},  // Arabic signs above to Cyrillic
    {0x064B, 0x065F, 0x054B},  // Arabic vowel marks to Armenian
    {0x0670, 0x0670, 0x0570},  // Arabic superscript alef to Armenian
};

wchar_t OutsideWineLayoutFaults(wchar_t c)
{
    for (const MovedRange& range : kMovedRanges) {
        if (c >= range.first && c <= range.last) return static_cast<wchar_t>(range.newFirst + (c - range.first));
    }
    return c;
}

}  // namespace

InputGenerator::InputGenerator(std::uint64_t seed, size_t longestText)
    : random_(seed), longestText_(longestText)
{
}

SoakCase InputGenerator::Next()
{
    SoakCase next;
    const size_t changed = Between(1, 6);
    for (size_t i = 0; i < changed; ++i) next.coordinates[Between(0, 5)] = Coordinate();
    for (size_t i = 0; i < 6; ++i) {
        if (holdsLongText_[i] && !next.coordinates[i]) next.coordinates[i] = OrdinaryNumber();
    }
    if (Chance(kShortVectorShare)) {
        const size_t first = Chance(0.5) ? 0 : 3;
        for (size_t i = first; i < first + 3; ++i) next.coordinates[i] = ShortComponent();
    }
    for (size_t i = 0; i < 6; ++i) {
        if (next.coordinates[i]) holdsLongText_[i] = next.coordinates[i]->size() > kLongestOrdinary;
    }
    if (Chance(kTypedResultShare)) next.typedResult = Chance(0.5) ? OrdinaryNumber() : RandomUnicode(Between(1, 30));
    return next;
}

std::wstring InputGenerator::Coordinate()
{
    if (Chance(kLongShare)) return LongText();
    if (Chance(kUnicodeShare)) return RandomUnicode(Between(1, 40));
    if (Chance(kEmptyShare)) return L"";
    return OrdinaryNumber();
}

// Integers, decimals, exponents with e, E or d, signs, leading blanks and trailing letters.
std::wstring InputGenerator::OrdinaryNumber()
{
    const std::wstring whole = std::to_wstring(static_cast<int>(Between(0, 2000)) - 1000);
    const std::wstring fraction = std::to_wstring(Between(0, 99999));
    const std::wstring exponent = std::to_wstring(Between(0, 12));
    switch (Between(0, 9)) {
    case 0: return whole;
    case 1: return whole + L"." + fraction;
    case 2: return L"-" + fraction + L"." + fraction;
    case 3: return L" " + whole + L"e" + exponent;
    case 4: return L"+" + fraction + L"." + fraction + L"E-" + exponent;
    case 5: return whole + L"d" + exponent;
    case 6: return whole + L"." + fraction + L"abc";
    case 7: return L"\t" + whole;
    case 8: return whole + L".";
    default: return L"." + fraction;
    }
}

// Components of a vector shorter than 1: each counts for less than 1/sqrt(3).
std::wstring InputGenerator::ShortComponent()
{
    const wchar_t* const forms[] = {L"0", L"", L"abc", L"-", L"0.5", L"-0.57", L"5e-1", L"."};
    return forms[Between(0, std::size(forms) - 1)];
}

// Up to the controls' limit: a long run of digits (a number read to its last digit), or
// random characters.
std::wstring InputGenerator::LongText()
{
    const size_t length = Chance(0.5) ? longestText_ : Between(longestText_ / 2, longestText_);
    if (Chance(0.3)) return RandomUnicode(length);
    std::wstring digits = Chance(0.5) ? L"0." : L"-";
    while (digits.size() < length) digits.push_back(static_cast<wchar_t>(L'0' + Between(0, 9)));
    return digits;
}

std::wstring InputGenerator::RandomUnicode(size_t length)
{
    std::wstring text;
    while (text.size() < length) AppendCodePoint(text);
    if (text.size() > length) text.pop_back();  // a pair cut in half leaves a lone surrogate
    return text;
}

// Digits and signs (so that some texts read as numbers), Hangul, any character of the
// Basic Multilingual Plane but NUL, lone surrogates of both halves, and pairs for the
// planes beyond.
void InputGenerator::AppendCodePoint(std::wstring& text)
{
    switch (Between(0, 5)) {
    case 0: text.push_back(L"0123456789+-.eE "[Between(0, 15)]); break;
    case 1: text.push_back(static_cast<wchar_t>(Between(0xAC00, 0xD7A3))); break;
    case 2: text.push_back(OutsideWineLayoutFaults(static_cast<wchar_t>(Between(1, 0xD7FF)))); break;
    case 3: text.push_back(OutsideWineLayoutFaults(static_cast<wchar_t>(Between(0xE000, 0xFFFF)))); break;
    case 4: text.push_back(static_cast<wchar_t>(Between(0xD800, 0xDFFF))); break;
    default: {
        const size_t point = Between(0x10000, 0x10FFFF) - 0x10000;
        text.push_back(static_cast<wchar_t>(0xD800 + (point >> 10)));
        text.push_back(static_cast<wchar_t>(0xDC00 + (point & 0x3FF)));
    }
    }
}

bool InputGenerator::Chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

size_t InputGenerator::Between(size_t low, size_t high)
{
    return std::uniform_int_distribution<size_t>(low, high)(random_);
}

}  // namespace soak
