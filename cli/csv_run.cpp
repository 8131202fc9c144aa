#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

#include <condition_variable>
#include <mutex>
#include <optional>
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

// Batches of whole lines, calculated on worker threads while the caller reads the next ones,
// and written in the input's order; the caller calculates too once the ring is full. The
// batches take turns in a ring of slots, two for each job, which bounds the memory: a slot
// is filled again only once its last batch is written. Threads start with the first full
// batch, so that a small input never starts one.
class BatchPipeline {
public:
    BatchPipeline(BufferedWriter& writer, const CsvOptions& options)
        : writer_(writer), options_(options), slots_(2 * options.jobs)
    {
        // Room reserved once is only address space until used, and a batch that never grows
        // is never copied; output lines are a little longer than their input lines.
        for (Batch& batch : slots_) {
            batch.lines.reserve(options.batchBytes);
            batch.output.reserve(2 * options.batchBytes);
        }
    }

    BatchPipeline(const BatchPipeline&) = delete;
    BatchPipeline& operator=(const BatchPipeline&) = delete;

    ~BatchPipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        workReady_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    // How many bytes of lines the batch being filled still takes.
    std::size_t Room() const
    {
        const std::size_t filled = Filling().lines.size();
        return filled < options_.batchBytes ? options_.batchBytes - filled : 0;
    }

    void Add(std::string_view lines)
    {
        Filling().lines.append(lines);
        if (Filling().lines.size() >= options_.batchBytes) Queue(true);
    }

    // Calculates and writes every line added so far.
    void Drain()
    {
        if (!Filling().lines.empty()) Queue(false);
        while (written_ < queued_) WriteOldest();
    }

    bool AnyLineFailed() const { return anyLineFailed_; }

private:
    Batch& Slot(std::size_t sequence) { return slots_[sequence % slots_.size()]; }
    const Batch& Filling() const { return slots_[queued_ % slots_.size()]; }
    Batch& Filling() { return Slot(queued_); }

    void Queue(bool mayStartThreads)
    {
        if (workers_.empty() && mayStartThreads) StartWorkers();
        if (workers_.empty()) {
            ProcessBatch(Filling(), options_.line);
            Filling().done = true;
            ++queued_;
        } else {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                ++queued_;
            }
            workReady_.notify_one();
        }
        // The next batch needs a free slot; what is done already is written on the way. While
        // the oldest batch is still being calculated, this thread calculates one that waits,
        // rather than wait itself: a busy machine may be slow to give the workers their turn.
        while (written_ < queued_ && (queued_ - written_ == slots_.size() || IsDone(Slot(written_)))) {
            if (IsDone(Slot(written_)) || !ProcessWaitingBatch()) WriteOldest();
        }
    }

    // Calculates the next batch that no worker has taken; false when there is none.
    bool ProcessWaitingBatch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (taken_ == queued_) return false;
        Batch& batch = Slot(taken_++);
        lock.unlock();
        ProcessBatch(batch, options_.line);
        lock.lock();
        batch.done = true;
        return true;
    }

    // One job is this thread's own.
    void StartWorkers()
    {
        for (std::size_t i = 1; i < options_.jobs; ++i) {
            try {
                workers_.emplace_back(&BatchPipeline::Work, this);
            } catch (const std::system_error&) {
                break;  // no further thread to be had: fewer do the work, or this one alone
            }
        }
    }

    bool IsDone(const Batch& batch)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return batch.done;
    }

    void WriteOldest()
    {
        Batch& batch = Slot(written_);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            batchDone_.wait(lock, [&batch] { return batch.done; });
        }
        writer_.Write(batch.output);
        anyLineFailed_ |= batch.anyLineFailed;
        batch.lines.clear();
        batch.output.clear();
        batch.anyLineFailed = false;
        batch.done = false;
        ++written_;
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            workReady_.wait(lock, [this] { return stopping_ || taken_ < queued_; });
            if (taken_ == queued_) return;
            Batch& batch = Slot(taken_++);
            lock.unlock();
            ProcessBatch(batch, options_.line);
            lock.lock();
            batch.done = true;
            batchDone_.notify_one();
        }
    }

    BufferedWriter& writer_;
    const CsvOptions& options_;
    std::vector<Batch> slots_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable workReady_;  // a batch was queued, or the workers are to stop
    std::condition_variable batchDone_;
    // Batches by sequence number: those below queued_ are queued (or done), below taken_ taken
    // by a worker, below written_ written. Only the caller's thread changes queued_ and written_.
    std::size_t queued_ = 0;
    std::size_t taken_ = 0;
    std::size_t written_ = 0;
    bool stopping_ = false;
    bool anyLineFailed_ = false;
};

// With one job, and for typed input, every line is processed as it comes. With more, the
// first line and long lines are processed as they come, and the whole lines between them go
// to the batches; output keeps the input's order.
class CsvRun {
public:
    CsvRun(ByteSink& output, const CsvOptions& options, bool interactive)
        : writer_(output, kOutputBlock),
          options_(options),
          processor_(true, options.line)
    {
        if (options.jobs > 1 && !interactive) pipeline_.emplace(writer_, options_);
    }

    // Hands the reader's next whole lines to the batches; false when it has none to give
    // here, and the next piece is for Take.
    bool TakeLines(LineReader& reader)
    {
        if (!pipeline_ || !firstLineDone_) return false;
        const std::string_view lines = reader.NextLines(pipeline_->Room());
        if (lines.empty()) return false;
        pipeline_->Add(lines);
        return true;
    }

    void Take(const LinePiece& piece)
    {
        if (pipeline_) pipeline_->Drain();
        const LineOutcome outcome = processor_.Process(piece, writer_.Pending());
        anyLineFailed_ |= IsFailure(outcome);
        firstLineDone_ |= !MayPrecedeHeader(outcome);
        writer_.FlushIfFull();
    }

    // Processes what is still gathered; false when some write failed.
    bool Finish()
    {
        if (pipeline_) pipeline_->Drain();
        return writer_.Flush();
    }

    bool AnyLineFailed() const { return anyLineFailed_ || (pipeline_ && pipeline_->AnyLineFailed()); }
    bool WriteFailed() const { return writer_.Failed(); }

private:
    BufferedWriter writer_;
    CsvOptions options_;
    LineProcessor processor_;
    std::optional<BatchPipeline> pipeline_;
    bool firstLineDone_ = false;
    bool anyLineFailed_ = false;
};

} // namespace

CsvRunResult RunCsv(ByteSource& input, ByteSink& output, const CsvOptions& options)
{
    LineReader reader(input, options.longestLine);
    CsvRun run(output, options, input.Interactive());
    LinePiece piece;
    // Once output cannot be written, the rest of the input is not worth reading.
    while (!run.WriteFailed()) {
        if (run.TakeLines(reader)) continue;
        if (!reader.Next(piece)) break;
        run.Take(piece);
        if (input.Interactive() && piece.endsLine) run.Finish();
    }
    const bool written = run.Finish();
    return {run.AnyLineFailed(), input.Failed(), !written};
}
