// The fields of one line of coordinates: six fields separated by tabs or by semicolons, or by
// commas when the line holds exactly five of them. A comma inside a field is then just text
// (a decimal comma, which ends the number there).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

inline constexpr std::size_t kFieldCount = 6;

struct SplitLine {
    char separator;
    std::array<std::string_view, kFieldCount> fields;
};

// How often each possible separator occurs in a text; can be added up piece by piece.
struct SeparatorCounts {
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    std::size_t commas = 0;

    void Add(std::string_view text);
};

// The line's separator is the first of tab, semicolon and comma that occurs exactly five
// times; nullopt when none does.
std::optional<SplitLine> SplitFields(std::string_view line);

// The separator for the columns added to a line that does not split into six fields: the
// most frequent of tab, semicolon and comma (in that order on a tie), tab when none occurs.
char LikelySeparator(const SeparatorCounts& counts);
