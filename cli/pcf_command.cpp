/*
 * Runs PCF files or standard input through a reader and writes CSV: a row per elbow, a summary row
 * per file, a cut list or its materials. Two sinks are built for the run and share one
 * BufferedWriter; command.cutList decides which of them a file's reader feeds. For a file the
 * order is StartFile on both sinks, ReadPcf, then EndFile or the summary row. A file that cannot
 * be read skips that last step and the loop goes on, while a failed write ends it.
 */
#include "pcf_command.h"

#include "buffered_writer.h"
#include "csv_rows.h"
#include "cut_list.h"
#include "elbow_figures.h"
#include "pcf_reader.h"
#include "reports.h"
#include "utf8.h"

#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 16;
constexpr std::size_t kOutputBlock = std::size_t{1} << 16;
constexpr std::string_view kSummaryHeader = "file,elbows,trimmed,refused\n";

// trimmed and refused are counted independently of each other: an elbow with both marks adds to
// both, so the two need not add up to elbows.
struct FileCounts {
    std::size_t elbows = 0;
    std::size_t trimmed = 0;
    std::size_t refused = 0;
};

// Works out each elbow as the reader hands it on and writes its row, or counts it.
class ElbowRows : public pcf::ElbowSink {
public:
    ElbowRows(BufferedWriter& writer, const Command& command)
        : writer_(writer), summary_(command.pcfSummary)
    {
        options_.pipeSeries = command.pipeSeries;
    }

    void StartFile(std::string name)
    {
        fileName_ = std::move(name);
        counts_ = FileCounts{};
    }

    const std::string& FileName() const { return fileName_; }
    const FileCounts& Counts() const { return counts_; }

    void OnElbow(const pcf::ElbowRecord& record) override
    {
        pcf::FigureElbow(record, options_, figures_);
        ++counts_.elbows;
        if (figures_.trimmed) ++counts_.trimmed;
        if (!figures_.reason.empty()) ++counts_.refused;
        // Counting comes first because the exit status needs refused in a run with rows too; a
        // summary run stops here and writes nothing per elbow.
        if (summary_) return;
        pcf::AppendCsvRow(fileName_, record, figures_, writer_.Pending());
        writer_.FlushIfFull();
    }

private:
    BufferedWriter& writer_;
    bool summary_;
    pcf::FigureOptions options_;
    pcf::ElbowFigures figures_;
    std::string fileName_;
    FileCounts counts_;
};

pcf::CutListOptions CutListOptionsOf(const Command& command)
{
    pcf::CutListOptions options;
    options.figures.pipeSeries = command.pipeSeries;
    options.gapMm = command.gapMm;
    options.materials = command.materials;
    options.stockMm = command.stockMm;
    if (command.elbow) {
        options.kerfMm = command.elbow->kerfMm;
        options.inches = command.elbow->inches;
    }
    return options;
}

// Writes the cut list's rows as they come, or keeps its materials for the end of each file.
class CutListRows : public pcf::CutPieceSink {
public:
    // list_ and rows_ are built from options_, so options_ must stay declared before them: members
    // are initialised in declaration order.
    CutListRows(BufferedWriter& writer, const Command& command)
        : writer_(writer),
          materials_(command.materials),
          options_(CutListOptionsOf(command)),
          list_(options_, *this),
          rows_(options_)
    {
    }

    void StartFile(std::string name)
    {
        // Rows still held here belong to a file that broke off before EndFile; they go out before
        // the name and the list change to the new file.
        Release();
        fileName_ = std::move(name);
        list_.Reset();
        refused_ = false;
        rows_.StartFile(fileName_);
    }

    // The end of the file: its last pipeline, and its materials when they are asked for.
    void EndFile()
    {
        list_.Finish();
        Release();
        if (materials_) list_.AppendMaterialRows(fileName_, writer_.Pending());
    }

    // The rows held, to the output: at the end of a file, or of one that could not be read on.
    void Release()
    {
        rows_.Release(writer_.Pending());
        writer_.FlushIfFull();
    }

    const std::string& FileName() const { return fileName_; }
    bool Refused() const { return refused_; }
    pcf::CutList& List() { return list_; }

    void OnPiece(const pcf::CutPiece& piece) override
    {
        // Where the piece has an elbow, the elbow's reason counts instead of the piece's own. It
        // is noted before the return for materials, so that a materials run, which writes no piece
        // rows, can still end with kExitRefused.
        const std::string& reason = piece.elbow != nullptr ? piece.elbow->reason : piece.reason;
        refused_ = refused_ || !reason.empty();
        if (materials_) return;
        rows_.Append(piece, writer_.Pending());
        writer_.FlushIfFull();
    }

private:
    BufferedWriter& writer_;
    bool materials_;
    pcf::CutListOptions options_;
    pcf::CutList list_;
    pcf::CutListRowWriter rows_;
    std::string fileName_;
    bool refused_ = false;
};

// Counts of 12, 3 and 1 end the row as ",12,3,1", in the order of kSummaryHeader.
void AppendSummaryRow(const std::string& fileName, const FileCounts& counts, std::string& out)
{
    pcf::AppendCsvField(fileName, out);
    for (const std::size_t count : {counts.elbows, counts.trimmed, counts.refused}) {
        out.push_back(',');
        out += std::to_string(count);
    }
    out.push_back('\n');
}

// Streams `source` through `reader`; false when it could not be read to its end.
bool ReadPcf(ByteSource& source, pcf::Reader& reader, std::vector<char>& buffer, const BufferedWriter& writer)
{
    for (;;) {
        const std::size_t count = source.Read(buffer.data(), buffer.size());
        if (count == 0) break;
        reader.Push(std::string_view(buffer.data(), count));
        // A failed write also returns true: the input is not at fault and must not be reported as
        // unreadable. The caller tests writer.Failed() itself and leaves its loop.
        if (writer.Failed()) return true;
    }
    reader.Finish();
    return !source.Failed();
}

} // namespace

int RunPcfCommand(const std::vector<std::u16string>& arguments, const Command& command, Host& host)
{
    BufferedWriter writer(host.StandardOutput(), kOutputBlock);
    writer.Write(command.materials ? pcf::kMaterialsHeader
                 : command.cutList ? pcf::kCutListHeader
                 : command.pcfSummary ? kSummaryHeader
                                      : pcf::kCsvHeader);
    ElbowRows rows(writer, command);
    CutListRows cutList(writer, command);
    std::vector<char> buffer(kReadBlock);
    std::vector<std::optional<std::size_t>> files(command.operands.begin(), command.operands.end());
    // One entry without an index stands for standard input, so a run without operands and "-" take
    // the same path.
    if (files.empty()) files.emplace_back();
    bool anyUnreadable = false;
    bool anyRefused = false;
    for (std::optional<std::size_t> index : files) {
        if (index && arguments[*index] == u"-") index.reset();
        std::string name = "-";
        if (index) {
            name.clear();
            AppendUtf8FromUtf16(arguments[*index], name);
        }
        std::string reason;
        std::unique_ptr<ByteSource> file = index ? host.OpenArgumentFile(*index, reason) : nullptr;
        ByteSource* source = index ? file.get() : &host.StandardInput();
        rows.StartFile(name);
        cutList.StartFile(std::move(name));
        pcf::Reader reader = command.cutList
                                 ? pcf::Reader(cutList.List(), pcf::ReadOptions{false, true, command.materials})
                                 : pcf::Reader(rows);
        if (source != nullptr && !ReadPcf(*source, reader, buffer, writer)) reason = source->FailureReason();
        // An open that failed leaves source null; a read that failed fills reason. Elbow rows
        // already written stay in the output, but the file gets no summary row.
        if (source == nullptr || !reason.empty()) {
            ReportUnreadable(arguments, index, reason, host);
            anyUnreadable = true;
            continue;
        }
        if (writer.Failed()) break;
        if (command.cutList) {
            cutList.EndFile();
            anyRefused = anyRefused || cutList.Refused();
            continue;
        }
        if (command.pcfSummary) AppendSummaryRow(rows.FileName(), rows.Counts(), writer.Pending());
        anyRefused = anyRefused || rows.Counts().refused > 0;
    }
    // The last file may have broken off before EndFile, with no further StartFile to release its
    // rows.
    cutList.Release();
    if (!writer.Flush()) return ReportWriteFailure(host);
    if (anyUnreadable) return kExitUsage;
    return anyRefused ? kExitRefused : kExitSuccess;
}
