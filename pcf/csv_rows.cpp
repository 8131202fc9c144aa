#include "csv_rows.h"

#include <algorithm>

namespace pcf {
namespace {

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

// Plain ASCII without a comma, a quote, CR or LF: the field as it is. Most fields are.
bool IsPlain(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || c == ',' || c == '"' || c == '\r' || c == '\n';
    });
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
    if (IsPlain(text)) {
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
    AppendCsvField(fileName, out);
    out.push_back(',');
    AppendCsvField(record.pipeline, out);
    out.push_back(',');
    out += std::to_string(record.line);
    out.push_back(',');
    out.append(record.component.data(), record.component.size());
    for (const std::string* field :
         {&record.skey, &figures.bore, &figures.angle, &figures.fileAngle, &figures.agreement, &figures.radius,
          &figures.radiusClass, &figures.elbows, &figures.heel, &figures.centre, &figures.throat,
          &figures.takeOut, &figures.reason}) {
        out.push_back(',');
        AppendCsvField(*field, out);
    }
    out.push_back('\n');
}

}  // namespace pcf
