#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

#include <algorithm>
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

class TextSource : public ByteSource {
public:
    explicit TextSource(std::string_view text) : rest_(text) {}

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        const std::size_t count = std::min(capacity, rest_.size());
        rest_.copy(buffer, count);
        rest_.remove_prefix(count);
        return count;
    }

    bool Failed() const override { return false; }

private:
    std::string_view rest_;
};

// Lines of a batch come after the input's first line and each fits the reader whole.
void ProcessBatch(Batch& batch)
{
    TextSource source(batch.lines);
    LineReader reader(source, batch.lines.size() + 1);
    LineProcessor processor(false);
    LinePiece piece;
    while (reader.Next(piece)) {
        batch.anyLineFailed |= IsFailure(processor.Process(piece, batch.output));
    }
}

// The first line, long lines and small inputs are processed as they come; the whole lines
// after them gather in two batches that two threads process at once. Output keeps the
// input's order: pending batches are written before anything that follows them.
class CsvRun {
public:
    CsvRun(ByteSink& output, std::size_t batchBytes)
        : writer_(output, kOutputBlock), batchBytes_(batchBytes)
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

private:
    void Gather(const LinePiece& piece)
    {
        std::string& lines = batches_[filling_].lines;
        lines.append(piece.content);
        lines.append(piece.lineEnd);
        if (lines.size() < batchBytes_) return;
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
            ProcessBatch(batches_[0]);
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
            worker = std::thread(ProcessBatch, std::ref(batches_[1]));
        } catch (const std::system_error&) {
            // No second thread to be had: this one does both.
            ProcessBatch(batches_[1]);
        }
        ProcessBatch(batches_[0]);
        if (worker.joinable()) worker.join();
    }

    void WriteBatch(Batch& batch)
    {
        writer_.Pending().append(batch.output);
        writer_.FlushIfFull();
        anyLineFailed_ |= batch.anyLineFailed;
        batch.lines.clear();
        batch.output.clear();
        batch.anyLineFailed = false;
    }

    BufferedWriter writer_;
    std::size_t batchBytes_;
    LineProcessor processor_;
    std::array<Batch, 2> batches_;
    std::size_t filling_ = 0;
    bool firstLineDone_ = false;
    bool anyLineFailed_ = false;
};

} // namespace

CsvRunResult RunCsv(ByteSource& input, ByteSink& output, std::size_t longestLine,
                    std::size_t batchBytes)
{
    LineReader reader(input, longestLine);
    CsvRun run(output, batchBytes);
    LinePiece piece;
    while (reader.Next(piece)) run.Take(piece);
    const bool written = run.Finish();
    return {run.AnyLineFailed(), input.Failed(), !written};
}
