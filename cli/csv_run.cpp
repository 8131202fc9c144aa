#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kOutputBlock = std::size_t{1} << 18;

// Whole lines as read, line ends included, and what they turn into.
struct Batch {
    std::string lines;
    std::string output;
    bool anyLineFailed = false;
};

// One whole line of a batch, its line end included, as the reader gave it.
LinePiece WholeLine(std::string_view line)
{
    std::size_t endLength = 0;
    if (!line.empty() && line.back() == '\n') {
        endLength = line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1;
    }
    const std::size_t contentLength = line.size() - endLength;
    return {line.substr(0, contentLength), line.substr(contentLength), true, true};
}

// Lines of a batch come after the input's first line that is not blank.
void ProcessBatch(Batch& batch, const LineOptions& options)
{
    LineProcessor processor(false, options);
    std::string_view rest = batch.lines;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::size_t length = newline == std::string_view::npos ? rest.size() : newline + 1;
        const LineOutcome outcome = processor.Process(WholeLine(rest.substr(0, length)), batch.output);
        batch.anyLineFailed |= IsFailure(outcome);
        rest.remove_prefix(length);
    }
}

// With one job every line is processed as it comes. With more, the first line, long lines
// and small inputs are processed as they come; the whole lines after them gather in one
// batch per job, and the batches are processed at once, each on its own thread. Output
// keeps the input's order: pending batches are written before anything that follows them.
class CsvRun {
public:
    CsvRun(ByteSink& output, const CsvOptions& options)
        : writer_(output, kOutputBlock),
          options_(options),
          processor_(true, options.line),
          batches_(options.jobs > 1 ? options.jobs : 0)
    {
    }

    void Take(const LinePiece& piece)
    {
        if (!batches_.empty() && firstLineDone_ && piece.startsLine && piece.endsLine) {
            Gather(piece);
            return;
        }
        ProcessBatches();
        const LineOutcome outcome = processor_.Process(piece, writer_.Pending());
        anyLineFailed_ |= IsFailure(outcome);
        firstLineDone_ |= !MayPrecedeHeader(outcome);
        writer_.FlushIfFull();
    }

    // Processes what is still gathered; false when some write failed.
    bool Finish()
    {
        ProcessBatches();
        return writer_.Flush();
    }

    bool AnyLineFailed() const { return anyLineFailed_; }
    bool WriteFailed() const { return writer_.Failed(); }

private:
    void Gather(const LinePiece& piece)
    {
        std::string& lines = batches_[filling_].lines;
        lines.append(piece.content);
        lines.append(piece.lineEnd);
        if (lines.size() < options_.batchBytes) return;
        if (filling_ + 1 < batches_.size()) {
            ++filling_;
        } else {
            ProcessBatches();
        }
    }

    void ProcessBatches()
    {
        if (batches_.empty() || batches_[0].lines.empty()) return;
        const std::size_t filled = batches_[filling_].lines.empty() ? filling_ : filling_ + 1;
        std::vector<std::thread> workers;
        workers.reserve(filled - 1);
        for (std::size_t i = 1; i < filled; ++i) {
            try {
                workers.emplace_back(ProcessBatch, std::ref(batches_[i]), std::cref(options_.line));
            } catch (const std::system_error&) {
                // No further thread to be had: this one does the batch.
                ProcessBatch(batches_[i], options_.line);
            }
        }
        ProcessBatch(batches_[0], options_.line);
        for (std::thread& worker : workers) worker.join();
        for (std::size_t i = 0; i < filled; ++i) WriteBatch(batches_[i]);
        filling_ = 0;
    }

    void WriteBatch(Batch& batch)
    {
        writer_.Write(batch.output);
        anyLineFailed_ |= batch.anyLineFailed;
        batch.lines.clear();
        batch.output.clear();
        batch.anyLineFailed = false;
    }

    BufferedWriter writer_;
    CsvOptions options_;
    LineProcessor processor_;
    std::vector<Batch> batches_;
    std::size_t filling_ = 0;
    bool firstLineDone_ = false;
    bool anyLineFailed_ = false;
};

} // namespace

CsvRunResult RunCsv(ByteSource& input, ByteSink& output, const CsvOptions& options)
{
    LineReader reader(input, options.longestLine);
    CsvRun run(output, options);
    LinePiece piece;
    // Once output cannot be written, the rest of the input is not worth reading.
    while (!run.WriteFailed() && reader.Next(piece)) {
        run.Take(piece);
        if (input.Interactive() && piece.endsLine) run.Finish();
    }
    const bool written = run.Finish();
    return {run.AnyLineFailed(), input.Failed(), !written};
}
