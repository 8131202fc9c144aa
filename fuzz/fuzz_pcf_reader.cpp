// The PCF reader on any bytes, handed over in chunks whose sizes the first byte chooses: the
// rows (every elbow's figures written as CSV) must be the same as for the bytes in one piece,
// and well-formed UTF-8 whatever the file held. ASan and UBSan watch the reader, the figures
// and the cut marks behind them. Chunks of 1 to 19 bytes split CR LFs, keywords and numbers
// and leave the reader's blocks of 64 bytes unused; chunks of 65 to 192 bytes split those
// blocks.
#include "csv_rows.h"
#include "elbow_figures.h"
#include "pcf_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Rows : public pcf::ElbowSink {
public:
    void OnElbow(const pcf::ElbowRecord& record) override
    {
        pcf::FigureElbow(record, {}, figures_);
        pcf::AppendCsvRow("f", record, figures_, text);
    }

    std::string text;

private:
    pcf::ElbowFigures figures_;
};

std::string RowsOf(std::string_view bytes, std::size_t chunk)
{
    Rows rows;
    pcf::Reader reader(rows);
    for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.Push(bytes.substr(at, chunk));
    reader.Finish();
    return rows.text;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t chunk = data[0] < 128 ? 1 + data[0] % 19 : data[0] - 63;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string whole = RowsOf(bytes, bytes.size() + 1);
    if (RowsOf(bytes, chunk) != whole) Fail("rows differ with the chunk size");
    std::string again;
    pcf::AppendUtf8(whole, again);
    if (again != whole) Fail("rows are not well-formed UTF-8");
    return 0;
}
