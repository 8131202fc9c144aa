// The rows of korvath-angle --pcf as CSV: a header, then one line for each elbow record, in
// the columns below, comma-separated, LF-ended, a field quoted as RFC 4180 has it when it
// holds a comma, a double quote, CR or LF ("" for a quote inside).
#pragma once

#include "elbow_figures.h"
#include "pcf_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pcf {

inline constexpr std::string_view kCsvHeader =
    "file,pipeline,line,component,skey,bore,angle,file-angle,agreement,radius,class,elbows,heel,"
    "centre,throat,take-out,reason\n";

// `text` as UTF-8: as it is when it is well-formed UTF-8 already, else read as Latin-1 (each
// byte the code point of its value; the writers of these files use one or the other).
void AppendUtf8(std::string_view text, std::string& out);

// `text` as a CSV field, in UTF-8 as AppendUtf8 makes it, quoted where needed.
void AppendCsvField(std::string_view text, std::string& out);

// Whether AppendCsvField writes `text` as it is: plain ASCII without a comma, a quote, CR
// or LF.
bool IsPlainField(std::string_view text);

// The digits of `value` in decimal, and the same written into the bytes before `end`.
std::size_t DecimalLength(std::uint64_t value);
void WriteDecimal(std::uint64_t value, std::size_t length, char* end);

// The row of one elbow record of the file named `fileName` (UTF-8, as the user gave it).
void AppendCsvRow(std::string_view fileName, const ElbowRecord& record, const ElbowFigures& figures,
                  std::string& out);

}  // namespace pcf
