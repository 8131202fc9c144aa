// korvath-angle --line's reading and building on any bytes: the first byte chooses the
// fitting, the gap, the units and a stock length; the rest is the text of points, a line
// each. Every row must have the fourteen columns, the pieces alternate pipe, elbow, ..., pipe
// and are numbered in order, and each cut pipe's cut, take-outs and gaps add up to its
// centre-line length. ASan and UBSan watch the reader, the builder, the marks and the
// nesting.
#include "line.h"
#include "line_rows.h"
#include "point_reader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kFittings[] = {"NPS4-LR", "NPS1-LR", "NPS1-SR", "150A-LR", "DN15-5D", "R10-OD19.9", "NPS48-3D", ""};
constexpr std::size_t kColumns = 14;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The fields of one CSV row as RFC 4180 counts them.
std::size_t FieldsOf(std::string_view row)
{
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++fields;
    }
    Check(!quoted);
    return fields;
}

class Checker : public line::PieceSink {
public:
    Checker(const line::LineOptions& options, const line::RowOptions& rows) : options_(options), rows_(rows) {}

    void OnPiece(const line::Piece& piece) override
    {
        Check(piece.number == ++count_);
        Check((piece.kind == line::PieceKind::Pipe) == (piece.number % 2 == 1));
        if (piece.cutMm) {
            const double sum = *piece.cutMm + piece.takeOutStartMm + piece.takeOutEndMm + options_.gapMm * piece.weldedEnds;
            Check(std::fabs(sum - piece.lengthMm) <= 1e-9 * std::fmax(1.0, std::fabs(piece.lengthMm)));
        }
        if (piece.cutMm) cuts.push_back(*piece.cutMm);
        std::string row;
        line::AppendCsvRow(piece, 0, rows_, row);
        Check(!row.empty() && row.back() == '\n');
        row.pop_back();
        Check(FieldsOf(row) == kColumns);
    }

    std::vector<double> cuts;

private:
    line::LineOptions options_;
    line::RowOptions rows_;
    std::size_t count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    line::LineOptions options;
    if (const char* name = kFittings[choice % 8]; *name != '\0') options.fitting = fittings::FindFitting(name, nullptr);
    options.gapMm = (choice >> 3) % 4;
    options.kerfMm = (choice >> 5) % 2 * 3.0;
    options.stations = 8;
    options.minimumPieceMm = line::DefaultMinimumPiece(options.fitting);
    line::RowOptions rows;
    rows.inches = (choice >> 6) % 2 == 1;
    rows.minimumPieceMm = options.minimumPieceMm;
    if (choice >= 128) rows.stockMm = 6000;

    Checker checker(options, rows);
    line::LineBuilder builder(options, checker);
    PointReader points(std::nullopt, (choice & 1) != 0);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const PointLine& read = points.Read(text.substr(at, end - at));
        if (read.kind == PointLineKind::Point) builder.Add(read.point, read.label);
        if (read.kind == PointLineKind::Malformed) Check(!read.reason.empty());
        at = end + 1;
    }
    builder.Finish();
    if (rows.stockMm) {
        const line::Nesting nesting = line::NestCuts(checker.cuts, *rows.stockMm, options.kerfMm);
        Check(nesting.barOfCut.size() == checker.cuts.size());
        for (const std::size_t bar : nesting.barOfCut) Check(bar <= nesting.offcutsMm.size());
    }
    return 0;
}
