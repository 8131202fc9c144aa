#include "csv_run.h"

#include "buffered_writer.h"
#include "line_processor.h"
#include "line_reader.h"

namespace {

constexpr std::size_t kOutputBlock = std::size_t{1} << 18;

} // namespace

CsvRunResult RunCsv(ByteSource& input, ByteSink& output, std::size_t longestLine)
{
    LineReader reader(input, longestLine);
    BufferedWriter writer(output, kOutputBlock);
    LineProcessor processor;
    bool anyLineFailed = false;
    LinePiece piece;
    while (reader.Next(piece)) {
        anyLineFailed |= IsFailure(processor.Process(piece, writer.Pending()));
        writer.FlushIfFull();
    }
    const bool written = writer.Flush();
    return {anyLineFailed, input.Failed(), !written};
}
