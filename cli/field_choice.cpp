/*
 * Parses lists of column numbers into indexes counted from 0. Both public functions go through
 * ParseColumns, which cuts the list at commas, has AddItem expand each number or range, checks how
 * many columns were named and that none comes twice, and then takes 1 off each. The callers assign
 * the columns by position and work out how many fields a line must have. The first mistake met
 * ends the parse and is described in `mistake`.
 */
#include "field_choice.h"

#include <algorithm>
#include <vector>

namespace {

// A column number from 1 to kLastColumn in decimal digits; 0 for anything else.
std::size_t ParseColumn(std::string_view text)
{
    // Five digits are enough for kLastColumn and keep the sum small. Leading zeros count too:
    // "00004" is 4, "000004" is refused.
    if (text.empty() || text.size() > 5) return 0;
    std::size_t column = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        column = column * 10 + static_cast<std::size_t>(c - '0');
    }
    return column <= kLastColumn ? column : 0;
}

// Adds the columns of one item, "4" or "2-7", counted from 1, to `named`, of which only the
// first `most` are kept; false when it is no such item.
bool AddItem(std::string_view item, std::size_t most, std::vector<std::size_t>& kept, std::size_t& named)
{
    const std::size_t dash = item.find('-');
    // Without a dash, substr takes the whole item. An empty side parses as 0, so "2-" and "-7"
    // both fail the test below, as does "7-2".
    const std::size_t first = ParseColumn(item.substr(0, dash));
    const std::size_t last = dash == std::string_view::npos ? first : ParseColumn(item.substr(dash + 1));
    if (first == 0 || last < first) return false;
    // `kept` stops growing at `most` while `named` counts on, so "1-16384" stores few entries and
    // the message can still give the full number.
    for (std::size_t column = first; column <= last && kept.size() < most; ++column) {
        kept.push_back(column);
    }
    named += last - first + 1;
    return true;
}

std::string Columns(std::size_t count) { return std::to_string(count) + (count == 1 ? " column" : " columns"); }

// The columns of `list` counted from 0, `least` to `most` of them, none twice.
std::optional<std::vector<std::size_t>> ParseColumns(std::string_view list, std::size_t least, std::size_t most,
                                                     std::string_view example, std::string& mistake)
{
    std::vector<std::size_t> columns;
    std::size_t named = 0;
    // `start` may equal the size, so that an empty list or the empty item after a trailing comma
    // is seen and refused. The last item sets `start` to size + 1, which ends the loop.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (!AddItem(list.substr(start, comma - start), most, columns, named)) {
            mistake = std::string(list) + " is not a list of columns such as " + std::string(example) +
                      " (columns count from 1 to " + std::to_string(kLastColumn) + ")";
            return std::nullopt;
        }
        start = comma + 1;
    }
    // Must come before the search for duplicates: past this point `columns` holds every column
    // named, and no more than `most` of them.
    if (named < least || named > most) {
        mistake = std::string(list) + " names " + Columns(named) + ", " + std::to_string(least) +
                  (least == most ? "" : " or " + std::to_string(most)) + " needed";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto before = columns.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(columns.begin(), before, columns[i]) != before) {
            mistake = std::string(list) + " names column " + std::to_string(columns[i]) + " twice";
            return std::nullopt;
        }
    }
    // ParseColumn gives 0 only for what AddItem refuses, so no column can wrap below zero here.
    for (std::size_t& column : columns) --column;
    return columns;
}

} // namespace

std::optional<FieldChoice> ParseFieldChoice(std::string_view list, std::string& mistake)
{
    const std::optional<std::vector<std::size_t>> columns =
        ParseColumns(list, kFieldCount, kFieldCount, "2-7 or 3,4,5,7,8,9", mistake);
    if (!columns) return std::nullopt;
    // The braces start leastFields at 0 for the max below: "2-7" gives the indexes 1 to 6 and ends
    // at 7.
    FieldChoice choice{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        choice.columns[i] = (*columns)[i];
        choice.leastFields = std::max(choice.leastFields, (*columns)[i] + 1);
    }
    return choice;
}

std::optional<PointFields> ParsePointFields(std::string_view list, std::string& mistake)
{
    const std::optional<std::vector<std::size_t>> columns = ParseColumns(list, 3, 4, "2-4 or 2-4,1", mistake);
    if (!columns) return std::nullopt;
    PointFields fields{{(*columns)[0], (*columns)[1], (*columns)[2]}, std::nullopt, 0};
    if (columns->size() == 4) fields.label = (*columns)[3];
    // The label counts too, wherever it stands: "2-4,1" gives the coordinates 1, 2, 3, the label 0
    // and a least of 4 fields.
    fields.leastFields = *std::max_element(columns->begin(), columns->end()) + 1;
    return fields;
}
