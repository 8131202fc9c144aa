#include "field_splitter.h"

namespace {

constexpr std::size_t kSeparatorCount = kFieldCount - 1;

std::optional<char> ChooseSeparator(const SeparatorCounts& counts)
{
    if (counts.tabs == kSeparatorCount) return '\t';
    if (counts.semicolons == kSeparatorCount) return ';';
    if (counts.commas == kSeparatorCount) return ',';
    return std::nullopt;
}

} // namespace

void SeparatorCounts::Add(std::string_view text)
{
    for (const char c : text) {
        tabs += c == '\t';
        semicolons += c == ';';
        commas += c == ',';
    }
}

std::optional<SplitLine> SplitFields(std::string_view line)
{
    // One pass: count every separator kind and keep where the first five of each stand.
    SeparatorCounts counts;
    std::array<std::size_t, kSeparatorCount> tabs{};
    std::array<std::size_t, kSeparatorCount> semicolons{};
    std::array<std::size_t, kSeparatorCount> commas{};
    for (std::size_t i = 0; i < line.size(); ++i) {
        switch (line[i]) {
        case '\t':
            if (counts.tabs < kSeparatorCount) tabs[counts.tabs] = i;
            ++counts.tabs;
            break;
        case ';':
            if (counts.semicolons < kSeparatorCount) semicolons[counts.semicolons] = i;
            ++counts.semicolons;
            break;
        case ',':
            if (counts.commas < kSeparatorCount) commas[counts.commas] = i;
            ++counts.commas;
            break;
        default:
            break;
        }
    }
    const std::optional<char> separator = ChooseSeparator(counts);
    if (!separator) return std::nullopt;

    const std::array<std::size_t, kSeparatorCount>& positions =
        *separator == '\t' ? tabs : *separator == ';' ? semicolons : commas;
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
