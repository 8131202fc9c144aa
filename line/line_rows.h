// The pieces of a line as korvath-angle --line writes them, and as the web page saves them:
// RFC 4180 CSV rows, comma-separated, LF-ended, and the texts of reasons and warnings.
#pragma once

#include "line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace line {

inline constexpr std::string_view kCsvHeader =
    "piece,kind,label,angle,elbows,heel,centre,throat,take-out,length,cut,bar,reason,warning\n";

struct RowOptions {
    bool inches = false;             // lengths in inches with three decimals, else mm with one
    double minimumPieceMm = 0;       // as the line was built with
    std::optional<double> stockMm;   // the stock length cuts were nested into
};

// A length as the rows write it: "580.1" (mm) or "22.839" (in), rounded half-up from the
// exact value (fittings::FormatMillimetres, FormatInches).
std::string LengthText(double mm, bool inches);
// LengthText appended to `out`.
void AppendLengthText(double mm, bool inches, std::string& out);

// Why the piece has no angle, no elbows or no cut; empty when it has them. An overlap reads
// "elbows overlap: the run is 23.4 mm too short".
std::string PieceReason(const Piece& piece, bool inches);

// What to mind about a pipe that is cut: "shorter than the 114.3 mm minimum piece", "longer
// than the 6000.0 mm stock: needs a joint weld"; empty when nothing.
std::string PieceWarning(const Piece& piece, const RowOptions& options);

// `text` as a CSV field: quoted, with "" for a quote, when it holds a comma, a quote, CR or LF.
void AppendCsvField(std::string_view text, std::string& out);

// The row of `piece`; `bar` its stock bar (1, 2, ...; 0 for none).
void AppendCsvRow(const Piece& piece, std::size_t bar, const RowOptions& options, std::string& out);

}  // namespace line
