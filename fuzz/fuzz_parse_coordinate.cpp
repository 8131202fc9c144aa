// ParseCoordinate against an independent reading: this file's own scan of the number's
// prefix, handed as ASCII to strtod in the C locale, must give the same bits.
#include "angle.h"
#include "fuzz_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsSpace(char16_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char16_t c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The number's characters as strtod reads them ("d" exponents written "e"), or "" when the
// text has no number.
std::string SelectedPrefix(const std::u16string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::string prefix;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) prefix.push_back(static_cast<char>(text[i++]));
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) prefix.push_back(static_cast<char>(text[i]));
    if (i < text.size() && text[i] == '.') {
        prefix.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true) prefix.push_back(static_cast<char>(text[i]));
    }
    if (!digits) return "";
    if (i < text.size() && IsExponentLetter(text[i])) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(static_cast<char>(text[j++]));
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j) exponent.push_back(static_cast<char>(text[j]));
            prefix += exponent;
        }
    }
    return prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = FuzzText(data, size);
    const double actual = ParseCoordinate(text);
    const std::string prefix = SelectedPrefix(text);
    const double expected = prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
    if (std::memcmp(&actual, &expected, sizeof actual) != 0) {
        std::fprintf(stderr, "prefix \"%s\": ParseCoordinate %a, strtod %a\n", prefix.c_str(), actual, expected);
        std::abort();
    }
    return 0;
}
