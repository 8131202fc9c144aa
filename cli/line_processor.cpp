#include "line_processor.h"

#include "angle.h"
#include "coordinate_text.h"
#include "utf8.h"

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
constexpr std::u16string_view kDegreeSuffix = u" Degree";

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

void AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                        std::string& out)
{
    out.push_back(separator);
    out.append(angle);
    out.push_back(separator);
    AppendReason(separator, reason, out);
}

// One number with nothing but white space around it, as strict reading asks.
bool IsOneNumber(std::u16string_view text)
{
    const CoordinateText number = ScanCoordinateText(text);
    if (!number.hasDigits) return false;
    const std::u16string_view rest = text.substr(number.end);
    return std::all_of(rest.begin(), rest.end(), IsLeadingSpace);
}

// The number of the dialog's result text: " 60.88 Degree" gives "60.88".
void AppendPlainAngle(std::u16string_view resultText, std::string& out)
{
    if (resultText.size() >= kDegreeSuffix.size() &&
        resultText.substr(resultText.size() - kDegreeSuffix.size()) == kDegreeSuffix) {
        resultText.remove_suffix(kDegreeSuffix.size());
    }
    const std::size_t firstNonSpace = resultText.find_first_not_of(u' ');
    if (firstNonSpace == std::u16string_view::npos) return;
    AppendUtf8FromUtf16(resultText.substr(firstNonSpace), out);
}

// Copies a byte-order mark at the start of `content` to `out`; returns the rest.
std::string_view TakeByteOrderMark(std::string_view content, std::string& out)
{
    if (content.substr(0, kByteOrderMark.size()) != kByteOrderMark) return content;
    out.append(kByteOrderMark);
    return content.substr(kByteOrderMark.size());
}

} // namespace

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
    ConvertFields(split, line);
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
        if (IsOneNumber(fieldTexts_[i])) continue;
        reason_ = "column ";
        reason_.push_back(static_cast<char>('1' + i));
        reason_ += " (";
        reason_ += kColumnNames[i];
        reason_ += ") is not a number: ";
        reason_ += fieldBytes_[i];
        AppendAddedColumns(separator, {}, reason_, out);
        return true;
    }
    return false;
}

void LineProcessor::ConvertFields(const SplitLine& split, std::string_view line)
{
    quotedText_.clear();
    quotedText_.reserve(line.size());
    bool anyQuoted = false;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        fieldBytes_[i] = FieldText(split.fields[i], quotedText_);
        anyQuoted |= fieldBytes_[i].data() != split.fields[i].data();
    }
    if (lineText_.size() < line.size()) lineText_.resize(line.size());
    if (!anyQuoted && IsAscii(line)) {
        // The whole line in one go; each field stands at its own offset in the copy.
        WidenAscii(line, lineText_.data());
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const auto offset = static_cast<std::size_t>(split.fields[i].data() - line.data());
            fieldTexts_[i] = std::u16string_view(lineText_).substr(offset, split.fields[i].size());
        }
        return;
    }
    char16_t* next = lineText_.data();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        char16_t* const end = DecodeUtf8(fieldBytes_[i], next);
        fieldTexts_[i] = {next, static_cast<std::size_t>(end - next)};
        next = end;
    }
}

// Such a line reads as six zeros and would be refused; as the first line it names the
// columns, "X1;Y1;Z1;X2;Y2;Z2" as well as a line without any digit.
bool LineProcessor::NoFieldHoldsNumber() const
{
    return std::none_of(fieldTexts_.begin(), fieldTexts_.end(), [](std::u16string_view text) {
        return ScanCoordinateText(text).hasDigits;
    });
}

bool LineProcessor::AppendCalculation(const SplitLine& split, std::string& out)
{
    const AngleResult result = CalculateAngle(fieldTexts_[0], fieldTexts_[1], fieldTexts_[2],
                                              fieldTexts_[3], fieldTexts_[4], fieldTexts_[5]);
    out.push_back(split.separator);
    if (result.accepted) AppendPlainAngle(result.resultText, out);
    out.push_back(split.separator);
    if (!result.accepted) out.append(kRefusedReason);
    return result.accepted;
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
