/*
 * Copies each line to the output and appends its result columns before the line end. A whole line
 * is split, its fields are read into shared members, and these then decide in turn whether it is
 * an empty row, a header, a strict failure or a line to calculate. Lines that do not split, or
 * that come in several pieces, take paths of their own but end in the same set of columns. Lines
 * must be passed in input order, because the header and byte-order mark depend on what came
 * before.
 */
#include "line_processor.h"

#include "coordinate_notes.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Doubles as a signal: AppendAddedColumns knows the header line by this text in the angle column.
constexpr std::string_view kAngleHeading = "angle";
constexpr std::string_view kReasonHeading = "reason";
constexpr std::string_view kWarningHeading = "warning";
constexpr std::string_view kRefusedReason = "vector shorter than 1";
constexpr std::string_view kOutOfRangeReason = "coordinate out of range";
constexpr std::string_view kNotSixFieldsReason = "not six fields";
constexpr std::string_view kTooLongReason = "line too long";
constexpr std::string_view kUnclosedQuoteReason = "quoted field runs past the line end";
constexpr std::string_view kNoteSeparator = "; ";

// A reason or note as one field: quoted when it holds the separator, a quote or a line break.
void AppendQuotedIfNeeded(char separator, std::string_view text, std::string& out)
{
    // The separator may be a space, for lines split at runs of spaces. "vector shorter than 1" is
    // then written in quotes, while after a tab it stands bare. An empty text needs none and
    // leaves the column empty.
    const auto needsQuotes = [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    };
    if (std::none_of(text.begin(), text.end(), needsQuotes)) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        // A quote inside the text is doubled: 5" becomes "5""" with the quotes around it.
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// False when the line cannot be an empty row, whose first byte is a separator or white space:
// most lines start with a number and need not be looked at for one.
bool MayBeEmptyRow(std::string_view line)
{
    // The line must not be empty, as its first byte is read. The cast keeps bytes from 0x80 up
    // from comparing as negative where char is signed; such a byte may begin white space outside
    // ASCII.
    const auto first = static_cast<unsigned char>(line.front());
    return first <= ' ' || first == ';' || first == ',' || first >= 0x80;
}

// Copies a byte-order mark at the start of `content` to `out`; returns the rest.
std::string_view TakeByteOrderMark(std::string_view content, std::string& out)
{
    if (content.substr(0, kByteOrderMark.size()) != kByteOrderMark) return content;
    out.append(kByteOrderMark);
    return content.substr(kByteOrderMark.size());
}

// The reason for a line that did not split into the fields asked for.
std::string UnsplitReason(SplitStatus status, std::size_t fieldCount, const std::optional<FieldChoice>& fields)
{
    // Comes before the counts, since an open quote is the cause whatever number of fields was
    // found.
    if (status == SplitStatus::UnclosedQuote) return std::string(kUnclosedQuoteReason);
    if (fields) {
        return std::to_string(fieldCount) + (fieldCount == 1 ? " field, " : " fields, ") +
               std::to_string(fields->leastFields) + " needed";
    }
    // Reached only without --fields. Five fields fall through to the plain reason, seven get the
    // hint to choose columns.
    if (fieldCount > kFieldCount) {
        return std::to_string(fieldCount) + " fields: choose the six coordinates with --fields";
    }
    return std::string(kNotSixFieldsReason);
}

} // namespace

LineOutcome LineProcessor::Process(const LinePiece& piece, std::string& out)
{
    std::string_view content = piece.content;
    // The mark goes to the output here, so the line copied later must be the shortened content, or
    // the mark would be written twice.
    if (piece.startsLine && atInputStart_) content = TakeByteOrderMark(content, out);

    LineOutcome outcome;
    if (piece.startsLine && piece.endsLine) {
        outcome = ProcessWholeLine(content, out);
    } else {
        outcome = ProcessLongLinePiece(piece, content, out);
    }
    // The line end waits for the final outcome because the added columns have to stand between the
    // content and it.
    if (outcome != LineOutcome::Pending) {
        out.append(piece.lineEnd);
        atInputStart_ = false;
    }
    // Once cleared this stays false: the header itself clears it too, so at most one line is taken
    // as a header.
    headerPossible_ &= MayPrecedeHeader(outcome);
    return outcome;
}

LineOutcome LineProcessor::ProcessWholeLine(std::string_view line, std::string& out)
{
    if (line.empty()) return LineOutcome::Empty;
    // The copy is made before anything is decided; each path below only appends columns to it.
    out.append(line);

    std::size_t fieldCount = 0;
    const SplitLine split = options_.fields ? SplitChosenFields(line, fieldCount) : SplitFields(line);
    if (split.status != SplitStatus::Split) return ProcessUnsplitLine(line, split.status, fieldCount, out);

    // Fills `fieldTexts_` and `readings_`, which the header test, the strict check, the
    // calculation and the notes all use, so it has to run first.
    ReadFields(split, line.size());
    if ((headerPossible_ || MayBeEmptyRow(line)) && NoFieldHoldsNumber()) {
        // Such a line reads as six zeros and would be refused: an empty row is passed over,
        // and the first line names the columns, "X1;Y1;Z1;X2;Y2;Z2" as well as a line
        // without any digit.
        if (HoldsOnlySeparatorsAndBlanks(line)) {
            AppendAddedColumns(split.separator, {}, {}, {}, out);
            return LineOutcome::Empty;
        }
        if (headerPossible_) {
            AppendAddedColumns(split.separator, kAngleHeading, kReasonHeading, kWarningHeading, out);
            return LineOutcome::Header;
        }
    }
    // Must come before the calculation, as it writes the full set of columns itself and the line
    // is then complete.
    if (options_.strict && AppendStrictFailure(split.separator, out)) return LineOutcome::Malformed;
    const bool accepted = AppendCalculation(split, out);
    if (options_.warnings) AppendNotes(split.separator, out);
    return accepted ? LineOutcome::Accepted : LineOutcome::Refused;
}

LineOutcome LineProcessor::ProcessUnsplitLine(std::string_view line, SplitStatus status, std::size_t fieldCount,
                                              std::string& out)
{
    SeparatorCounts counts;
    counts.Add(line);
    // The separator is a guess by frequency, as the line gave none: "1,2,3;4" holds two commas and
    // one semicolon and becomes "1,2,3;4,,not six fields" when no further columns are asked for.
    const char separator = LikelySeparator(counts);
    if (HoldsOnlySeparatorsAndBlanks(line)) {
        // Spaces alone, like an empty line, are copied as they are.
        if (CountingSeparator(counts) != kBlankRuns) AppendAddedColumns(separator, {}, {}, {}, out);
        return LineOutcome::Empty;
    }
    // SplitFields reports no count, so the fields are counted here for the reason. "1;2;3;4;5;6;7"
    // gives 7 and with it the hint about --fields.
    if (!options_.fields && status == SplitStatus::NotSixFields) {
        fieldCount = CountFields(line, CountingSeparator(counts));
    }
    AppendAddedColumns(separator, {}, UnsplitReason(status, fieldCount, options_.fields), {}, out);
    return LineOutcome::Malformed;
}

SplitLine LineProcessor::SplitChosenFields(std::string_view line, std::size_t& fieldCount)
{
    const FieldList list = SplitAllFields(line, options_.fields->leastFields, allFields_);
    // Set on failure as well, because the reason names how many fields were found.
    fieldCount = allFields_.size();
    SplitLine split{list.status, list.quoted, list.separator, {}};
    if (list.status != SplitStatus::Split) return split;
    // The chosen columns count from 0 and must lie below `leastFields`; a successful split
    // guarantees that many entries and no more.
    for (std::size_t i = 0; i < kFieldCount; ++i) split.fields[i] = allFields_[options_.fields->columns[i]];
    return split;
}

std::size_t LineProcessor::ColumnOf(std::size_t i) const
{
    // Without --fields, coordinate 1 (Y1) is in column 2; with --fields, an index of 3 is reported
    // as column 4.
    return (options_.fields ? options_.fields->columns[i] : i) + 1;
}

bool LineProcessor::AppendStrictFailure(char separator, std::string& out)
{
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // The first failing field ends the search, so a line with several bad fields names just
        // the leftmost in coordinate order.
        if (IsOneNumber(fieldTexts_[i], readings_[i])) continue;
        reason_ = "column ";
        reason_ += std::to_string(ColumnOf(i));
        reason_ += " (";
        reason_ += kCoordinateNames[i];
        reason_ += ") is not a number: ";
        // The field's text comes from the input and may hold separators or quotes, which
        // AppendAddedColumns takes care of by quoting the reason.
        reason_ += fieldTexts_[i];
        AppendAddedColumns(separator, {}, reason_, {}, out);
        return true;
    }
    return false;
}

void LineProcessor::ReadFields(const SplitLine& split, std::size_t lineLength)
{
    fieldTexts_ = split.fields;
    if (split.quoted) {
        quotedText_.clear();
        // Room for the whole line is reserved up front. If appending a later field made the string
        // grow, the views of earlier fields would point into freed memory.
        if (quotedText_.capacity() < lineLength) quotedText_.reserve(lineLength);
        for (std::string_view& text : fieldTexts_) text = FieldText(text, quotedText_);
    }
    ReadCoordinates(fieldTexts_.data(), kFieldCount, readings_.data());
}

bool LineProcessor::NoFieldHoldsNumber() const
{
    // Looks at whether a number was found, not at the value, since text without one also reads as
    // zero.
    return std::none_of(readings_.begin(), readings_.end(),
                        [](const CoordinateReading& reading) { return reading.hasNumber; });
}

bool LineProcessor::AppendCalculation(const SplitLine& split, std::string& out)
{
    const AngleValue angle =
        AngleBetween(readings_[0].value, readings_[1].value, readings_[2].value,
                     readings_[3].value, readings_[4].value, readings_[5].value);
    // An angle can be accepted and still be no usable number, as with a coordinate of 1e400, so
    // both tests are needed before it is written.
    const bool hasAngle = angle.accepted && !IsOutOfRange(angle.degrees);
    out.push_back(split.separator);
    if (hasAngle) {
        char number[kAngleTextCapacity];
        const char* const end = WriteAngleNumber(angle.degrees, number);
        out.append(number, static_cast<std::size_t>(end - number));
    }
    std::string_view reason = hasAngle ? std::string_view{} : angle.accepted ? kOutOfRangeReason : kRefusedReason;
    if (options_.elbow != nullptr) {
        // Called without an angle as well, to keep the number of columns the same on each line. A
        // refusal from the elbow replaces the reason chosen above.
        const std::string_view refusal = AppendElbowColumns(
            *options_.elbow, hasAngle ? std::optional<double>(angle.degrees) : std::nullopt, split.separator, out);
        if (!refusal.empty()) reason = refusal;
    }
    // Written before the early return, so that an accepted line still has its empty reason column.
    out.push_back(split.separator);
    if (reason.empty()) return true;
    AppendQuotedIfNeeded(split.separator, reason, out);
    return false;
}

void LineProcessor::AppendNotes(char separator, std::string& out)
{
    notes_.clear();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (!ReadsPartly(fieldTexts_[i], readings_[i])) continue;
        if (!notes_.empty()) notes_.append(kNoteSeparator);
        AppendReadNote(kCoordinateNames[i], fieldTexts_[i], readings_[i], notes_);
    }
    out.push_back(separator);
    // Runs with no notes too, leaving an empty column. On a line separated by semicolons, two
    // notes are joined by "; " and therefore come out quoted.
    AppendQuotedIfNeeded(separator, notes_, out);
}

void LineProcessor::AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                                       std::string_view warning, std::string& out) const
{
    out.push_back(separator);
    out.append(angle);
    // Column order here must match AppendCalculation and AppendNotes, or the headings and the rows
    // of failed lines would no longer line up with calculated ones.
    if (options_.elbow != nullptr && angle == kAngleHeading) {
        AppendElbowHeadings(separator, out);
    } else if (options_.elbow != nullptr) {
        AppendElbowColumns(*options_.elbow, std::nullopt, separator, out);
    }
    out.push_back(separator);
    AppendQuotedIfNeeded(separator, reason, out);
    if (!options_.warnings) return;
    out.push_back(separator);
    AppendQuotedIfNeeded(separator, warning, out);
}

LineOutcome LineProcessor::ProcessLongLinePiece(const LinePiece& piece, std::string_view content,
                                                std::string& out)
{
    // The counts are added up piece by piece, since earlier pieces are gone from the reader's
    // buffer when the separator is chosen at the last one.
    if (piece.startsLine) longLineCounts_ = {};
    longLineCounts_.Add(content);
    out.append(content);
    if (!piece.endsLine) return LineOutcome::Pending;
    AppendAddedColumns(LikelySeparator(longLineCounts_), {}, kTooLongReason, {}, out);
    return LineOutcome::Malformed;
}
