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
constexpr std::u16string_view kDegreeSuffix = u" Degree";

void AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                        std::string& out)
{
    out.push_back(separator);
    out.append(angle);
    out.push_back(separator);
    out.append(reason);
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

    const std::optional<SplitLine> split = SplitFields(line);
    if (!split) {
        SeparatorCounts counts;
        counts.Add(line);
        AppendAddedColumns(LikelySeparator(counts), {}, kNotSixFieldsReason, out);
        return LineOutcome::Malformed;
    }
    ConvertFields(*split, line);
    if (firstLine_ && NoFieldHoldsNumber()) {
        AppendAddedColumns(split->separator, kAngleHeading, kReasonHeading, out);
        return LineOutcome::Header;
    }
    return AppendCalculation(*split, out) ? LineOutcome::Accepted : LineOutcome::Refused;
}

void LineProcessor::ConvertFields(const SplitLine& split, std::string_view line)
{
    if (lineText_.size() < line.size()) lineText_.resize(line.size());
    if (IsAscii(line)) {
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
        char16_t* const end = DecodeUtf8(split.fields[i], next);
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
