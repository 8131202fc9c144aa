#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

#include <array>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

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

// Lines of a batch come after the input's first line.
void ProcessBatch(Batch& batch, bool strict)
{
    LineProcessor processor(false, strict);
    std::string_view rest = batch.lines;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::size_t length = newline == std::string_view::npos ? rest.size() : newline + 1;
        const LineOutcome outcome = processor.Process(WholeLine(rest.substr(0, length)), batch.output);
        batch.anyLineFailed |= IsFailure(outcome);
        rest.remove_prefix(length);
    }
}

// The first line, long lines and small inputs are processed as they come; the whole lines
// after them gather in two batches that two threads process at once. Output keeps the
// input's order: pending batches are written before anything that follows them.
class CsvRun {
public:
    CsvRun(ByteSink& output, const CsvOptions& options)
        : writer_(output, kOutputBlock), options_(options), processor_(true, options.strict)
    {
    }

    void Take(const LinePiece& piece)
    {
        if (firstLineDone_ && piece.startsLine && piece.endsLine) {
            Gather(piece);
            return;
        }
        ProcessBatches();
        const LineOutcome outcome = processor_.Process(piece, writer_.Pending());
        anyLineFailed_ |= IsFailure(outcome);
        firstLineDone_ |= outcome != LineOutcome::Pending;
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
        if (filling_ == 0) {
            filling_ = 1;
        } else {
            ProcessBatches();
        }
    }

    void ProcessBatches()
    {
        if (batches_[0].lines.empty()) return;
        if (batches_[1].lines.empty()) {
            ProcessBatch(batches_[0], options_.strict);
        } else {
            ProcessTwoBatches();
        }
        for (Batch& batch : batches_) WriteBatch(batch);
        filling_ = 0;
    }

    void ProcessTwoBatches()
    {
        std::thread worker;
        try {
            worker = std::thread(ProcessBatch, std::ref(batches_[1]), options_.strict);
        } catch (const std::system_error&) {
            // No second thread to be had: this one does both.
            ProcessBatch(batches_[1], options_.strict);
        }
        ProcessBatch(batches_[0], options_.strict);
        if (worker.joinable()) worker.join();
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
    std::array<Batch, 2> batches_;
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
    while (!run.WriteFailed() && reader.Next(piece)) run.Take(piece);
    const bool written = run.Finish();
    return {run.AnyLineFailed(), input.Failed(), !written};
}
