#include "field_splitter.h"

#include <cstdint>

namespace {

constexpr std::size_t kSeparatorCount = kFieldCount - 1;

// The line is examined eight bytes at a time, as one 64-bit word: a line of coordinates has a
// separator every few bytes, and testing byte by byte spends most of its time on branches
// that no predictor can guess.
constexpr std::size_t kWordBytes = 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Up to eight bytes of `text` from `at`, byte i in bits 8i to 8i+7; zero bytes past its end,
// which match no separator.
std::uint64_t LoadWord(std::string_view text, std::size_t at)
{
    const char* bytes = text.data() + at;
    std::uint64_t word = 0;
    if (text.size() - at >= kWordBytes) {
        // A fixed count: the compiler makes this one load.
        for (std::size_t i = 0; i < kWordBytes; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        }
        return word;
    }
    for (std::size_t i = 0; i < text.size() - at; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return word;
}

// The high bit of every byte of `word` that equals `c`. Each byte is tested on its own: no
// carry crosses into the next byte.
std::uint64_t BytesEqualTo(std::uint64_t word, char c)
{
    const std::uint64_t difference = word ^ (kEveryByte * static_cast<unsigned char>(c));
    return ~(((difference & kLowSevenBits) + kLowSevenBits) | difference) & kHighBits;
}

// How many bytes BytesEqualTo marked: one 1 per marked byte, summed into the top byte.
std::size_t CountMarkedBytes(std::uint64_t marks)
{
    return static_cast<std::size_t>(((marks >> 7) * kEveryByte) >> 56);
}

std::optional<char> ChooseSeparator(const SeparatorCounts& counts)
{
    if (counts.tabs == kSeparatorCount) return '\t';
    if (counts.semicolons == kSeparatorCount) return ';';
    if (counts.commas == kSeparatorCount) return ',';
    return std::nullopt;
}

// Where the five separators of a line stand.
std::array<std::size_t, kSeparatorCount> SeparatorPositions(std::string_view line, char separator)
{
    std::array<std::size_t, kSeparatorCount> positions{};
    std::size_t found = 0;
    for (std::size_t at = 0; at < line.size() && found < kSeparatorCount; at += kWordBytes) {
        std::uint64_t matches = BytesEqualTo(LoadWord(line, at), separator);
        while (matches != 0 && found < kSeparatorCount) {
            positions[found++] = at + static_cast<std::size_t>(__builtin_ctzll(matches)) / 8;
            matches &= matches - 1;
        }
    }
    return positions;
}

} // namespace

void SeparatorCounts::Add(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += kWordBytes) {
        const std::uint64_t word = LoadWord(text, at);
        tabs += CountMarkedBytes(BytesEqualTo(word, '\t'));
        semicolons += CountMarkedBytes(BytesEqualTo(word, ';'));
        commas += CountMarkedBytes(BytesEqualTo(word, ','));
    }
}

std::optional<SplitLine> SplitFields(std::string_view line)
{
    SeparatorCounts counts;
    counts.Add(line);
    const std::optional<char> separator = ChooseSeparator(counts);
    if (!separator) return std::nullopt;

    const std::array<std::size_t, kSeparatorCount> positions = SeparatorPositions(line, *separator);
    SplitLine split{*separator, {}};
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < kSeparatorCount; ++i) {
        split.fields[i] = line.substr(fieldStart, positions[i] - fieldStart);
        fieldStart = positions[i] + 1;
    }
    split.fields[kSeparatorCount] = line.substr(fieldStart);
    return split;
}

char LikelySeparator(const SeparatorCounts& counts)
{
    if (counts.tabs >= counts.semicolons && counts.tabs >= counts.commas) return '\t';
    if (counts.semicolons >= counts.commas) return ';';
    return ',';
}
