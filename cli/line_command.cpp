/*
 * Takes a list of points to a finished report or CSV and an exit status. Points are read line by
 * line and added to a builder, which was given the output when it was made; both outputs write
 * through one buffered writer. The options are worked out once, and the output keeps a pointer
 * into them, so they must outlive it. After the last point the builder is finished first, then the
 * output, then the writer is flushed, and the exit status is chosen last.
 */
#include "line_command.h"

#include "decoding_source.h"
#include "line_reader.h"
#include "line_report.h"
#include "point_reader.h"
#include "reports.h"

#include <memory>

namespace {

// Longer lines of points are malformed: no coordinates take so much.
constexpr std::size_t kLongestPointLine = std::size_t{1} << 16;
constexpr std::size_t kOutputBlock = std::size_t{1} << 16;

// An elbow whose fitting has no name leaves the fitting unset, yet its kerf and stations are still
// taken over.
line::LineOptions LineOptionsOf(const Command& command)
{
    line::LineOptions options;
    if (command.elbow && !command.elbow->fitting.name.empty()) options.fitting = command.elbow->fitting;
    options.gapMm = command.gapMm;
    options.kerfMm = command.elbow ? command.elbow->kerfMm : 0;
    options.stations = command.elbow ? command.elbow->stations : 0;
    // Has to follow the fitting above, from which the default is worked out when the command gives
    // no minimum.
    options.minimumPieceMm = command.minimumPieceMm.value_or(line::DefaultMinimumPiece(options.fitting));
    return options;
}

LineWriting WritingOf(const Command& command, const line::LineOptions& options)
{
    LineWriting writing;
    writing.rows.inches = command.elbow && command.elbow->inches;
    writing.rows.minimumPieceMm = options.minimumPieceMm;
    writing.rows.stockMm = command.stockMm;
    writing.kerfMm = options.kerfMm;
    writing.gapMm = options.gapMm;
    // Points into `options`, so the caller must keep that object alive and in place as long as the
    // writing is used.
    writing.fitting = options.fitting ? &*options.fitting : nullptr;
    return writing;
}

struct PointsRead {
    bool malformed = false;
};

// Feeds the points of `input` to `builder`; stops at a malformed line, reported on standard
// error with its number.
PointsRead ReadPoints(ByteSource& input, const Command& command, line::LineBuilder& builder,
                      const BufferedWriter& writer, Host& host)
{
    PointReader points(command.pointFields, command.strict);
    LineReader reader(input, kLongestPointLine);
    LinePiece piece;
    std::uint64_t lineNumber = 0;
    while (!writer.Failed() && reader.Next(piece)) {
        if (!piece.startsLine) continue;
        // Counts blank and other skipped lines too, so that the number reported is the line's
        // place in the input.
        ++lineNumber;
        const PointLine* read = nullptr;
        std::string reason = "line too long";
        // A piece that starts its line without ending it filled the reader's buffer, and the
        // reason stays "line too long".
        if (piece.endsLine) {
            read = &points.Read(piece.content);
            if (read->kind == PointLineKind::Point) builder.Add(read->point, read->label);
            if (read->kind != PointLineKind::Malformed) continue;
            reason = read->reason;
        }
        WriteError("line " + std::to_string(lineNumber) + ": " + reason + ": the line stops before it, at point " +
                       std::to_string(builder.Points()),
                   host);
        return {true};
    }
    return {false};
}

}  // namespace

int RunLineCommand(const std::vector<std::u16string>& arguments, const Command& command, Host& host)
{
    std::unique_ptr<ByteSource> file;
    if (command.inputFile) {
        std::string reason;
        file = host.OpenArgumentFile(*command.inputFile, reason);
        if (!file) {
            ReportUnreadable(arguments, command.inputFile, reason, host);
            return kExitUsage;
        }
    }
    DecodingSource input(file ? *file : host.StandardInput());
    const line::LineOptions options = LineOptionsOf(command);
    BufferedWriter writer(host.StandardOutput(), kOutputBlock);
    const std::unique_ptr<LineOutput> output =
        command.lineCsv ? MakeCsvOutput(writer, WritingOf(command, options)) : MakeReportOutput(writer, WritingOf(command, options));
    line::LineBuilder builder(options, *output);
    const PointsRead read = ReadPoints(input, command, builder, writer, host);
    // To the reading loop a failed source can look like one that has ended, so the failure is
    // asked for here, before the line is finished as if complete.
    if (input.Failed()) {
        ReportUnreadable(arguments, command.inputFile, input.FailureReason(), host);
        return kExitUsage;
    }
    const std::size_t points = builder.Points();
    // After a malformed line the builder is left unfinished, but the output is still finished, so
    // that totals and rows kept for nesting are written for the pieces it already has.
    if (!read.malformed) builder.Finish();
    output->Finish(points);
    if (!writer.Flush()) return ReportWriteFailure(host);
    // A malformed line has already been reported, and a second message about too few points would
    // only hide the cause.
    if (points < 2 && !read.malformed) {
        WriteError("a line needs two points or more, " + std::to_string(points) + " given", host);
        return kExitRefused;
    }
    return read.malformed || output->Refused() ? kExitRefused : kExitSuccess;
}
