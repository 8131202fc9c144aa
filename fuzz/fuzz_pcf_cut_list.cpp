// The cut list on any bytes, handed over in chunks whose sizes the first byte chooses, with a
// root gap, stock and kerf the second byte chooses: the rows and the list of materials must
// be the same as for the bytes in one piece and well-formed UTF-8, and every cut length a
// finite length of 0 or more. ASan and UBSan watch the reader, the figures, the joints and
// the nesting.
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

std::string CutListOf(std::string_view bytes, std::size_t chunk, const pcf::CutListOptions& options)
{
    Rows rows(options);
    pcf::CutList list(options, rows);
    pcf::Reader reader(list, pcf::ReadOptions{false, true, true});
    for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.Push(bytes.substr(at, chunk));
    reader.Finish();
    list.Finish();
    list.AppendMaterialRows("f", rows.text);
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
    options.materials = true;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string whole = CutListOf(bytes, bytes.size() + 1, options);
    if (CutListOf(bytes, chunk, options) != whole) Fail("cut list differs with the chunk size");
    std::string again;
    pcf::AppendUtf8(whole, again);
    if (again != whole) Fail("cut list is not well-formed UTF-8");
    return 0;
}
