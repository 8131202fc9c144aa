// The CSV mode's loop: input lines to output lines, streamed through fixed-size buffers.
#pragma once

#include "byte_streams.h"
#include "line_processor.h"

#include <cstddef>

// Lines longer than this, line end included, come through as "line too long" instead of
// being calculated.
inline constexpr std::size_t kLongestCalculatedLine = std::size_t{1} << 20;

// With more than one job, past this much input the lines are calculated a batch of this many
// bytes at a time, one batch per job at once, each on its own thread; a smaller input never
// starts a thread. Memory stays at a few batches per job whatever the input's length.
inline constexpr std::size_t kBatchBytes = std::size_t{1} << 18;

// The most jobs --jobs takes.
inline constexpr std::size_t kMostJobs = 64;

struct CsvRunResult {
    bool anyLineFailed;  // some line was refused or malformed
    bool readFailed;
    bool writeFailed;
};

struct CsvOptions {
    LineOptions line;     // how each line is read and answered (LineProcessor)
    std::size_t jobs = 1; // threads that calculate at once, 1 to kMostJobs
    std::size_t longestLine = kLongestCalculatedLine;
    std::size_t batchBytes = kBatchBytes;
};

// Typed input (ByteSource::Interactive) has each line's answer written before the next line
// is read; other input is written in large blocks.
CsvRunResult RunCsv(ByteSource& input, ByteSink& output, const CsvOptions& options = {});
