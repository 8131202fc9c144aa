// korvath-angle --line: the points of a line, one a line of text, with the field rules of
// --csv (tab, semicolon, comma or runs of spaces; quoted fields; a header).
//
// Three fields are X Y Z; four are X Y Z and a label, or the label first when the first field
// holds no number and the fourth does (P1;0;0;0). --fields names the columns of X, Y, Z and,
// as a fourth, the label. The first line that is not blank is a header when none of its
// coordinates holds a number. A coordinate reads as the window reads it (its leading number);
// with --strict a field that holds anything besides one number makes the line malformed.
#pragma once

#include "field_choice.h"
#include "line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PointLineKind { Point, Blank, Header, Malformed };

struct PointLine {
    PointLineKind kind = PointLineKind::Blank;
    line::Point point;       // Point: in the file's unit
    std::string_view label;  // Point: the label's text, spaces around it dropped; valid until the next Read
    std::string reason;      // Malformed: what is wrong ("2 fields, 3 needed")
};

class PointReader {
public:
    PointReader(std::optional<PointFields> fields, bool strict);

    // One line of text without its line end (a UTF-8 byte-order mark at the start of the
    // first is passed over).
    const PointLine& Read(std::string_view text);

private:
    bool Split(std::string_view text);
    bool ReadCoordinates(bool header);

    std::optional<PointFields> fields_;
    bool strict_;
    bool firstLine_ = true;
    bool headerPossible_ = true;
    std::vector<std::string_view> all_;
    std::string scratch_;
    std::string_view coordinates_[3];
    std::size_t columns_[3] = {};
    PointLine result_;
};
