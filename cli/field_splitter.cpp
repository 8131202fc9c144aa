#include "field_splitter.h"

#include "byte_blocks.h"

namespace {

constexpr std::size_t kSeparatorCount = kFieldCount - 1;

// The number of set bits in each 16-bit lane of `lanes`, left in that lane.
std::uint64_t CountBitsPerLane(std::uint64_t lanes)
{
    lanes -= (lanes >> 1) & 0x5555555555555555;
    lanes = (lanes & 0x3333333333333333) + ((lanes >> 2) & 0x3333333333333333);
    lanes = (lanes + (lanes >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return (lanes + (lanes >> 8)) & 0x00FF00FF00FF00FF;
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
    for (std::size_t at = 0; at < line.size() && found < kSeparatorCount; at += kBlockBytes) {
        std::uint64_t matches = BytesEqualTo(LoadBlock(line, at), separator);
        while (matches != 0 && found < kSeparatorCount) {
            positions[found++] = at + static_cast<std::size_t>(__builtin_ctzll(matches));
            matches &= matches - 1;
        }
    }
    return positions;
}

} // namespace

void SeparatorCounts::Add(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); at += kBlockBytes) {
        const Block block = LoadBlock(text, at);
        // The three counts at once: one 16-bit lane for each separator.
        const std::uint64_t counts = CountBitsPerLane(BytesEqualTo(block, '\t') |
                                                      BytesEqualTo(block, ';') << 16 |
                                                      BytesEqualTo(block, ',') << 32);
        tabs += static_cast<std::size_t>(counts & 0xFFFF);
        semicolons += static_cast<std::size_t>((counts >> 16) & 0xFFFF);
        commas += static_cast<std::size_t>(counts >> 32);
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
