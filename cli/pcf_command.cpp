#include "pcf_command.h"

#include "buffered_writer.h"
#include "csv_rows.h"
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

void AppendSummaryRow(const std::string& fileName, const FileCounts& counts, std::string& out)
{
    pcf::AppendCsvField(fileName, out);
    for (const std::size_t count : {counts.elbows, counts.trimmed, counts.refused}) {
        out.push_back(',');
        out += std::to_string(count);
    }
    out.push_back('\n');
}

// Streams `source` through a reader into `rows`; false when it could not be read to its end.
bool ReadPcf(ByteSource& source, ElbowRows& rows, std::vector<char>& buffer, const BufferedWriter& writer)
{
    pcf::Reader reader(rows);
    for (;;) {
        const std::size_t count = source.Read(buffer.data(), buffer.size());
        if (count == 0) break;
        reader.Push(std::string_view(buffer.data(), count));
        if (writer.Failed()) return true;
    }
    reader.Finish();
    return !source.Failed();
}

} // namespace

int RunPcfCommand(const std::vector<std::u16string>& arguments, const Command& command, Host& host)
{
    BufferedWriter writer(host.StandardOutput(), kOutputBlock);
    writer.Write(command.pcfSummary ? kSummaryHeader : pcf::kCsvHeader);
    ElbowRows rows(writer, command);
    std::vector<char> buffer(kReadBlock);
    std::vector<std::optional<std::size_t>> files(command.operands.begin(), command.operands.end());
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
        rows.StartFile(std::move(name));
        if (source != nullptr && !ReadPcf(*source, rows, buffer, writer)) reason = source->FailureReason();
        if (source == nullptr || !reason.empty()) {
            ReportUnreadable(arguments, index, reason, host);
            anyUnreadable = true;
            continue;
        }
        if (writer.Failed()) break;
        if (command.pcfSummary) AppendSummaryRow(rows.FileName(), rows.Counts(), writer.Pending());
        anyRefused = anyRefused || rows.Counts().refused > 0;
    }
    if (!writer.Flush()) return ReportWriteFailure(host);
    if (anyUnreadable) return kExitUsage;
    return anyRefused ? kExitRefused : kExitSuccess;
}
