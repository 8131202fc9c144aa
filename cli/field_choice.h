// --fields: which six columns of a line hold X1 Y1 Z1 X2 Y2 Z2, the others being copied as
// they came.
#pragma once

#include "field_splitter.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The highest column a list may name: as many as a spreadsheet has.
inline constexpr std::size_t kLastColumn = 16384;

struct FieldChoice {
    std::array<std::size_t, kFieldCount> columns;  // counted from 0, in the order X1 ... Z2
    std::size_t leastFields;                        // the highest column + 1: fields a line needs
};

// --fields for a line's points: the columns of X, Y and Z, and of the label when a fourth is
// named, counted from 0.
struct PointFields {
    std::array<std::size_t, 3> coordinates;
    std::optional<std::size_t> label;
    std::size_t leastFields;  // the highest column + 1
};

// Reads a list of columns as ParseFieldChoice does, three or four columns in all, taken in the
// order X Y Z [label]: "2-4" or "2-4,1".
std::optional<PointFields> ParsePointFields(std::string_view list, std::string& mistake);

// Reads a list of columns counted from 1: numbers and rising ranges separated by commas, such
// as "2-7" or "3,4,5,7,8,9", six columns in all, none twice, taken in the order X1 Y1 Z1 X2
// Y2 Z2. On a mistake returns nothing and sets `mistake` to what is wrong, naming the text
// ("2-8 names 7 columns, 6 needed").
std::optional<FieldChoice> ParseFieldChoice(std::string_view list, std::string& mistake);
