/*
 * Writes one piece as a CSV row in the column order of kCsvHeader. Pipes and elbows share the same
 * 14 columns, and each kind leaves the other's columns empty, so the literal runs of commas here
 * must change together with the header. Lengths go through AppendLengthText, which picks the unit,
 * and the texts of reason and warning are made from the piece's figures when the row is written.
 */
#include "line_rows.h"

namespace line {
namespace {

void AppendField(std::string_view text, std::string& out)
{
    AppendCsvField(text, out);
    out.push_back(',');
}

void AppendLength(std::optional<double> mm, bool inches, std::string& out)
{
    // A missing length leaves an empty field, which keeps it apart from a length of 0.
    if (mm) AppendLengthText(*mm, inches, out);
    out.push_back(',');
}

void AppendElbowColumns(const Piece& piece, bool inches, std::string& out)
{
    if (piece.angleDeg) out += fittings::FormatDecimals(*piece.angleDeg, 2);
    out.push_back(',');
    if (!piece.marks) {
        // Empty elbows, heel, centre, throat and take-out.
        out += ",,,,,";
        return;
    }
    const fittings::CutMarks& marks = *piece.marks;
    AppendField(fittings::StockElbowsText(marks), out);
    // Without a cut elbow the three mark columns stay empty, but the take-out is still written.
    const bool cut = marks.cut;
    AppendLength(cut ? std::optional<double>(marks.heelMm) : std::nullopt, inches, out);
    AppendLength(cut ? std::optional<double>(marks.centreMm) : std::nullopt, inches, out);
    AppendLength(cut ? std::optional<double>(marks.throatMm) : std::nullopt, inches, out);
    AppendLength(marks.takeOutMm, inches, out);
}

}  // namespace

std::string LengthText(double mm, bool inches)
{
    std::string text;
    AppendLengthText(mm, inches, text);
    return text;
}

void AppendLengthText(double mm, bool inches, std::string& out)
{
    if (inches) {
        fittings::AppendInches(mm, out);
    } else {
        fittings::AppendMillimetres(mm, out);
    }
}

std::string PieceReason(const Piece& piece, bool inches)
{
    // The builder leaves `reason` empty for an overlap, so the text is made here, in the unit
    // asked for.
    if (piece.overlapMm > 0) {
        return "elbows overlap: the run is " + LengthText(piece.overlapMm, inches) + (inches ? " in" : " mm") +
               " too short";
    }
    return piece.reason;
}

std::string PieceWarning(const Piece& piece, const RowOptions& options)
{
    if (!piece.cutMm) return {};
    const std::string_view unit = options.inches ? " in" : " mm";
    // Tested before the minimum, so a cut that is both too long for the stock and short gets only
    // this warning.
    if (options.stockMm && *piece.cutMm > *options.stockMm) {
        return "longer than the " + LengthText(*options.stockMm, options.inches) + std::string(unit) +
               " stock: needs a joint weld";
    }
    if (piece.shortPiece) {
        return "shorter than the " + LengthText(options.minimumPieceMm, options.inches) + std::string(unit) +
               " minimum piece";
    }
    return {};
}

void AppendCsvField(std::string_view text, std::string& out)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendCsvRow(const Piece& piece, std::size_t bar, const RowOptions& options, std::string& out)
{
    const bool pipe = piece.kind == PieceKind::Pipe;
    out += std::to_string(piece.number);
    out += pipe ? ",pipe," : ",elbow,";
    AppendField(piece.label, out);
    if (pipe) {
        // Empty angle to take-out: a pipe's own take-outs are not written.
        out += ",,,,,,";
        AppendLength(piece.lengthMm, options.inches, out);
        AppendLength(piece.cutMm, options.inches, out);
        if (bar != 0) out += std::to_string(bar);
        out.push_back(',');
    } else {
        AppendElbowColumns(piece, options.inches, out);
        // Empty length, cut and bar.
        out += ",,,";
    }
    AppendField(PieceReason(piece, options.inches), out);
    AppendCsvField(PieceWarning(piece, options), out);
    out.push_back('\n');
}

}  // namespace line
