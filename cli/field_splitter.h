// The fields of one line of coordinates: six fields separated by tabs or by semicolons, or by
// commas when the line holds exactly five of them. A comma inside a field is then just text
// (a decimal comma, which ends the number there). A line that holds none of the three is
// split at runs of spaces, leading and trailing ones ignored.
//
// Fields may be quoted as RFC 4180 has it: a field whose first character after any spaces is
// a double quote runs to the matching closing quote, separators included, and "" inside it
// stands for one quote. Separators inside quotes are not counted when the separator is
// chosen. A quoted field that is still open at the end of the line makes the line malformed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kFieldCount = 6;

// NotSixFields: not the fields asked for, six or, for SplitAllFields, at least so many.
enum class SplitStatus { Split, NotSixFields, UnclosedQuote };

// The separator of a line split at runs of spaces.
inline constexpr char kBlankRuns = ' ';

struct SplitLine {
    SplitStatus status;
    bool quoted;                                       // some field may be quoted (FieldText)
    char separator;                                    // when split; kBlankRuns for runs of spaces
    std::array<std::string_view, kFieldCount> fields;  // when split: as they stand in the line,
                                                       // quotes included
};

// How often each possible separator and the double quote occur in a text; can be added up
// piece by piece.
struct SeparatorCounts {
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    std::size_t commas = 0;
    std::size_t quotes = 0;

    void Add(std::string_view text);
    // Adds the marks of one block: 16-bit lanes for tab, semicolon, comma and quote.
    void AddMarks(std::uint64_t laneMarks);
};

// The line's separator is the first of tab, semicolon and comma that occurs exactly five
// times outside quoted fields; runs of spaces when the line holds none of the three and
// splits into six fields at them. Without such a separator the line did not split:
// UnclosedQuote when, for some separator, a quoted field runs past the end of the line.
SplitLine SplitFields(std::string_view line);

// A line split into however many fields it has, for lines with more than the coordinates.
struct FieldList {
    SplitStatus status;
    bool quoted;     // some field may be quoted (FieldText)
    char separator;  // when split; kBlankRuns for runs of spaces
};

// Splits `line` into all its fields, as they stand in the line, into `fields`. The separator
// is the first of tab, semicolon and comma that gives at least `leastFields` fields outside
// quotes, or runs of spaces when the line holds none of the three. When no separator gives
// so many, `fields` holds the fields at the separator CountingSeparator names.
FieldList SplitAllFields(std::string_view line, std::size_t leastFields, std::vector<std::string_view>& fields);

// How many fields `line` has at `separator` (kBlankRuns: at runs of spaces), outside quotes;
// for telling a line of seven fields from one of five.
std::size_t CountFields(std::string_view line, char separator);

// The separator at which a line that did not split is counted: kBlankRuns when it holds no
// tab, semicolon or comma, else LikelySeparator.
char CountingSeparator(const SeparatorCounts& counts);

// True when `line` holds nothing but tabs, semicolons, commas and the white space that a
// coordinate may hold: an empty row of a spreadsheet.
bool HoldsOnlySeparatorsAndBlanks(std::string_view line);

// The text of a field as SplitFields gives it: a quoted field's text between its quotes, ""
// read as one quote, and whatever follows the closing quote; other fields as they are. A
// quoted field's text is appended to `scratch`, which must have the capacity for it, so
// that texts returned before stay valid.
std::string_view FieldText(std::string_view field, std::string& scratch);

// The separator for the columns added to a line that does not split into six fields: the
// most frequent of tab, semicolon and comma (in that order on a tie), tab when none occurs.
char LikelySeparator(const SeparatorCounts& counts);
