#include "line_processor.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kAngleHeading = "angle";
constexpr std::string_view kReasonHeading = "reason";
constexpr std::string_view kRefusedReason = "vector shorter than 1";
constexpr std::string_view kNotSixFieldsReason = "not six fields";
constexpr std::string_view kTooLongReason = "line too long";
constexpr std::string_view kUnclosedQuoteReason = "quoted field runs past the line end";
constexpr std::string_view kColumnNames[kFieldCount] = {"X1", "Y1", "Z1", "X2", "Y2", "Z2"};

// The reason as one field: quoted when it holds the separator, a quote or a line break.
void AppendReason(char separator, std::string_view reason, std::string& out)
{
    const auto needsQuotes = [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    };
    if (std::none_of(reason.begin(), reason.end(), needsQuotes)) {
        out.append(reason);
        return;
    }
    out.push_back('"');
    for (const char c : reason) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// One number with nothing but white space around it, as strict reading asks.
bool IsOneNumber(std::string_view text, const CoordinateReading& reading)
{
    return reading.hasNumber && IsBlank(text.substr(reading.numberEnd));
}

// Copies a byte-order mark at the start of `content` to `out`; returns the rest.
std::string_view TakeByteOrderMark(std::string_view content, std::string& out)
{
    if (content.substr(0, kByteOrderMark.size()) != kByteOrderMark) return content;
    out.append(kByteOrderMark);
    return content.substr(kByteOrderMark.size());
}

} // namespace

// The columns of a line without a calculation, or the headings (which the header passes as
// its angle).
void LineProcessor::AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                                       std::string& out) const
{
    out.push_back(separator);
    out.append(angle);
    if (elbow_ != nullptr && angle == kAngleHeading) {
        AppendElbowHeadings(separator, out);
    } else if (elbow_ != nullptr) {
        AppendElbowColumns(*elbow_, std::nullopt, separator, out);
    }
    out.push_back(separator);
    AppendReason(separator, reason, out);
}

LineOutcome LineProcessor::Process(const LinePiece& piece, std::string& out)
{
    std::string_view content = piece.content;
    if (piece.startsLine && firstLine_) content = TakeByteOrderMark(content, out);

    LineOutcome outcome;
    if (piece.startsLine && piece.endsLine) {
        outcome = ProcessWholeLine(content, out);
    } else {
        outcome = ProcessLongLinePiece(piece, content, out);
    }
    if (outcome != LineOutcome::Pending) {
        out.append(piece.lineEnd);
        firstLine_ = false;
    }
    return outcome;
}

LineOutcome LineProcessor::ProcessWholeLine(std::string_view line, std::string& out)
{
    if (line.empty()) return LineOutcome::Empty;
    out.append(line);

    const SplitLine split = SplitFields(line);
    if (split.status != SplitStatus::Split) {
        SeparatorCounts counts;
        counts.Add(line);
        AppendAddedColumns(LikelySeparator(counts), {},
                           split.status == SplitStatus::UnclosedQuote ? kUnclosedQuoteReason
                                                                      : kNotSixFieldsReason,
                           out);
        return LineOutcome::Malformed;
    }
    ReadFields(split, line.size());
    if (firstLine_ && NoFieldHoldsNumber()) {
        AppendAddedColumns(split.separator, kAngleHeading, kReasonHeading, out);
        return LineOutcome::Header;
    }
    if (strict_ && AppendStrictFailure(split.separator, out)) return LineOutcome::Malformed;
    return AppendCalculation(split, out) ? LineOutcome::Accepted : LineOutcome::Refused;
}

bool LineProcessor::AppendStrictFailure(char separator, std::string& out)
{
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (IsOneNumber(fieldTexts_[i], readings_[i])) continue;
        reason_ = "column ";
        reason_.push_back(static_cast<char>('1' + i));
        reason_ += " (";
        reason_ += kColumnNames[i];
        reason_ += ") is not a number: ";
        reason_ += fieldTexts_[i];
        AppendAddedColumns(separator, {}, reason_, out);
        return true;
    }
    return false;
}

void LineProcessor::ReadFields(const SplitLine& split, std::size_t lineLength)
{
    fieldTexts_ = split.fields;
    if (split.quoted) {
        quotedText_.clear();
        if (quotedText_.capacity() < lineLength) quotedText_.reserve(lineLength);
        for (std::string_view& text : fieldTexts_) text = FieldText(text, quotedText_);
    }
    ReadCoordinates(fieldTexts_.data(), kFieldCount, readings_.data());
}

// Such a line reads as six zeros and would be refused; as the first line it names the
// columns, "X1;Y1;Z1;X2;Y2;Z2" as well as a line without any digit.
bool LineProcessor::NoFieldHoldsNumber() const
{
    return std::none_of(readings_.begin(), readings_.end(),
                        [](const CoordinateReading& reading) { return reading.hasNumber; });
}

bool LineProcessor::AppendCalculation(const SplitLine& split, std::string& out)
{
    const AngleValue angle =
        AngleBetween(readings_[0].value, readings_[1].value, readings_[2].value,
                     readings_[3].value, readings_[4].value, readings_[5].value);
    out.push_back(split.separator);
    if (angle.accepted) {
        char number[kAngleTextCapacity];
        const char* const end = WriteAngleNumber(angle.degrees, number);
        out.append(number, static_cast<std::size_t>(end - number));
    }
    std::string_view reason = angle.accepted ? std::string_view{} : kRefusedReason;
    if (elbow_ != nullptr) {
        const std::string_view refusal = AppendElbowColumns(
            *elbow_, angle.accepted ? std::optional<double>(angle.degrees) : std::nullopt, split.separator, out);
        if (!refusal.empty()) reason = refusal;
    }
    out.push_back(split.separator);
    AppendReason(split.separator, reason, out);
    return reason.empty();
}

LineOutcome LineProcessor::ProcessLongLinePiece(const LinePiece& piece, std::string_view content,
                                                std::string& out)
{
    if (piece.startsLine) longLineCounts_ = {};
    longLineCounts_.Add(content);
    out.append(content);
    if (!piece.endsLine) return LineOutcome::Pending;
    AppendAddedColumns(LikelySeparator(longLineCounts_), {}, kTooLongReason, out);
    return LineOutcome::Malformed;
}
