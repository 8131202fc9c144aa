/*
 * Turns a line of text into a point, a blank, a header or a malformed line with its reason. Read
 * sorts out blank lines, Split finds the coordinate and label columns, and ReadCoordinates turns
 * the three texts into numbers. One PointReader must get the lines in input order, since the byte
 * order mark and the header are looked for only at the start. The result is a member that the next
 * Read overwrites.
 */
#include "point_reader.h"

#include "angle_kernel.h"
#include "coordinate_notes.h"
#include "field_splitter.h"

#include <cmath>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPlainFields = 3;
constexpr std::size_t kLabelledFields = 4;
constexpr std::string_view kAxisNames[3] = {"X", "Y", "Z"};

// Only spaces go, not tabs; text of spaces alone gives an empty view. For "  A 1 " the first kept
// index is 2 and the last 4, so 3 characters remain, "A 1".
std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Fields(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

}  // namespace

PointReader::PointReader(std::optional<PointFields> fields, bool strict) : fields_(fields), strict_(strict) {}

const PointLine& PointReader::Read(std::string_view text)
{
    if (firstLine_ && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    firstLine_ = false;
    result_.reason.clear();
    result_.label = {};
    // Blank lines return before headerPossible_ is used up, so a header may follow them.
    if (HoldsOnlySeparatorsAndBlanks(text)) {
        result_.kind = PointLineKind::Blank;
        return result_;
    }
    const bool header = headerPossible_;
    headerPossible_ = false;
    result_.kind = PointLineKind::Malformed;
    if (!Split(text) || !ReadCoordinates(header)) {
        // An empty reason is the signal for a header: the first line that is not blank, with
        // enough fields and no number in its coordinate columns. With too few fields Split has set
        // a reason, and the line stays Malformed.
        if (header && result_.reason.empty()) result_.kind = PointLineKind::Header;
        return result_;
    }
    result_.kind = PointLineKind::Point;
    return result_;
}

// The coordinates' and the label's texts into coordinates_ and result_.label; false, with the
// reason, when the line has not the fields asked for.
bool PointReader::Split(std::string_view text)
{
    const std::size_t least = fields_ ? fields_->leastFields : kPlainFields;
    const FieldList list = SplitAllFields(text, least, all_);
    if (list.status == SplitStatus::UnclosedQuote) {
        result_.reason = "quoted field runs past the line end";
        return false;
    }
    if (list.status != SplitStatus::Split) {
        result_.reason = Fields(all_.size()) + ", " + std::to_string(least) + " needed";
        return false;
    }
    if (!fields_ && all_.size() > kLabelledFields) {
        result_.reason = Fields(all_.size()) + ": choose X, Y, Z and the label with --fields";
        return false;
    }
    // Room for every quoted text read below, a field read at most twice: views into it stay valid.
    scratch_.clear();
    if (scratch_.capacity() < 2 * text.size()) scratch_.reserve(2 * text.size());
    std::optional<std::size_t> label = fields_ ? fields_->label : std::nullopt;
    std::size_t first = 0;
    if (!fields_ && all_.size() == kLabelledFields) {
        // The label is first only when the first field holds no number and the last one does.
        // Fields P, 10, 20, 30 give label 0 and coordinates from 1; fields 7, 10, 20, 30 give
        // label 3 and the coordinates 7, 10, 20.
        const bool labelFirst = !ReadCoordinate(FieldText(all_[0], scratch_)).hasNumber &&
                                ReadCoordinate(FieldText(all_[3], scratch_)).hasNumber;
        label = labelFirst ? 0 : 3;
        first = labelFirst ? 1 : 0;
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        columns_[axis] = fields_ ? fields_->coordinates[axis] : first + axis;
        coordinates_[axis] = FieldText(all_[columns_[axis]], scratch_);
    }
    if (label) result_.label = TrimSpaces(FieldText(all_[*label], scratch_));
    return true;
}

// The coordinates into result_.point; false, with the reason, when they are not three
// numbers (no reason for a `header` line that holds no number at all).
bool PointReader::ReadCoordinates(bool header)
{
    CoordinateReading readings[3];
    ::ReadCoordinates(coordinates_, 3, readings);
    if (!readings[0].hasNumber && !readings[1].hasNumber && !readings[2].hasNumber) {
        if (!header) result_.reason = "no coordinates";
        return false;
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // columns_ counts from 0 and the message from 1: with the label first, a bad Y has
        // columns_[1] = 2 and is reported as column 3.
        if (strict_ && !IsOneNumber(coordinates_[axis], readings[axis])) {
            result_.reason = "column " + std::to_string(columns_[axis] + 1) + " (" + std::string(kAxisNames[axis]) +
                             ") is not a number: " + std::string(coordinates_[axis]);
            return false;
        }
        if (!std::isfinite(readings[axis].value)) {
            result_.reason = "coordinate out of range";
            return false;
        }
    }
    result_.point = {readings[0].value, readings[1].value, readings[2].value};
    return true;
}
