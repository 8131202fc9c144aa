#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kOutputBlock = std::size_t{1} << 18;

// Whole lines as read, line ends included, and what they turn into. Each batch has cache
// lines of its own: the thread calculating it changes its output's size with every line,
// which would otherwise slow the thread calculating the next batch beside it.
struct alignas(64) Batch {
    std::string lines;
    std::string output;
    bool anyLineFailed = false;
    bool done = false;  // calculated, not yet written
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

// Lines in the input's order. Typed input and one job go line by line through one
// processor. With more jobs every thread, the caller's included, takes the next batch of
// whole lines from the reader itself under the input lock, calculates it, and whichever
// thread completes the oldest outstanding batch writes it and every completed one after it:
// no thread waits for another to be given its turn. The first line, long lines and a last
// line without a line end go through the one processor, once everything before them is
// written. The batches take turns in a ring of slots, two for each job, which bounds the
// memory; threads start with the first full batch, so that a small input never starts one.
class CsvRun {
public:
    CsvRun(LineReader& reader, ByteSink& output, const CsvOptions& options, bool interactive)
        : reader_(reader),
          writer_(output, kOutputBlock),
          options_(options),
          interactive_(interactive),
          processor_(true, options.line)
    {
    }

    CsvRun(const CsvRun&) = delete;
    CsvRun& operator=(const CsvRun&) = delete;

    // Processes the whole input; false when some write failed.
    bool Run()
    {
        if (options_.jobs > 1 && !interactive_) {
            RunInBatches();
        } else {
            RunLineByLine();
        }
        return writer_.Flush();
    }

    bool AnyLineFailed() const { return pieceFailed_ || batchFailed_; }

private:
    Batch& Slot(std::size_t sequence) { return slots_[sequence % slots_.size()]; }

    void RunLineByLine()
    {
        LinePiece piece;
        // Once output cannot be written, the rest of the input is not worth reading.
        while (!writer_.Failed() && reader_.Next(piece)) {
            TakePiece(piece);
            if (interactive_ && piece.endsLine) writer_.Flush();
        }
    }

    void TakePiece(const LinePiece& piece)
    {
        const LineOutcome outcome = processor_.Process(piece, writer_.Pending());
        pieceFailed_ |= IsFailure(outcome);
        firstLineDone_ |= !MayPrecedeHeader(outcome);
        writer_.FlushIfFull();
    }

    void RunInBatches()
    {
        // Room reserved once is only address space until used; output lines are a little
        // longer than their input lines.
        slots_.resize(2 * options_.jobs);
        for (Batch& batch : slots_) {
            batch.lines.reserve(options_.batchBytes);
            batch.output.reserve(2 * options_.batchBytes);
        }
        Work(true);
        for (std::thread& worker : workers_) worker.join();
    }

    void StartWorkers()
    {
        for (std::size_t i = 1; i < options_.jobs; ++i) {
            try {
                workers_.emplace_back(&CsvRun::Work, this, false);
            } catch (const std::system_error&) {
                break;  // no further thread to be had: fewer do the work, or this one alone
            }
        }
    }

    void Work(bool mayStartWorkers)
    {
        for (;;) {
            std::unique_lock<std::mutex> inputLock(inputMutex_);
            if (inputEnded_ || writeFailed_) return;
            const std::size_t sequence = taken_;
            Batch& batch = Slot(sequence);
            WaitUntilWritten(sequence + 1 > slots_.size() ? sequence + 1 - slots_.size() : 0);
            if (!FillBatch(batch)) {
                TakeNextPiece(sequence);
                continue;
            }
            ++taken_;
            const bool full = batch.lines.size() >= options_.batchBytes;
            inputLock.unlock();
            if (mayStartWorkers && full && workers_.empty()) StartWorkers();
            ProcessBatch(batch, options_.line);
            Complete(batch);
        }
    }

    // Fills the batch with whole lines, up to its size; false when the reader has none here.
    bool FillBatch(Batch& batch)
    {
        if (!firstLineDone_) return false;
        while (batch.lines.size() < options_.batchBytes) {
            const std::string_view lines = reader_.NextLines(options_.batchBytes - batch.lines.size());
            if (lines.empty()) break;
            batch.lines.append(lines);
        }
        return !batch.lines.empty();
    }

    // With the input lock held and every batch before `sequence` written, the writer is this
    // thread's alone.
    void TakeNextPiece(std::size_t sequence)
    {
        WaitUntilWritten(sequence);
        LinePiece piece;
        if (!reader_.Next(piece)) {
            inputEnded_ = true;
            return;
        }
        TakePiece(piece);
        if (writer_.Failed()) writeFailed_ = true;
    }

    // Waits until the batches before `sequence` are written and no thread is writing.
    void WaitUntilWritten(std::size_t sequence)
    {
        std::unique_lock<std::mutex> lock(outputMutex_);
        batchWritten_.wait(lock, [this, sequence] { return written_ >= sequence && !writing_; });
    }

    // Marks the batch calculated; writes it and those after it unless another thread is
    // writing, which then writes them.
    void Complete(Batch& batch)
    {
        std::unique_lock<std::mutex> lock(outputMutex_);
        batch.done = true;
        if (writing_) return;
        writing_ = true;
        while (Slot(written_).done) {
            Batch& oldest = Slot(written_);
            batchFailed_ |= oldest.anyLineFailed;
            lock.unlock();
            writer_.Write(oldest.output);
            if (writer_.Failed()) writeFailed_ = true;
            oldest.lines.clear();
            oldest.output.clear();
            oldest.anyLineFailed = false;
            lock.lock();
            oldest.done = false;
            ++written_;
        }
        writing_ = false;
        lock.unlock();
        batchWritten_.notify_all();
    }

    LineReader& reader_;
    BufferedWriter writer_;
    const CsvOptions& options_;
    const bool interactive_;

    // Under inputMutex_ (and, in a run of batches, only with every taken batch written):
    // the reader, the one processor and what it found.
    std::mutex inputMutex_;
    LineProcessor processor_;
    bool firstLineDone_ = false;
    bool pieceFailed_ = false;
    bool inputEnded_ = false;
    std::size_t taken_ = 0;  // batches by sequence number: below taken_ taken from the reader

    // Under outputMutex_: which batches are written, and who writes them.
    std::mutex outputMutex_;
    std::condition_variable batchWritten_;
    std::vector<Batch> slots_;
    std::size_t written_ = 0;
    bool writing_ = false;
    bool batchFailed_ = false;

    std::atomic<bool> writeFailed_{false};
    std::vector<std::thread> workers_;  // started and joined by the caller's thread
};

} // namespace

CsvRunResult RunCsv(ByteSource& input, ByteSink& output, const CsvOptions& options)
{
    LineReader reader(input, options.longestLine);
    CsvRun run(reader, output, options, input.Interactive());
    const bool written = run.Run();
    return {run.AnyLineFailed(), input.Failed(), !written};
}
