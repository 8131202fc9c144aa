// The rows of korvath-angle --pcf as CSV: a header, then one line for each elbow record, in
// the columns below, comma-separated, LF-ended, a field quoted as RFC 4180 has it when it
// holds a comma, a double quote, CR or LF ("" for a quote inside).
#pragma once

#include "bytes.h"
#include "elbow_figures.h"
#include "pcf_reader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pcf {

inline constexpr std::string_view kCsvHeader =
    "file,pipeline,line,component,skey,bore,angle,file-angle,agreement,radius,class,elbows,heel,"
    "centre,throat,take-out,reason\n";

// `text` as UTF-8: as it is when it is well-formed UTF-8 already, else read as Latin-1 (each
// byte the code point of its value; the writers of these files use one or the other).
void AppendUtf8(std::string_view text, std::string& out);

// `text` as a CSV field, in UTF-8 as AppendUtf8 makes it, quoted where needed.
void AppendCsvField(std::string_view text, std::string& out);

// Whether the eight bytes of `word` are all plain: ASCII without a comma, a quote, CR or LF.
// A byte equals c when the word XOR c has a zero byte there (the has-zero-byte test, exact
// about whether any byte is zero).
inline bool IsPlainWord(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = kOnes * 0x80;
    const auto hasZeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    return ((word & kHighs) | hasZeroByte(word ^ (kOnes * ',')) | hasZeroByte(word ^ (kOnes * '"')) |
            hasZeroByte(word ^ (kOnes * '\r')) | hasZeroByte(word ^ (kOnes * '\n'))) == 0;
}

// IsPlainField of a text that is not empty.
inline bool IsPlainText(std::string_view text)
{
#if !defined(__wasm__)
    constexpr std::size_t kStep = sizeof(std::uint64_t);
    if (text.size() >= kStep) {
        std::uint64_t word;
        for (std::size_t at = 0; at + kStep < text.size(); at += kStep) {
            std::memcpy(&word, text.data() + at, kStep);
            if (!IsPlainWord(word)) return false;
        }
        std::memcpy(&word, text.data() + text.size() - kStep, kStep);
        return IsPlainWord(word);
    }
    if (text.size() >= sizeof(std::uint32_t)) return IsPlainWord(FirstAndLastFour(text));
#endif
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == ',' || c == '"' || c == '\r' || c == '\n') return false;
    }
    return true;
}

// Whether AppendCsvField writes `text` as it is: plain ASCII without a comma, a quote, CR
// or LF. Most fields are, and many are empty, which needs no call. Eight bytes at a time,
// the last eight overlapping the ones before (a short one in two overlapping fours); byte by
// byte in the page's WebAssembly, where the module's size counts for more.
inline bool IsPlainField(std::string_view text) { return text.empty() || IsPlainText(text); }

// The digits of `value` in decimal: from its bits, a guess at most one short (1233 / 4096
// is just below log10 2), then one comparison.
inline std::size_t DecimalLength(std::uint64_t value)
{
    static constexpr std::uint64_t kLeastOfLength[] = {0,
                                                       10,
                                                       100,
                                                       1'000,
                                                       10'000,
                                                       100'000,
                                                       1'000'000,
                                                       10'000'000,
                                                       100'000'000,
                                                       1'000'000'000,
                                                       10'000'000'000,
                                                       100'000'000'000,
                                                       1'000'000'000'000,
                                                       10'000'000'000'000,
                                                       100'000'000'000'000,
                                                       1'000'000'000'000'000,
                                                       10'000'000'000'000'000,
                                                       100'000'000'000'000'000,
                                                       1'000'000'000'000'000'000,
                                                       10'000'000'000'000'000'000u};
    const auto bits = static_cast<std::size_t>(64 - __builtin_clzll(value | 1));
    const std::size_t guess = bits * 1233 >> 12;
    return value >= kLeastOfLength[guess] ? guess + 1 : guess;
}

// The eight decimal digits of `value` (below 10^8) as ASCII, leading zeros included, the first
// in the low byte: its two halves of four digits, each split into two pairs, each pair into
// two digits, the lanes of a 64-bit word at once (a division by 100 or 10 of a small number as
// a multiplication and a shift).
inline std::uint64_t EightDigitsAscii(std::uint32_t value)
{
    const std::uint64_t halves = value / 10'000 | std::uint64_t{value % 10'000} << 32;
    const std::uint64_t highPairs = (halves * 10'486 >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t pairs = highPairs | (halves - 100 * highPairs) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F'000F'000F'000F;
    return (tens | (pairs - 10 * tens) << 8) + 0x3030'3030'3030'3030;
}

// The `length` digits of `value`, its DecimalLength, written into the bytes before `end`: below
// 10^8 (most values) eight digits at once, which may also write over the 8 - length bytes from
// `end` on (the caller writes them after); else two at a time.
inline void WriteDecimal(std::uint64_t value, std::size_t length, char* end)
{
#if !defined(__wasm__)
    if (value < 100'000'000) {
        std::uint64_t digits = EightDigitsAscii(static_cast<std::uint32_t>(value)) >> (8 * (8 - length));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        digits = __builtin_bswap64(digits);
#endif
        std::memcpy(end - length, &digits, sizeof digits);
        return;
    }
#endif
    static constexpr char kPairs[] = "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
                                     "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    // Most values fit in 32 bits, whose divisions by 100 take fewer steps.
    for (; length >= 2 && value > UINT32_MAX; length -= 2, value /= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (value % 100), 2);
    }
    auto low = static_cast<std::uint32_t>(value);
    for (; length >= 2; length -= 2, low /= 100) {
        end -= 2;
        std::memcpy(end, kPairs + std::size_t{2} * (low % 100), 2);
    }
    if (length != 0) *--end = static_cast<char>('0' + low % 10);
}

// The row of one elbow record of the file named `fileName` (UTF-8, as the user gave it).
void AppendCsvRow(std::string_view fileName, const ElbowRecord& record, const ElbowFigures& figures,
                  std::string& out);

}  // namespace pcf
