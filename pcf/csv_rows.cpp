#include "csv_rows.h"

#include <cstdint>
#include <iterator>
#include <numeric>

namespace pcf {
namespace {

// The fields of a row after file, pipeline, line and component.
constexpr std::size_t kTextColumns = 13;
// The page's WebAssembly module checks fields byte by byte and writes every row field by
// field: there its size on the wire counts for more than a few instructions a row.
#if defined(__wasm__)
constexpr bool kWordsAtOnce = false;
#else
constexpr bool kWordsAtOnce = true;
#endif

// The length of the well-formed UTF-8 sequence at `at`; 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool NeedsQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

// The fields after the component, as a row has them.
using Texts = const std::string* const[kTextColumns];

// The row field by field, quoting and converting where needed.
void AppendFieldByField(std::string_view fileName, const ElbowRecord& record, const Texts& texts, std::string& out)
{
    AppendCsvField(fileName, out);
    out.push_back(',');
    AppendCsvField(record.pipeline, out);
    out.push_back(',');
    out += std::to_string(record.line);
    out.push_back(',');
    out.append(record.component.data(), record.component.size());
    for (const std::string* text : texts) {
        out.push_back(',');
        AppendCsvField(*text, out);
    }
    out.push_back('\n');
}

}  // namespace

void AppendUtf8(std::string_view text, std::string& out)
{
    if (IsUtf8(text)) {
        out.append(text.data(), text.size());
        return;
    }
    for (const char c : text) {
        const auto value = static_cast<unsigned char>(c);
        if (value < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (value >> 6)));
            out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
}

void AppendCsvField(std::string_view text, std::string& out)
{
    if (IsPlainField(text)) {
        out.append(text.data(), text.size());
        return;
    }
    if (!NeedsQuotes(text)) {
        AppendUtf8(text, out);
        return;
    }
    std::string utf8;
    AppendUtf8(text, utf8);
    out.push_back('"');
    for (const char c : utf8) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendCsvRow(std::string_view fileName, const ElbowRecord& record, const ElbowFigures& figures,
                  std::string& out)
{
    Texts texts = {&record.skey,         &figures.bore,   &figures.angle, &figures.fileAngle, &figures.agreement,
                   &figures.radius,      &figures.radiusClass, &figures.elbows, &figures.heel, &figures.centre,
                   &figures.throat,      &figures.takeOut, &figures.reason};
    // The figures are numbers and names of ours, always plain; the other fields hold the file's
    // text (the bore as written).
    if (!kWordsAtOnce || !IsPlainField(fileName) || !IsPlainField(record.pipeline) || !IsPlainField(record.skey) ||
        !IsPlainField(figures.bore) || !IsPlainField(figures.reason)) {
        AppendFieldByField(fileName, record, texts, out);
        return;
    }
    // Every field as it is: the row's bytes in one piece, a comma after each field but the
    // last, then LF.
    const std::size_t lineLength = DecimalLength(record.line);
    const std::size_t size =
        std::accumulate(std::begin(texts), std::end(texts),
                        fileName.size() + record.pipeline.size() + lineLength + record.component.size() + kTextColumns + 4,
                        [](std::size_t sum, const std::string* text) { return sum + text->size(); });
    const std::size_t start = out.size();
    out.resize(start + size);
    char* at = &out[start];
    const auto put = [&at](std::string_view field, char after) {
        CopyBytes(field, at);
        at += field.size();
        *at++ = after;
    };
    put(fileName, ',');
    put(record.pipeline, ',');
    at += lineLength;
    WriteDecimal(record.line, lineLength, at);
    *at++ = ',';
    put(record.component, ',');
    for (std::size_t i = 0; i < kTextColumns; ++i) put(*texts[i], i + 1 < kTextColumns ? ',' : '\n');
}

}  // namespace pcf
