// How korvath-angle --line writes a line: a report for a person at the bench, or CSV rows.
// Each is a sink of the line's pieces that writes them as they come (with a stock length, the
// CSV rows wait for the bars) and ends with what needs all of them.
#pragma once

#include "buffered_writer.h"
#include "elbow_report.h"
#include "line.h"
#include "line_rows.h"

#include <memory>
#include <optional>

struct LineWriting {
    line::RowOptions rows;                // units, minimum piece, stock
    double kerfMm = 0;                    // between the cuts of a bar
    double gapMm = 0;
    const fittings::Fitting* fitting = nullptr;
};

class LineOutput : public line::PieceSink {
public:
    // After the last piece: `points` read in all.
    virtual void Finish(std::size_t points) = 0;
    // Some piece was refused.
    bool Refused() const { return refused_; }

protected:
    void Note(const line::Piece& piece) { refused_ = refused_ || piece.overlapMm > 0 || !piece.reason.empty(); }

private:
    bool refused_ = false;
};

// The header, then a row for each piece in order.
std::unique_ptr<LineOutput> MakeCsvOutput(BufferedWriter& writer, const LineWriting& writing);

// The fitting and the rule, a line for each piece (two for a cut elbow), the totals and, with
// a stock length, the bars.
std::unique_ptr<LineOutput> MakeReportOutput(BufferedWriter& writer, const LineWriting& writing);
