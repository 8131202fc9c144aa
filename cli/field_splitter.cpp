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
    SeparatorCounts counts;
    counts.Add(line);
    const std::optional<char> separator = ChooseSeparator(counts);
    if (!separator) return std::nullopt;

    SplitLine split{*separator, {}};
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < kSeparatorCount; ++i) {
        const std::size_t separatorAt = line.find(*separator, fieldStart);
        split.fields[i] = line.substr(fieldStart, separatorAt - fieldStart);
        fieldStart = separatorAt + 1;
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
