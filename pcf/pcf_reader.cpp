#include "pcf_reader.h"

#include "bytes.h"
#include "short_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the processor has AVX2 (checked as the program starts), the lines of skipped records
// are passed thirty-two bytes a step instead of sixteen, and a PIPE's END-POINT lines are read
// from the marks of their bytes; on x86-64 Linux (MinGW-w64 does not align the stack for AVX).
// KORVATH_PCF_SSE2_ONLY keeps the SSE2 steps, for their tests.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__linux__) && !defined(KORVATH_PCF_SSE2_ONLY)
#define KORVATH_PCF_AVX2 1
#include <immintrin.h>
#endif

namespace pcf {
namespace {

using RecordKind = Reader::RecordKind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks between words: space, tab, NUL and the other control characters of white space.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\v' || c == '\f'; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The word with its first byte in the low bits, as a little-endian machine loads it.
std::uint64_t LittleEndian(std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap64(word);
#else
    return word;
#endif
}

constexpr std::uint64_t kOnes = 0x0101010101010101;

// The eight bytes at `at`, the first in the low bits.
std::uint64_t Load8(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return LittleEndian(word);
}

#if defined(__SSE2__)
// The four bytes at `at`, the first in the low bits.
std::uint32_t Load4(const char* at)
{
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap32(word);
#else
    return word;
#endif
}

// Up to eight bytes of `text` from `at`, the first in the low bits, zeros past its end.
std::uint64_t UpToEightBytes(std::string_view text, std::size_t at)
{
    const std::size_t left = text.size() - at;
    if (left >= sizeof(std::uint64_t)) return Load8(text.data() + at);
    if (text.size() >= sizeof(std::uint64_t)) return Load8(text.data() + text.size() - 8) >> (8 * (8 - left));
    if (left >= sizeof(std::uint32_t)) return Load4(text.data() + at) | std::uint64_t{Load4(text.data() + at + left - 4)} << (8 * (left - 4));
    std::uint64_t word = 0;
    for (std::size_t i = left; i-- > 0;) word = word << 8 | static_cast<unsigned char>(text[at + i]);
    return word;
}
#endif

[[gnu::always_inline]] inline std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
#if defined(__SSE2__)
    // Eight spaces at a time; the first other byte is looked at alone.
    for (; at + sizeof(std::uint64_t) <= text.size(); ++at) {
        const std::uint64_t notSpaces = Load8(text.data() + at) ^ (kOnes * ' ');
        if (notSpaces == 0) {
            at += sizeof(std::uint64_t) - 1;
            continue;
        }
        at += static_cast<std::size_t>(__builtin_ctzll(notSpaces)) / 8;
        if (!IsBlank(text[at])) return at;
    }
#endif
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Bit 7 of each byte of `word` below 0x21 (every blank is), exact for the lowest: the
// has-less-than test's false marks lie only above a true one.
std::uint64_t BytesBelow0x21(std::uint64_t word) { return (word - kOnes * 0x21) & ~word & (kOnes * 0x80); }

// The end of the word at `at`: its first byte that `ends` (blanks and line ends are all below
// 0x21), or the end of the text. Eight bytes at a time.
template <typename Ends>
[[gnu::always_inline]] inline std::size_t WordEndAt(std::string_view text, std::size_t at, Ends ends)
{
#if defined(__SSE2__)
    // The zeros past the text's end mark it.
    while (at < text.size()) {
        const std::uint64_t below = BytesBelow0x21(UpToEightBytes(text, at));
        if (below == 0) {
            at += sizeof(std::uint64_t);
            continue;
        }
        at += static_cast<std::size_t>(__builtin_ctzll(below)) / 8;
        if (at == text.size() || ends(text[at])) return at;
        ++at;
    }
    return text.size();
#else
    while (at + sizeof(std::uint64_t) <= text.size()) {
        const std::uint64_t below = BytesBelow0x21(Load8(text.data() + at));
        if (below == 0) {
            at += sizeof(std::uint64_t);
            continue;
        }
        at += static_cast<std::size_t>(__builtin_ctzll(below)) / 8;
        if (ends(text[at])) return at;
        ++at;
    }
    while (at < text.size() && !ends(text[at])) ++at;
    return at;
#endif
}

// The end of the word at `at`: its first blank, or the end of the text.
[[gnu::always_inline]] inline std::size_t WordEnd(std::string_view text, std::size_t at)
{
    return WordEndAt(text, at, IsBlank);
}

std::string_view TrimmedEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

// Whether a word that starts with `first` may be one of the attributes an elbow keeps.
bool MayBeElbowAttribute(char first)
{
    switch (first) {
    case 'E': case 'e': case 'C': case 'c': case 'A': case 'a': case 'S': case 's': case '<':
        return true;
    default:
        return false;
    }
}

// Whether a word that starts with `first` may be one of the attributes a PIPE keeps when only
// pipes are asked for: END-POINT, SKEY.
bool MayBePipeAttribute(char first)
{
    switch (first) {
    case 'E': case 'e': case 'S': case 's': case '<':
        return true;
    default:
        return false;
    }
}

// What follows a keyword, without the blanks around it.
std::string_view ValueOf(std::string_view rest) { return TrimmedEnd(rest.substr(SkipBlanks(rest, 0))); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the bytes at `word` are those at `keyword` (upper-case letters, digits and
// hyphens) in any case, a Chunk's size of them: where the keyword has a letter, the word's
// byte may differ in the case bit (0x20) alone. Adding 0x3F to a keyword byte sets its high
// bit for letters only, and carries into no other byte.
template <typename Chunk>
bool SameInAnyCase(const char* word, const char* keyword)
{
    constexpr Chunk kChunkOnes = static_cast<Chunk>(kOnes);
    Chunk w;
    Chunk k;
    std::memcpy(&w, word, sizeof w);
    std::memcpy(&k, keyword, sizeof k);
    const Chunk caseBits = static_cast<Chunk>(((k + kChunkOnes * 0x3F) & (kChunkOnes * 0x80)) >> 2);
    return (w | caseBits) == (k | caseBits);
}

// `word` equals the upper-case `keyword` (letters, digits and hyphens), in any case. Eight
// or four bytes at a time, the last step overlapping the one before.
bool IsKeyword(std::string_view word, std::string_view keyword)
{
    const std::size_t size = word.size();
    if (size != keyword.size()) return false;
    if (size >= sizeof(std::uint64_t)) {
        constexpr std::size_t kStep = sizeof(std::uint64_t);
        for (std::size_t at = 0; at + kStep < size; at += kStep) {
            if (!SameInAnyCase<std::uint64_t>(word.data() + at, keyword.data() + at)) return false;
        }
        return SameInAnyCase<std::uint64_t>(word.data() + size - kStep, keyword.data() + size - kStep);
    }
    if (size >= sizeof(std::uint32_t)) {
        constexpr std::size_t kStep = sizeof(std::uint32_t);
        return SameInAnyCase<std::uint32_t>(word.data(), keyword.data()) &&
               SameInAnyCase<std::uint32_t>(word.data() + size - kStep, keyword.data() + size - kStep);
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (AsciiUpper(word[i]) != keyword[i]) return false;
    }
    return true;
}

constexpr std::string_view kEndPoint = "END-POINT";
constexpr std::string_view kSkey = "SKEY";

// Whether `text` opens with END-POINT, in any case, and a blank: the attribute most lines of a
// PIPE hold, known without a look for where its word ends.
[[gnu::always_inline]] inline bool OpensWithEndPoint(std::string_view text)
{
    constexpr std::size_t kStep = sizeof(std::uint64_t);
    static_assert(kEndPoint.size() == kStep + 1, "eight bytes and a ninth");
    return text.size() > kEndPoint.size() && SameInAnyCase<std::uint64_t>(text.data(), kEndPoint.data()) &&
           AsciiUpper(text[kStep]) == kEndPoint[kStep] && IsBlank(text[kEndPoint.size()]);
}

// Whether `text` opens with SKEY, in any case, and a blank: a PIPE's other kept attribute.
[[gnu::always_inline]] inline bool OpensWithSkey(std::string_view text)
{
    return text.size() > kSkey.size() && SameInAnyCase<std::uint32_t>(text.data(), kSkey.data()) &&
           IsBlank(text[kSkey.size()]);
}

// The page's WebAssembly module reads every END-POINT as text: there its size on the wire counts
// for more than a copy of each.
#if defined(__wasm__)
constexpr bool kScansPoints = false;
#else
constexpr bool kScansPoints = true;
#endif

// The coordinate from `at` in `text` (past blanks) when it is of the short form, with a blank
// after it: where it ends; npos otherwise. Blanks as a text field has them (NULs too).
[[gnu::always_inline]] inline std::size_t ScanCoordinate(std::string_view text, std::size_t at, double& coordinate)
{
    at = SkipBlanks(text, at);
    if (text.size() - at < kShortDecimalRoom) return std::string_view::npos;
    const char* const end = ScanShortDecimal(text.data() + at, coordinate, IsBlank);
    return end == nullptr ? std::string_view::npos : static_cast<std::size_t>(end - text.data());
}

// The three coordinates of `point` from `at` in `text`, as ScanCoordinate reads each: where
// the third ends; npos otherwise. Written out three times rather than looped, so that no
// register is spent on the coordinate a step writes.
[[gnu::always_inline]] inline std::size_t ScanCoordinates(std::string_view text, std::size_t at, ScannedPoint& point)
{
    at = ScanCoordinate(text, at, point.coordinates[0]);
    if (at != std::string_view::npos) at = ScanCoordinate(text, at, point.coordinates[1]);
    if (at != std::string_view::npos) at = ScanCoordinate(text, at, point.coordinates[2]);
    return at;
}

#if defined(KORVATH_PCF_AVX2)
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);

// For a short decimal with `whole` digits before its point and `fraction` after it (1 to 7
// each), the byte shuffle that moves its digits to the end of sixteen bytes without the point,
// zeros before them (an index with its high bit set).
struct DigitShuffles {
    alignas(16) std::uint8_t lanes[8][8][16];
};

constexpr DigitShuffles MakeDigitShuffles()
{
    DigitShuffles shuffles{};
    for (std::size_t whole = 0; whole < 8; ++whole) {
        for (std::size_t fraction = 0; fraction < 8; ++fraction) {
            const std::size_t first = 16 - whole - fraction;
            for (std::size_t lane = 0; lane < 16; ++lane) {
                const std::size_t digit = lane - first;
                shuffles.lanes[whole][fraction][lane] =
                    lane < first ? 0x80 : static_cast<std::uint8_t>(digit < whole ? digit : digit + 1);
            }
        }
    }
    return shuffles;
}

constexpr DigitShuffles kDigitShuffles = MakeDigitShuffles();

// The value of a short decimal with `wholeRun` digits from `digits` (after its sign), a point
// and `fractionRun` digits (1 to 7 each): its digits shuffled into place and summed in pairs,
// fours and eights, then divided once by the power of ten below them.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline double ShortDecimalValue(const char* digits,
                                                                                       unsigned wholeRun,
                                                                                       unsigned fractionRun,
                                                                                       bool negative)
{
    const __m128i digitValues = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits)), _mm_set1_epi8('0'));
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kDigitShuffles.lanes[wholeRun][fractionRun]));
    const __m128i inPlace = _mm_shuffle_epi8(digitValues, shuffle);
    // Each sum weighs the first of two by 10, 100 or 10000 and the second by 1.
    const __m128i pairs = _mm_maddubs_epi16(inPlace, _mm_set1_epi16(0x010A));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x0001'0064));
    const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours), _mm_set1_epi32(0x0001'2710));
    const std::uint64_t firstEight = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
    const std::uint64_t lastEight = static_cast<std::uint32_t>(_mm_extract_epi32(eights, 1));
    const std::uint64_t sum = firstEight * 100'000'000 + lastEight;
    return WithSign(static_cast<double>(static_cast<std::int64_t>(sum)) / kExactPowersOfTen[fractionRun], negative);
}

// The marks of the sixty-four bytes at `at`, bit i for byte i: its spaces, its bytes up to a
// space (every blank and line end), and its ASCII digits.
struct LineMarks {
    std::uint64_t spaces;
    std::uint64_t controls;
    std::uint64_t digits;
};

// Bit i set when byte i of 64 is marked: the first 32 bytes' marks in `low`, the rest in `high`.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline std::uint64_t Marks64(__m256i low, __m256i high)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline LineMarks MarksOf(const char* at)
{
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const __m256i lowValues = _mm256_sub_epi8(low, zero);
    const __m256i highValues = _mm256_sub_epi8(high, zero);
    return {Marks64(_mm256_cmpeq_epi8(low, space), _mm256_cmpeq_epi8(high, space)),
            Marks64(_mm256_cmpeq_epi8(_mm256_min_epu8(low, space), low),
                    _mm256_cmpeq_epi8(_mm256_min_epu8(high, space), high)),
            Marks64(_mm256_cmpeq_epi8(_mm256_min_epu8(lowValues, nine), lowValues),
                    _mm256_cmpeq_epi8(_mm256_min_epu8(highValues, nine), highValues))};
}

// The coordinate of the short form whose word runs from `first` to `last` (both included) in
// `text`, whose bytes that are no digit `nonDigits` marks: false for a word of any other form.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline bool ReadMarkedCoordinate(const char* text,
                                                                                        std::uint64_t nonDigits,
                                                                                        unsigned first, unsigned last,
                                                                                        double& coordinate)
{
    const bool negative = text[first] == '-';
    first += negative ? 1 : 0;
    const std::uint64_t word = (~std::uint64_t{0} << first) & (~std::uint64_t{0} >> (63 - last));
    const std::uint64_t point = nonDigits & word;
    if (point == 0 || (point & (point - 1)) != 0) return false;
    const auto at = static_cast<unsigned>(__builtin_ctzll(point));
    const unsigned wholeRun = at - first;
    const unsigned fractionRun = last - at;
    if (text[at] != '.' || wholeRun - 1 > 6 || fractionRun - 1 > 6) return false;
    coordinate = ShortDecimalValue(text + first, wholeRun, fractionRun, negative);
    return true;
}

// The bytes ScanMarkedPointLine reads from a line's first word: sixty-four, and a short
// decimal's load from the last of them.
constexpr std::size_t kMarkedLineRoom = 64 + kShortDecimalRoom;

// ScanPointLine of the most common END-POINT line, from the marks of its bytes: one whose text
// after the keyword (at `at` in `bytes`) holds, after blanks, four words with spaces between
// them (three coordinates of the short form and the bore) and its line end, all within
// sixty-four bytes. npos for any other line, or one with fewer than kMarkedLineRoom bytes from
// its first word on; ScanPointLine's steps then read it, to the same point.
__attribute__((target("avx2"))) std::size_t ScanMarkedPointLine(std::string_view bytes, std::size_t at,
                                                                ScannedPoint& point)
{
    at = SkipBlanks(bytes, at);
    if (bytes.size() - at < kMarkedLineRoom) return std::string_view::npos;
    const char* const text = bytes.data() + at;
    const LineMarks marks = MarksOf(text);
    // The line ends at its first byte up to a space that is no space, within the sixty-four.
    const std::uint64_t otherControls = marks.controls & ~marks.spaces;
    if (otherControls == 0) return std::string_view::npos;
    const auto end = static_cast<unsigned>(__builtin_ctzll(otherControls));
    if (!IsLineEnd(text[end])) return std::string_view::npos;
    const std::uint64_t words = ~marks.spaces & ((std::uint64_t{1} << end) - 1);
    // The first and last bytes of each word, the words' bits taken off one by one: four words.
    const std::uint64_t firsts0 = words & ~(words << 1);
    const std::uint64_t lasts0 = words & ~(words >> 1);
    const std::uint64_t firsts1 = firsts0 & (firsts0 - 1);
    const std::uint64_t lasts1 = lasts0 & (lasts0 - 1);
    const std::uint64_t firsts2 = firsts1 & (firsts1 - 1);
    const std::uint64_t lasts2 = lasts1 & (lasts1 - 1);
    const std::uint64_t firsts3 = firsts2 & (firsts2 - 1);
    const std::uint64_t lasts3 = lasts2 & (lasts2 - 1);
    if (firsts3 == 0 || (firsts3 & (firsts3 - 1)) != 0) return std::string_view::npos;
    const auto first = [](std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); };
    const std::uint64_t nonDigits = ~marks.digits;
    if (!ReadMarkedCoordinate(text, nonDigits, first(firsts0), first(lasts0), point.coordinates[0]) ||
        !ReadMarkedCoordinate(text, nonDigits, first(firsts1), first(lasts1), point.coordinates[1]) ||
        !ReadMarkedCoordinate(text, nonDigits, first(firsts2), first(lasts2), point.coordinates[2])) {
        return std::string_view::npos;
    }
    const unsigned bore = first(firsts3);
    AssignBytes(std::string_view(text + bore, first(lasts3) + 1 - bore), point.next);
    return at + end;
}

#endif

// The point written in `rest` (an END-POINT's line after its keyword) when its coordinates
// are of the short form (ScanCoordinates), with the word after them; false otherwise.
bool ScanPoint(std::string_view rest, ScannedPoint& point)
{
    std::size_t at = ScanCoordinates(rest, 0, point);
    if (at == std::string_view::npos) return false;
    at = SkipBlanks(rest, at);
    AssignBytes(std::string_view(rest.data() + at, WordEnd(rest, at) - at), point.next);
    return true;
}

// ScanPoint of an END-POINT line whose text after the keyword starts at `at` in `bytes`, which
// run on past the line: where the line ends (its CR or LF), when nothing but blanks follow the
// word after the coordinates; npos for any other line, or one that runs past `bytes` (with
// `point` to be read again). Reading on past the line's end needs no look for it first.
std::size_t ScanPointLine(std::string_view bytes, std::size_t at, ScannedPoint& point)
{
#if defined(KORVATH_PCF_AVX2)
    if (kHasAvx2) {
        const std::size_t markedEnd = ScanMarkedPointLine(bytes, at, point);
        if (markedEnd != std::string_view::npos) return markedEnd;
    }
#endif
    at = ScanCoordinates(bytes, at, point);
    if (at == std::string_view::npos) return at;
    const std::size_t word = SkipBlanks(bytes, at);
    const std::size_t wordEnd = WordEndAt(bytes, word, [](char c) { return IsBlank(c) || IsLineEnd(c); });
    const std::size_t end = SkipBlanks(bytes, wordEnd);
    if (end == bytes.size() || !IsLineEnd(bytes[end])) return std::string_view::npos;
    AssignBytes(std::string_view(bytes.data() + word, wordEnd - word), point.next);
    return end;
}

// `<SKEY>` is SKEY.
std::string_view WithoutBrackets(std::string_view word)
{
    if (word.size() > 2 && word.front() == '<' && word.back() == '>') return word.substr(1, word.size() - 2);
    return word;
}

// The text as a field: NULs become spaces.
void AssignText(std::string& field, std::string_view text)
{
    field.assign(text.data(), text.size());
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) std::replace(field.begin(), field.end(), '\0', ' ');
}

// The record keywords of the PCF format: header records, components and the drawing's
// own records (messages, end connections, flow arrows), by length, then alphabetically. Any
// case; in column 1.
struct RecordKeyword {
    std::string_view name;
    RecordKind kind;
};

constexpr RecordKeyword kRecordKeywords[] = {
    {"CAP", RecordKind::Other},
    {"TEE", RecordKind::Other},
    {"BEND", RecordKind::Elbow},
    {"BOLT", RecordKind::Other},
    {"OLET", RecordKind::Other},
    {"PIPE", RecordKind::Other},
    {"TRAP", RecordKind::Other},
    {"WELD", RecordKind::Other},
    {"CROSS", RecordKind::Other},
    {"ELBOW", RecordKind::Elbow},
    {"UNION", RecordKind::Other},
    {"VALVE", RecordKind::Other},
    {"FILTER", RecordKind::Other},
    {"FLANGE", RecordKind::Other},
    {"GASKET", RecordKind::Other},
    {"ADAPTER", RecordKind::Other},
    {"LATERAL", RecordKind::Other},
    {"MESSAGE", RecordKind::Other},
    {"SUPPORT", RecordKind::Other},
    {"COUPLING", RecordKind::Other},
    {"TEE-STUB", RecordKind::Other},
    {"BEND-TEED", RecordKind::Elbow},
    {"DIMENSION", RecordKind::Other},
    {"MATERIALS", RecordKind::Other},
    {"ELBOW-TEED", RecordKind::Elbow},
    {"FLOW-ARROW", RecordKind::Other},
    {"INSTRUMENT", RecordKind::Other},
    {"PIPE-FIXED", RecordKind::Other},
    {"TEE-SET-ON", RecordKind::Other},
    {"UNITS-BORE", RecordKind::UnitsBore},
    {"VALVE-3WAY", RecordKind::Other},
    {"VALVE-4WAY", RecordKind::Other},
    {"VALVE-ANGLE", RecordKind::Other},
    {"CROSS-SET-ON", RecordKind::Other},
    {"FLANGE-BLIND", RecordKind::Other},
    {"ISOGEN-FILES", RecordKind::Other},
    {"UNITS-WEIGHT", RecordKind::Other},
    {"UNITS-CO-ORDS", RecordKind::UnitsCoordinates},
    {"LOCATION-POINT", RecordKind::Other},
    {"MESSAGE-CIRCLE", RecordKind::Other},
    {"MESSAGE-SQUARE", RecordKind::Other},
    {"MISC-COMPONENT", RecordKind::Other},
    {"UNITS-BOLT-DIA", RecordKind::Other},
    {"VALVE-MULTIWAY", RecordKind::Other},
    {"INSTRUMENT-3WAY", RecordKind::Other},
    {"INSTRUMENT-4WAY", RecordKind::Other},
    {"INSTRUMENT-DIAL", RecordKind::Other},
    {"ISO-SPLIT-POINT", RecordKind::Other},
    {"Y-PIECE-FITTING", RecordKind::Other},
    {"INSTRUMENT-ANGLE", RecordKind::Other},
    {"MESSAGE-TRIANGLE", RecordKind::Other},
    {"PIPE-BLOCK-FIXED", RecordKind::Other},
    {"SPOOL-IDENTIFIER", RecordKind::Other},
    {"END-POSITION-NULL", RecordKind::Other},
    {"END-POSITION-OPEN", RecordKind::Other},
    {"REDUCER-ECCENTRIC", RecordKind::Other},
    {"UNITS-BOLT-LENGTH", RecordKind::Other},
    {"PIPELINE-REFERENCE", RecordKind::PipelineReference},
    {"REDUCER-CONCENTRIC", RecordKind::Other},
    {"END-CONNECTION-NULL", RecordKind::Other},
    {"END-POSITION-CLOSED", RecordKind::Other},
    {"INSTRUMENT-MULTIWAY", RecordKind::Other},
    {"PIPE-BLOCK-VARIABLE", RecordKind::Other},
    {"REFERENCE-DIMENSION", RecordKind::Other},
    {"UNITS-WEIGHT-LENGTH", RecordKind::Other},
    {"END-POSITION-FLANGED", RecordKind::Other},
    {"END-CONNECTION-PIPELINE", RecordKind::Other},
    {"END-CONNECTION-EQUIPMENT", RecordKind::Other},
    {"FLANGE-REDUCING-ECCENTRIC", RecordKind::Other},
    {"FLANGE-REDUCING-CONCENTRIC", RecordKind::Other},
};

constexpr std::size_t kLongestRecordKeyword = std::end(kRecordKeywords)[-1].name.size();

constexpr bool ByLength(const RecordKeyword* first, const RecordKeyword* last)
{
    for (const RecordKeyword* k = first; k != last; ++k) {
        if (k->name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") != std::string_view::npos) return false;
        if (k + 1 != last && k->name.size() > (k + 1)->name.size()) return false;
    }
    return true;
}
static_assert(ByLength(std::begin(kRecordKeywords), std::end(kRecordKeywords)),
              "keep the keywords by length; letters, digits and hyphens");

#if defined(__SSE2__)
// The record keywords hashed to slots of their own in a table of 256. A word's key is its
// first eight bytes and its last eight, each with the case bit (0x20) of every byte cleared,
// and its length; the multiplier, found by trial, sends the keywords' keys to distinct slots.
// A word that hashes to a keyword's slot is then compared with it.
constexpr std::uint64_t kCaseBitsCleared = kOnes * 0xDF;
constexpr std::uint64_t kKeywordSpread = 0x2BFBFB7344D2E773;
constexpr std::size_t kKeywordSlots = 256;

constexpr std::size_t KeywordSlot(std::uint64_t firstEight, std::uint64_t lastEight, std::size_t length)
{
    const std::uint64_t key = (firstEight & kCaseBitsCleared) ^ ((lastEight & kCaseBitsCleared) >> 1) ^ length;
    return static_cast<std::size_t>((key * kKeywordSpread) >> 56);
}

// Up to eight bytes of a keyword from `at`, as UpToEightBytes gives them.
constexpr std::uint64_t KeywordBytes(std::string_view keyword, std::size_t at)
{
    std::uint64_t word = 0;
    for (std::size_t i = std::min(keyword.size() - at, std::size_t{8}); i-- > 0;) {
        word = word << 8 | static_cast<unsigned char>(keyword[at + i]);
    }
    return word;
}

constexpr std::size_t KeywordSlot(std::string_view keyword)
{
    const std::uint64_t last = keyword.size() > 8 ? KeywordBytes(keyword, keyword.size() - 8) : 0;
    return KeywordSlot(KeywordBytes(keyword, 0), last, keyword.size());
}

// Slot by slot, one more than the index of its keyword in kRecordKeywords; 0 for none.
struct KeywordTable {
    std::uint8_t at[kKeywordSlots] = {};
    bool distinct = true;
};

constexpr KeywordTable MakeKeywordTable()
{
    KeywordTable table;
    for (std::size_t k = 0; k < std::size(kRecordKeywords); ++k) {
        std::uint8_t& slot = table.at[KeywordSlot(kRecordKeywords[k].name)];
        if (slot != 0) table.distinct = false;
        slot = static_cast<std::uint8_t>(k + 1);
    }
    return table;
}

constexpr KeywordTable kKeywordTable = MakeKeywordTable();
static_assert(kKeywordTable.distinct, "every record keyword needs a slot of its own: try other multipliers");
static_assert(std::size(kRecordKeywords) < UINT8_MAX, "slots hold bytes");

// The record keyword that `word` is, in any case; null when it is none.
const RecordKeyword* FindRecordKeyword(std::string_view word)
{
    if (word.size() > kLongestRecordKeyword) return nullptr;
    const std::uint64_t last = word.size() > 8 ? Load8(word.data() + word.size() - 8) : 0;
    const std::size_t slot = kKeywordTable.at[KeywordSlot(UpToEightBytes(word, 0), last, word.size())];
    if (slot == 0 || !IsKeyword(word, kRecordKeywords[slot - 1].name)) return nullptr;
    return &kRecordKeywords[slot - 1];
}
#else
// Where the keywords of each length start in kRecordKeywords; one more for the end.
struct KeywordStarts {
    std::uint8_t at[kLongestRecordKeyword + 2] = {};
};
static_assert(std::size(kRecordKeywords) <= UINT8_MAX, "keyword starts are bytes");

constexpr KeywordStarts MakeKeywordStarts()
{
    KeywordStarts starts;
    std::size_t k = 0;
    for (std::size_t length = 0; length <= kLongestRecordKeyword + 1; ++length) {
        while (k < std::size(kRecordKeywords) && kRecordKeywords[k].name.size() < length) ++k;
        starts.at[length] = static_cast<std::uint8_t>(k);
    }
    return starts;
}

constexpr KeywordStarts kKeywordStarts = MakeKeywordStarts();

// The record keyword that `word` is, in any case; null when it is none. Only keywords of its
// length are compared.
const RecordKeyword* FindRecordKeyword(std::string_view word)
{
    if (word.size() > kLongestRecordKeyword) return nullptr;
    const RecordKeyword* const last = kRecordKeywords + kKeywordStarts.at[word.size() + 1];
    for (const RecordKeyword* k = kRecordKeywords + kKeywordStarts.at[word.size()]; k != last; ++k) {
        if (IsKeyword(word, k->name)) return k;
    }
    return nullptr;
}
#endif

// MM or INCH (also INCHES, INCH-FRACTION); anything else leaves the units as they were.
Units UnitsFrom(std::string_view value, Units current)
{
    const std::string_view word = value.substr(0, WordEnd(value, 0));
    if (IsKeyword(word, "MM")) return Units::Mm;
    if (word.size() >= 4 && IsKeyword(word.substr(0, 4), "INCH")) return Units::Inch;
    return current;
}

#if defined(__SSE2__)
// Bit i set when byte i of the sixteen at `at` is LF or CR.
unsigned LineEndMarks(const char* at)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
    return static_cast<unsigned>(_mm_movemask_epi8(marks));
}

// The first LF or CR at `from` or after; npos when there is neither. Sixteen bytes first
// (a record's keyword line is short), then thirty-two a step (most lines are shorter than
// 64), then sixteen.
[[gnu::always_inline]] inline std::size_t LineEnd(std::string_view bytes, std::size_t from)
{
    constexpr std::size_t kStep = 16;
    std::size_t at = from;
    if (at + kStep <= bytes.size()) {
        const unsigned marks = LineEndMarks(bytes.data() + at);
        if (marks != 0) return at + static_cast<std::size_t>(__builtin_ctz(marks));
        at += kStep;
    }
    for (; at + 2 * kStep <= bytes.size(); at += 2 * kStep) {
        const unsigned marks = LineEndMarks(bytes.data() + at) | (LineEndMarks(bytes.data() + at + kStep) << kStep);
        if (marks != 0) return at + static_cast<std::size_t>(__builtin_ctz(marks));
    }
    for (; at + kStep <= bytes.size(); at += kStep) {
        const unsigned marks = LineEndMarks(bytes.data() + at);
        if (marks != 0) return at + static_cast<std::size_t>(__builtin_ctz(marks));
    }
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '\n' || bytes[at] == '\r') return at;
    }
    return std::string_view::npos;
}

#else
// The first LF or CR at `from` or after; npos when there is neither. Eight bytes at a time:
// a word holds one of them when some byte XOR it is zero (the classic has-zero-byte test,
// whose false marks lie only above a true one); its bytes are then looked at one by one.
std::size_t LineEnd(std::string_view bytes, std::size_t from)
{
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
    std::size_t at = from;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (hasZeroByte(word ^ (kOnes * '\n')) | hasZeroByte(word ^ (kOnes * '\r'))) break;
    }
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '\n' || bytes[at] == '\r') return at;
    }
    return std::string_view::npos;
}
#endif

#if defined(__SSE2__)
// Lines passed quickly while a record is skipped: those that are empty or open with a blank,
// whose end is found within a whole block of sixty-four bytes that has a byte after it. The
// block's line ends are its LFs and the CRs that no LF follows, so that each line is one
// step. Without SSE2 (the page's WebAssembly, where the module's size counts for more) such
// lines go one by one.
constexpr std::size_t kScanBlock = 64;

// Bit i set when byte i of the sixty-four at `at` is `c`.
std::uint64_t BlockMarks(const char* at, char c)
{
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t marks = 0;
    for (std::size_t i = 0; i < kScanBlock / 16; ++i) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
        marks |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted)))} << (16 * i);
    }
    return marks;
}

// Whether a skipped record's line that starts at `at` is passed: one that is empty or opens
// with a blank.
struct BlankLedLine {
    bool operator()(std::string_view bytes, std::size_t at) const { return IsBlank(bytes[at]) || IsLineEnd(bytes[at]); }
};

// Whether a line of a PIPE, when only pipes are asked for, that starts at `at` is passed: one
// that is empty, all blanks, or opens with blanks and a word that is no attribute a pipe keeps
// (as TakeLine finds). False too when its first word lies beyond the end of `bytes`.
struct UnkeptPipeLine {
    bool operator()(std::string_view bytes, std::size_t at) const
    {
        if (IsLineEnd(bytes[at])) return true;
        if (!IsBlank(bytes[at])) return false;
        at = SkipBlanks(bytes, at + 1);
        return at < bytes.size() && (IsLineEnd(bytes[at]) || !MayBePipeAttribute(bytes[at]));
    }
};

// The lines that end in the block at `block`, whose LFs and CRs are marked: false, with
// `lineStart` at it, when a line that `passes` does not pass starts after one of them; true
// when all are passed. Counts the lines passed in `passed`. A line ends at an LF, or at a CR
// that no LF follows (so that each line is one step).
template <typename Passes>
[[gnu::always_inline]] inline bool PassLinesOfBlock(std::string_view bytes, std::size_t block, std::uint64_t lineFeeds,
                                                    std::uint64_t carriageReturns, Passes passes,
                                                    std::size_t& lineStart, std::uint64_t& passed)
{
    const std::uint64_t lfAfter = (lineFeeds >> 1) | (std::uint64_t{bytes[block + kScanBlock] == '\n'} << 63);
    for (std::uint64_t ends = lineFeeds | (carriageReturns & ~lfAfter); ends != 0; ends &= ends - 1) {
        lineStart = block + static_cast<std::size_t>(__builtin_ctzll(ends)) + 1;
        ++passed;
        if (!passes(bytes, lineStart)) return false;
    }
    return true;
}

// From `at`, where a line that `passes` passes starts, past every such line: where the first
// line that does not pass starts, or, near the end of `bytes`, the start of a line not yet
// passed. Adds the lines passed to `lines`.
template <typename Passes>
std::size_t PassLinesSse2(std::string_view bytes, std::size_t at, Passes passes, std::uint64_t& lines)
{
    std::size_t lineStart = at;
    std::uint64_t passed = 0;
    for (std::size_t block = at; bytes.size() - block > kScanBlock; block += kScanBlock) {
        const char* const data = bytes.data() + block;
        if (!PassLinesOfBlock(bytes, block, BlockMarks(data, '\n'), BlockMarks(data, '\r'), passes, lineStart, passed)) {
            break;
        }
    }
    lines += passed;
    return lineStart;
}

#if defined(KORVATH_PCF_AVX2)
// Bit i set when byte i of the sixty-four at `at` is `c`, thirty-two bytes a step.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline std::uint64_t BlockMarksAvx2(const char* at, char c)
{
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    return Marks64(_mm256_cmpeq_epi8(low, wanted), _mm256_cmpeq_epi8(high, wanted));
}

// PassLinesSse2 with BlockMarksAvx2.
template <typename Passes>
__attribute__((target("avx2"))) std::size_t PassLinesAvx2(std::string_view bytes, std::size_t at, Passes passes,
                                                          std::uint64_t& lines)
{
    std::size_t lineStart = at;
    std::uint64_t passed = 0;
    for (std::size_t block = at; bytes.size() - block > kScanBlock; block += kScanBlock) {
        const char* const data = bytes.data() + block;
        if (!PassLinesOfBlock(bytes, block, BlockMarksAvx2(data, '\n'), BlockMarksAvx2(data, '\r'), passes,
                              lineStart, passed)) {
            break;
        }
    }
    lines += passed;
    return lineStart;
}
#endif

// PassLinesSse2 or PassLinesAvx2 from a line that `passes` passes; `at` for any other.
template <typename Passes>
std::size_t PassLines(std::string_view bytes, std::size_t at, Passes passes, std::uint64_t& lines)
{
    if (!passes(bytes, at)) return at;
#if defined(KORVATH_PCF_AVX2)
    if (kHasAvx2) return PassLinesAvx2(bytes, at, passes, lines);
#endif
    return PassLinesSse2(bytes, at, passes, lines);
}
#endif

}  // namespace

Reader::Reader(ElbowSink& sink, bool components) : Reader(sink, ReadOptions{components, false, false}) {}

Reader::Reader(ElbowSink& sink, const ReadOptions& options) : sink_(sink), options_(options) {}

void Reader::Push(std::string_view bytes)
{
    if (crEnded_ && !bytes.empty()) {
        crEnded_ = false;
        if (bytes.front() == '\n') bytes.remove_prefix(1);
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
#if defined(__SSE2__)
        if (!partialOpen_ && !KeepsAttributes()) {
            if (!attributeSeen_) SeeIndentedAttribute(bytes.substr(at));
            if (attributeSeen_) at = PassLines(bytes, at, BlankLedLine(), line_);
        } else if (!partialOpen_ && ReadsPipesOnly()) {
            if (attributeSeen_) at = PassLines(bytes, at, UnkeptPipeLine(), line_);
            // A record's own line (most lines here) is no END-POINT: no call for it.
            const bool indented = at < bytes.size() && IsBlank(bytes[at]);
            const std::size_t next = indented ? TakeKeptPipeLines(bytes, at) : at;
            if (next != at) {
                at = next;
                continue;
            }
        }
#endif
        const std::size_t end = LineEnd(bytes, at);
        const std::size_t kept = kLongestLine - partial_.size();
        if (end == std::string_view::npos) {
            const std::size_t rest = bytes.size() - at;
            partial_.append(bytes.data() + at, rest < kept ? rest : kept);
            partialOpen_ = true;
            return;
        }
        const std::size_t length = end - at;
        if (partialOpen_) {
            partial_.append(bytes.data() + at, length < kept ? length : kept);
            TakeLine(partial_);
            partial_.clear();
            partialOpen_ = false;
        } else if (length != 0 && IsBlank(bytes[at]) && SkipsAttributes()) {
            ++line_;  // an attribute of a record that is skipped, as TakeLine would find
        } else {
            TakeLine(bytes.substr(at, length < kLongestLine ? length : kLongestLine));
        }
        at = AfterLineEnd(bytes, end);
    }
}

std::size_t Reader::AfterLineEnd(std::string_view bytes, std::size_t end)
{
    const std::size_t after = end + 1;
    if (bytes[end] != '\r') return after;
    if (after == bytes.size()) {
        crEnded_ = true;
        return after;
    }
    return bytes[after] == '\n' ? after + 1 : after;
}

std::size_t Reader::TakeKeptPipeLines(std::string_view bytes, std::size_t at)
{
    while (at < bytes.size() && IsBlank(bytes[at])) {
        const std::size_t start = SkipBlanks(bytes, at + 1);
        const bool endPoint = OpensWithEndPoint(bytes.substr(start));
        if (!endPoint && !OpensWithSkey(bytes.substr(start))) break;
        const std::size_t restStart = start + (endPoint ? kEndPoint.size() : kSkey.size());
        const std::size_t count = component_.endPointCount;
        std::size_t end = endPoint && count < 2 && kScansPoints
                              ? ScanPointLine(bytes, restStart, component_.scannedEndPoints[count])
                              : std::string_view::npos;
        const bool scanned = end != std::string_view::npos;
        if (!scanned) end = LineEnd(bytes, restStart);
        if (end == std::string_view::npos || end - at > kLongestLine) break;
        ++line_;
        if (!attributeSeen_) attributesIndented_ = true;
        attributeSeen_ = true;
        const std::string_view rest(bytes.data() + restStart, end - restStart);
        if (scanned) {
            ScannedEndPoint();
        } else if (endPoint) {
            ComponentEndPoint(rest);
        } else if (component_.skey.empty()) {
            AssignText(component_.skey, ValueOf(rest));
        }
        at = AfterLineEnd(bytes, end);
    }
    return at;
}

void Reader::SeeIndentedAttribute(std::string_view line)
{
    if (!IsBlank(line.front())) return;
    const std::size_t word = SkipBlanks(line.substr(0, kLongestLine), 0);
    if (word == line.size() || word == kLongestLine || IsLineEnd(line[word])) return;
    attributeSeen_ = true;
    attributesIndented_ = true;
}

void Reader::Finish()
{
    if (partialOpen_) {
        TakeLine(partial_);
        partial_.clear();
        partialOpen_ = false;
    }
    EndRecord();
    crEnded_ = false;
}

void Reader::TakeLine(std::string_view line)
{
    if (++line_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    const bool indented = !line.empty() && IsBlank(line.front());
    // Most lines are attributes of records that are skipped.
    if (indented && SkipsAttributes()) return;
#if defined(__SSE2__)
    // A line that opens with no blank has its word at once, without a step of SkipBlanks.
    const std::size_t start = indented ? SkipBlanks(line, 1) : 0;
#else
    const std::size_t start = SkipBlanks(line, 0);
#endif
    if (start == line.size()) return;
    if (indented && !KeepsAttributes()) {
        if (!attributeSeen_) attributesIndented_ = true;
        attributeSeen_ = true;
        return;
    }
    // An elbow's indented attribute other than END-POINT, CENTRE-POINT, ANGLE and SKEY (and
    // ITEM-CODE and MATERIAL-IDENTIFIER when materials are asked for).
    if (indented && attributeSeen_ && record_ == RecordKind::Elbow && !options_.materials &&
        !MayBeElbowAttribute(line[start])) {
        return;
    }
    if (indented && ReadsPipesOnly()) {
        if (attributeSeen_ && !MayBePipeAttribute(line[start])) return;
        if (OpensWithEndPoint(line.substr(start))) {
            if (!attributeSeen_) attributesIndented_ = true;
            attributeSeen_ = true;
            ComponentEndPoint(line.substr(start + kEndPoint.size()));
            return;
        }
    }
    const std::size_t wordEnd = WordEnd(line, start);
    const std::string_view keyword = WithoutBrackets(line.substr(start, wordEnd - start));
    const std::string_view rest = line.substr(wordEnd);

    if (!indented) {
        if (const RecordKeyword* record = FindRecordKeyword(keyword)) {
            StartRecord(record->kind, record->name, rest);
            return;
        }
        if (attributesIndented_) {
            StartRecord(RecordKind::Other, {}, rest);
            return;
        }
    }
    if (!attributeSeen_) attributesIndented_ = indented;
    attributeSeen_ = true;
    if (record_ == RecordKind::Elbow) {
        ElbowAttribute(keyword, rest);
    } else if (record_ == RecordKind::Component) {
        ComponentAttribute(keyword, rest);
    } else if (record_ == RecordKind::Materials) {
        MaterialsAttribute(keyword, rest);
    }
}

Reader::RecordKind Reader::KindRead(RecordKind kind, std::string_view component) const
{
    if (kind != RecordKind::Other) return kind;
    if (options_.materials && component == "MATERIALS") return RecordKind::Materials;
    if (options_.components || options_.materials || (options_.pipes && component == "PIPE")) {
        return RecordKind::Component;
    }
    return kind;
}

void Reader::StartRecord(RecordKind kind, std::string_view component, std::string_view rest)
{
    EndRecord();
    kind = KindRead(kind, component);
    record_ = kind;
    attributeSeen_ = false;
    attributesIndented_ = false;
    switch (kind) {
    case RecordKind::Elbow:
        elbow_.line = line_;
        elbow_.component = component;
        elbow_.pipeline = pipeline_;
        elbow_.skey.clear();
        elbow_.coordinateUnits = coordinateUnits_;
        elbow_.boreUnits = boreUnits_;
        elbow_.endPointCount = 0;
        for (Attribute& point : elbow_.endPoints) point.line = 0;
        elbow_.centrePoint.line = 0;
        elbow_.angle.line = 0;
        elbow_.itemCode.clear();
        elbow_.materialIdentifier.clear();
        break;
    case RecordKind::Component:
        component_.line = line_;
        component_.component = component;
        component_.coordinateUnits = coordinateUnits_;
        component_.boreUnits = boreUnits_;
        component_.skey.clear();
        component_.itemCode.clear();
        component_.materialIdentifier.clear();
        component_.endPointCount = 0;
        for (Attribute& point : component_.endPoints) point.line = 0;
        for (ScannedPoint& point : component_.scannedEndPoints) point.scanned = false;
        component_.centrePoint.line = 0;
        component_.branchPoint.line = 0;
        break;
    case RecordKind::Materials:
        material_ = MaterialRecord{};
        break;
    case RecordKind::PipelineReference:
        AssignText(pipeline_, ValueOf(rest));
        break;
    case RecordKind::UnitsCoordinates:
        coordinateUnits_ = UnitsFrom(ValueOf(rest), coordinateUnits_);
        break;
    case RecordKind::UnitsBore:
        boreUnits_ = UnitsFrom(ValueOf(rest), boreUnits_);
        break;
    case RecordKind::None:
    case RecordKind::Other:
        break;
    }
}

void Reader::ElbowAttribute(std::string_view keyword, std::string_view rest)
{
    Attribute* target = nullptr;
    if (IsKeyword(keyword, "END-POINT")) {
        if (elbow_.endPointCount < 2) target = &elbow_.endPoints[elbow_.endPointCount];
        ++elbow_.endPointCount;
    } else if (IsKeyword(keyword, "CENTRE-POINT") || IsKeyword(keyword, "CENTER-POINT")) {
        if (elbow_.centrePoint.line == 0) target = &elbow_.centrePoint;
    } else if (IsKeyword(keyword, "ANGLE")) {
        if (elbow_.angle.line == 0) target = &elbow_.angle;
    } else if (IsKeyword(keyword, "SKEY")) {
        if (elbow_.skey.empty()) AssignText(elbow_.skey, ValueOf(rest));
    } else if (options_.materials && IsKeyword(keyword, "ITEM-CODE")) {
        if (elbow_.itemCode.empty()) AssignText(elbow_.itemCode, ValueOf(rest));
    } else if (options_.materials && IsKeyword(keyword, "MATERIAL-IDENTIFIER")) {
        if (elbow_.materialIdentifier.empty()) AssignText(elbow_.materialIdentifier, ValueOf(rest));
    }
    if (target) {
        target->line = line_;
        AssignText(target->text, ValueOf(rest));
    }
}

void Reader::ScannedEndPoint()
{
    const std::size_t count = component_.endPointCount++;
    component_.endPoints[count].line = line_;
    component_.endPoints[count].text.clear();
    component_.scannedEndPoints[count].scanned = true;
}

void Reader::ComponentEndPoint(std::string_view rest)
{
    const std::size_t count = component_.endPointCount;
    if (count < 2 && kScansPoints && ReadsPipesOnly() && ScanPoint(rest, component_.scannedEndPoints[count])) {
        ScannedEndPoint();
        return;
    }
    if (count < 2) {
        component_.endPoints[count].line = line_;
        component_.scannedEndPoints[count].scanned = false;
        AssignText(component_.endPoints[count].text, ValueOf(rest));
    }
    ++component_.endPointCount;
}

void Reader::ComponentAttribute(std::string_view keyword, std::string_view rest)
{
    Attribute* target = nullptr;
    // A PIPE's attributes, the most read, first.
    if (IsKeyword(keyword, kEndPoint)) {
        ComponentEndPoint(rest);
    } else if (IsKeyword(keyword, "SKEY")) {
        if (component_.skey.empty()) AssignText(component_.skey, ValueOf(rest));
    } else if (IsKeyword(keyword, "CENTRE-POINT") || IsKeyword(keyword, "CENTER-POINT")) {
        if (component_.centrePoint.line == 0) target = &component_.centrePoint;
    } else if (IsKeyword(keyword, "BRANCH1-POINT")) {
        if (component_.branchPoint.line == 0) target = &component_.branchPoint;
    } else if (ReadsPipesOnly()) {
        return;
    } else if (IsKeyword(keyword, "ITEM-CODE")) {
        if (component_.itemCode.empty()) AssignText(component_.itemCode, ValueOf(rest));
    } else if (IsKeyword(keyword, "MATERIAL-IDENTIFIER")) {
        if (component_.materialIdentifier.empty()) AssignText(component_.materialIdentifier, ValueOf(rest));
    }
    if (target) {
        target->line = line_;
        AssignText(target->text, ValueOf(rest));
    }
}

void Reader::MaterialsAttribute(std::string_view keyword, std::string_view rest)
{
    if (IsKeyword(keyword, "MATERIAL-IDENTIFIER")) {
        EndMaterial();
        material_.line = line_;
        AssignText(material_.materialIdentifier, ValueOf(rest));
    } else if (IsKeyword(keyword, "ITEM-CODE")) {
        if (!material_.itemCode.empty()) EndMaterial();
        if (material_.line == 0) material_.line = line_;
        AssignText(material_.itemCode, ValueOf(rest));
    } else if (IsKeyword(keyword, "DESCRIPTION")) {
        if (material_.line != 0 && material_.description.empty()) AssignText(material_.description, ValueOf(rest));
    }
}

void Reader::EndMaterial()
{
    if (material_.line != 0) sink_.OnMaterial(material_);
    material_.line = 0;
    material_.materialIdentifier.clear();
    material_.itemCode.clear();
    material_.description.clear();
}

void Reader::EndRecord()
{
    if (record_ == RecordKind::Elbow) sink_.OnElbow(elbow_);
    const bool hasPoints =
        component_.endPointCount > 0 || component_.centrePoint.line != 0 || component_.branchPoint.line != 0;
    const bool hasMaterial = !component_.itemCode.empty() || !component_.materialIdentifier.empty();
    const bool pipe = options_.pipes && component_.component == "PIPE";
    if (record_ == RecordKind::Component && (hasPoints || pipe || (options_.materials && hasMaterial))) {
        component_.pipeline = pipeline_;
        sink_.OnComponent(component_);
    }
    if (record_ == RecordKind::Materials) EndMaterial();
    record_ = RecordKind::None;
}

}  // namespace pcf
