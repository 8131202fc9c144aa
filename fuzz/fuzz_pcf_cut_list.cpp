// The cut list on any bytes, handed over in chunks whose sizes the first byte chooses, with a
// root gap, stock, kerf and the list of materials as the second byte chooses: the rows (and
// the list of materials) must be the same as for the bytes in one piece, and, without the
// list of materials, as for the bytes read line by line as text (the reading of a drawing,
// where no PIPE's lines are passed many at a time nor its END-POINTs scanned as they come);
// well-formed UTF-8, and every cut length a finite length of 0 or more. ASan and UBSan watch
// the reader, the figures, the joints and the nesting.
#include "csv_rows.h"
#include "cut_list.h"
#include "pcf_reader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class Rows : public pcf::CutPieceSink {
public:
    explicit Rows(const pcf::CutListOptions& options) : options_(options) {}

    void OnPiece(const pcf::CutPiece& piece) override
    {
        if (piece.cutMm && !(*piece.cutMm >= 0 && std::isfinite(*piece.cutMm))) Fail("cut length not 0 or more");
        pcf::AppendCutListRow("f", piece, options_, text);
    }

    std::string text;

private:
    const pcf::CutListOptions& options_;
};

// The records a cut list alone is handed, of a reader that hands on every other record too.
class PipesAndElbows : public pcf::ElbowSink {
public:
    explicit PipesAndElbows(pcf::CutList& list) : list_(list) {}
    void OnElbow(const pcf::ElbowRecord& record) override { list_.OnElbow(record); }
    void OnComponent(const pcf::ComponentRecord& record) override
    {
        if (record.component == "PIPE") list_.OnComponent(record);
    }

private:
    pcf::CutList& list_;
};

std::string CutListOf(std::string_view bytes, std::size_t chunk, const pcf::CutListOptions& options,
                      const pcf::ReadOptions& read)
{
    Rows rows(options);
    pcf::CutList list(options, rows);
    PipesAndElbows pipesAndElbows(list);
    pcf::Reader reader(read.components ? static_cast<pcf::ElbowSink&>(pipesAndElbows) : list, read);
    for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.Push(bytes.substr(at, chunk));
    reader.Finish();
    list.Finish();
    if (options.materials) list.AppendMaterialRows("f", rows.text);
    return rows.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const std::size_t chunk = data[0] < 128 ? 1 + data[0] % 19 : data[0] - 63;
    pcf::CutListOptions options;
    options.gapMm = (data[1] & 3) * 1.5;
    if ((data[1] & 4) != 0) options.stockMm = 100.0 * (1 + (data[1] >> 4));
    options.kerfMm = (data[1] & 8) != 0 ? 3 : 0;
    options.inches = (data[1] & 16) != 0;
    options.materials = (data[1] & 32) != 0;
    const pcf::ReadOptions read{false, true, options.materials};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string whole = CutListOf(bytes, bytes.size() + 1, options, read);
    if (CutListOf(bytes, chunk, options, read) != whole) Fail("cut list differs with the chunk size");
    if (!options.materials && CutListOf(bytes, bytes.size() + 1, options, {true, true, false}) != whole) {
        Fail("cut list differs from the one of every line read as text");
    }
    std::string again;
    pcf::AppendUtf8(whole, again);
    if (again != whole) Fail("cut list is not well-formed UTF-8");
    return 0;
}
