// Reading PCF text in tests: a file's bytes, and the CSV rows of its elbows as korvath-angle
// --pcf writes them (no header), for the text handed over in chunks of a given size.
#pragma once

#include "csv_rows.h"
#include "elbow_figures.h"
#include "pcf_reader.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace pcf_test {

// The bytes of `path`; `found` false when it cannot be read.
inline std::string ReadFileBytes(const std::string& path, bool* found = nullptr)
{
    std::ifstream file(path, std::ios::binary);
    if (found) *found = static_cast<bool>(file);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class RowCollector : public pcf::ElbowSink {
public:
    explicit RowCollector(std::string_view fileName, pcf::FigureOptions options = {})
        : fileName_(fileName), options_(options)
    {
    }

    void OnElbow(const pcf::ElbowRecord& record) override
    {
        pcf::FigureElbow(record, options_, figures_);
        pcf::AppendCsvRow(fileName_, record, figures_, rows_);
        ++count_;
    }

    const std::string& Rows() const { return rows_; }
    std::size_t Count() const { return count_; }

private:
    std::string fileName_;
    pcf::FigureOptions options_;
    pcf::ElbowFigures figures_;
    std::string rows_;
    std::size_t count_ = 0;
};

// The rows of `text` handed to the reader `chunk` bytes at a time (0: all at once).
inline std::string RowsOf(std::string_view text, std::size_t chunk = 0, pcf::FigureOptions options = {})
{
    RowCollector rows("f", options);
    pcf::Reader reader(rows);
    if (chunk == 0) chunk = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += chunk) reader.Push(text.substr(at, chunk));
    reader.Finish();
    return rows.Rows();
}

}  // namespace pcf_test
