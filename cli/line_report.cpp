/*
 * Writes the pieces of a pipe line either as CSV rows or as a report to read at the bench. Both
 * forms receive pieces one at a time through OnPiece and close with Finish, and both append to the
 * writer's pending text. Their constructors already write the heading. With a stock length the
 * cuts can be nested only when the last is known, so each form collects what it needs and places
 * the cuts in bars at the end.
 */
#include "line_report.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kDegree = "\xC2\xB0";
constexpr std::size_t kLabelWidth = 11;
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kPointLabelWidth = 12;
constexpr std::size_t kLengthWidth = 12;
constexpr std::size_t kInchLengthWidth = 22;

// Lays a text out in a column of `width`, padded with spaces on the `right` or the left.
std::string Padded(const std::string& text, std::size_t width, bool right = true)
{
    // Text that is too wide is kept whole, with one space to part it from what follows. In a width
    // of 4, aligned right, 7 becomes three spaces and the digit, while 12345 becomes the digits
    // and a space.
    if (text.size() >= width) return text + " ";
    const std::string spaces(width - text.size(), ' ');
    return right ? text + spaces : spaces + text;
}

// An empty label gives 11 spaces, which sets the text under that of the line before.
void AppendLine(std::string_view label, const std::string& text, std::string& out)
{
    out += Padded(std::string(label), kLabelWidth);
    out += text;
    out.push_back('\n');
}

// Without a stock length each row is written as its piece arrives. With one, the pieces are copied
// and held until Finish, since a row names its bar and the bar depends on the full list of cuts.
class CsvOutput : public LineOutput {
public:
    CsvOutput(BufferedWriter& writer, const LineWriting& writing) : writer_(writer), writing_(writing)
    {
        writer_.Write(line::kCsvHeader);
    }

    void OnPiece(const line::Piece& piece) override
    {
        Note(piece);
        if (writing_.rows.stockMm) {
            kept_.push_back(piece);
            return;
        }
        // Bar 0 stands for no bar, as nothing is nested here.
        line::AppendCsvRow(piece, 0, writing_.rows, writer_.Pending());
        writer_.FlushIfFull();
    }

    void Finish(std::size_t) override
    {
        if (!writing_.rows.stockMm) return;
        std::vector<double> cuts;
        for (const line::Piece& piece : kept_) {
            if (piece.cutMm) cuts.push_back(*piece.cutMm);
        }
        const line::Nesting nesting = line::NestCuts(cuts, *writing_.rows.stockMm, writing_.kerfMm);
        // Counts cuts, not pieces, because the nesting knows only the former. For a piece with a
        // cut, one without and one with, the rows take `barOfCut[0]`, 0 and `barOfCut[1]`. Both
        // loops must therefore pass over the same pieces.
        std::size_t cut = 0;
        for (const line::Piece& piece : kept_) {
            line::AppendCsvRow(piece, piece.cutMm ? nesting.barOfCut[cut++] : 0, writing_.rows, writer_.Pending());
            writer_.FlushIfFull();
        }
    }

private:
    BufferedWriter& writer_;
    LineWriting writing_;
    std::vector<line::Piece> kept_;
};

// Writes each piece at once and keeps running sums for the closing lines, so that of the pieces
// themselves only the numbers and lengths of cuts are stored, and those only with a stock length.
class ReportOutput : public LineOutput {
public:
    ReportOutput(BufferedWriter& writer, const LineWriting& writing) : writer_(writer), writing_(writing)
    {
        AppendRule(writer_.Pending());
    }

    void OnPiece(const line::Piece& piece) override
    {
        Note(piece);
        std::string& out = writer_.Pending();
        out += Padded(std::to_string(piece.number), kNumberWidth, false) + "  ";
        out += piece.kind == line::PieceKind::Pipe ? "pipe   " : "elbow  ";
        out += Padded(piece.label, kPointLabelWidth);
        if (piece.kind == line::PieceKind::Pipe) {
            AppendPipe(piece, out);
        } else {
            AppendElbow(piece, out);
        }
        // Flushed only after the piece is complete, as `out` refers to the writer's own pending
        // text while the line is built.
        writer_.FlushIfFull();
    }

    void Finish(std::size_t points) override
    {
        std::string& out = writer_.Pending();
        out.push_back('\n');
        AppendLine("Points", std::to_string(points), out);
        AppendLine("Travel", Length(travelMm_) + " along the centre line, " + Counted(pipes_, "pipe"), out);
        if (writing_.fitting != nullptr) {
            AppendLine("Total cut", Length(totalCutMm_) + " in " + Counted(cutCount_, "piece"), out);
        }
        if (!elbowKinds_.empty()) AppendLine("Elbows", ElbowCounts(), out);
        if (writing_.rows.stockMm) AppendBars(out);
    }

private:
    std::string Length(double mm) const { return LengthForPeople(writing_.rows.inches, mm); }

    static std::string Counted(std::size_t count, std::string_view what)
    {
        // Adds a plain "s" for any count but one, zero included, so it suits only words with a
        // regular plural, such as "pipe", "piece" and "bar".
        return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
    }

    void AppendRule(std::string& out) const
    {
        if (writing_.fitting == nullptr) {
            AppendLine("Fitting", "none: angles and centre-line lengths only (--elbow NAME for cut lengths)", out);
        } else {
            const fittings::Fitting& fitting = *writing_.fitting;
            AppendLine("Fitting", fitting.name + ": R " + Length(fitting.radiusMm) + ", OD " +
                                      Length(fitting.outsideDiameterMm), out);
            AppendLine("", fitting.source, out);
            AppendLine("Cut", "centre-line length less the take-out of the elbow at each end and a root gap of " +
                                  Length(writing_.gapMm) + " at each weld", out);
            AppendLine("", "pieces under " + Length(writing_.rows.minimumPieceMm) + " are marked short", out);
        }
        // The gap between the last two headings follows the width of the cut column, 12 or 22
        // characters plus two spaces. A change to those widths has to be made here too.
        out += writing_.rows.inches ? "\n   #  piece  point       cut                     centre line\n"
                                    : "\n   #  piece  point       cut           centre line\n";
    }

    void AppendPipe(const line::Piece& piece, std::string& out)
    {
        ++pipes_;
        // Travel takes in pipes without a cut length as well; the total cut below does not.
        travelMm_ += piece.lengthMm;
        const std::string reason = line::PieceReason(piece, writing_.rows.inches);
        // With no cut length the column is filled with spaces, so that the centre-line length
        // stays in its place.
        std::string cut = piece.cutMm ? Length(*piece.cutMm) : std::string();
        out += Padded(cut, writing_.rows.inches ? kInchLengthWidth : kLengthWidth, false) + "  " + Length(piece.lengthMm);
        if (!reason.empty()) out += "  refused: " + reason;
        const std::string warning = line::PieceWarning(piece, writing_.rows);
        if (!warning.empty()) out += "  (" + warning + ")";
        out.push_back('\n');
        if (!piece.cutMm) return;
        totalCutMm_ += *piece.cutMm;
        ++cutCount_;
        if (!writing_.rows.stockMm) return;
        // The two lists grow together: the same index gives a cut's piece number and its length.
        cutNumbers_.push_back(piece.number);
        cutLengths_.push_back(*piece.cutMm);
    }

    void AppendElbow(const line::Piece& piece, std::string& out)
    {
        if (piece.angleDeg) out += fittings::FormatDecimals(*piece.angleDeg, 2) + std::string(kDegree);
        // The two leading spaces part the refusal from the angle and are left out when no angle
        // was written.
        if (!piece.reason.empty()) out += (piece.angleDeg ? "  refused: " : "refused: ") + piece.reason;
        if (piece.marks) {
            const fittings::CutMarks& marks = *piece.marks;
            out += "  " + StockElbowsPhrase(marks);
            // A parent angle of 0 marks a straight joint, for which no take-out is printed.
            if (marks.parentDeg != 0) out += "; take-out " + Length(marks.takeOutMm);
            if (marks.cut) {
                // The indent is 4 for the number, 9 for the gap and the kind of piece, and 12 for
                // the label: 25 columns, which puts the marks under the angle.
                out += "\n" + std::string(kNumberWidth + 9 + kPointLabelWidth, ' ') + "heel " + Length(marks.heelMm) +
                       ", centre " + Length(marks.centreMm) + ", throat " + Length(marks.throatMm) + "; offcut " +
                       fittings::FormatDecimals(marks.offcutDeg, 2) + std::string(kDegree);
            }
            CountElbow(marks);
        }
        out.push_back('\n');
    }

    void CountElbow(const fittings::CutMarks& marks)
    {
        std::string stock = fittings::StockElbowsText(marks);
        const std::size_t plus = stock.find('+');
        // The sign for the first part goes in before the plus, and the closing one is added below,
        // so a text of 90+45 would get a degree sign after each number.
        if (plus != std::string::npos) stock.insert(plus, kDegree);
        std::string kind = marks.parentDeg == 0 ? "straight joint"
                           : marks.cut          ? "cut from a " + stock + std::string(kDegree)
                                                : "whole " + stock + std::string(kDegree);
        // The finished phrase is the key, so elbows count together when they read alike. A linear
        // search keeps the kinds in the order in which they first appeared.
        for (auto& [name, count] : elbowKinds_) {
            if (name == kind) {
                ++count;
                return;
            }
        }
        elbowKinds_.emplace_back(std::move(kind), 1);
    }

    std::string ElbowCounts() const
    {
        std::string text;
        for (const auto& [name, count] : elbowKinds_) {
            if (!text.empty()) text += ", ";
            text += std::to_string(count) + " " + name;
        }
        return text;
    }

    void AppendBars(std::string& out) const
    {
        const line::Nesting nesting = line::NestCuts(cutLengths_, *writing_.rows.stockMm, writing_.kerfMm);
        AppendLine("Stock", Counted(nesting.offcutsMm.size(), "bar") + " of " + Length(*writing_.rows.stockMm) +
                                ", a kerf of " + Length(writing_.kerfMm) + " between cuts", out);
        // The pieces of each bar, bar 0 holding those longer than the stock.
        std::vector<std::string> pieces(nesting.offcutsMm.size() + 1);
        for (std::size_t i = 0; i < cutLengths_.size(); ++i) {
            std::string& list = pieces[nesting.barOfCut[i]];
            if (!list.empty()) list += ", ";
            list += "piece " + std::to_string(cutNumbers_[i]) + " " + Length(cutLengths_[i]);
        }
        for (std::size_t bar = 1; bar < pieces.size(); ++bar) {
            // Bar 1 has its offcut at index 0, as `offcutsMm` has no entry for the cuts that fit
            // no bar.
            AppendLine("  bar " + std::to_string(bar), pieces[bar] + "; offcut " + Length(nesting.offcutsMm[bar - 1]), out);
        }
        if (!pieces[0].empty()) AppendLine("  no bar", pieces[0] + ": longer than the stock, each needs a joint weld", out);
    }

    BufferedWriter& writer_;
    LineWriting writing_;
    std::size_t pipes_ = 0;
    double travelMm_ = 0;
    double totalCutMm_ = 0;
    std::size_t cutCount_ = 0;
    // With a stock length: the pieces that are cut, in line order, to nest at the end.
    std::vector<std::size_t> cutNumbers_;
    std::vector<double> cutLengths_;
    std::vector<std::pair<std::string, std::size_t>> elbowKinds_;
};

}  // namespace

// The writer is kept by reference and must outlive the output. The header row is written here,
// before the first piece.
std::unique_ptr<LineOutput> MakeCsvOutput(BufferedWriter& writer, const LineWriting& writing)
{
    return std::make_unique<CsvOutput>(writer, writing);
}

// Needs the writer to stay alive, and likewise the fitting that `writing` points to, which is
// looked at again in Finish.
std::unique_ptr<LineOutput> MakeReportOutput(BufferedWriter& writer, const LineWriting& writing)
{
    return std::make_unique<ReportOutput>(writer, writing);
}
