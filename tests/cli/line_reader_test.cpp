#include "line_reader.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One piece as text: content, then "|" and the line end spelled out, then the flags
// "s" (starts its line) and "e" (ends its line).
std::string Describe(const LinePiece& piece)
{
    std::string text(piece.content);
    text += "|";
    text += piece.lineEnd == "\r\n" ? "CRLF" : piece.lineEnd == "\n" ? "LF" : "";
    text += "|";
    if (piece.startsLine) text += "s";
    if (piece.endsLine) text += "e";
    return text;
}

std::vector<std::string> ReadAll(const std::string& input, std::size_t capacity, std::size_t chunk)
{
    StringSource source(input, chunk);
    LineReader reader(source, capacity);
    std::vector<std::string> pieces;
    LinePiece piece;
    while (reader.Next(piece)) pieces.push_back(Describe(piece));
    return pieces;
}

struct ReaderCase {
    const char* name;
    std::string input;
    std::size_t capacity;
    std::vector<std::string> expected;
};

// Columns: name, input, buffer capacity, expected pieces. Reads come three bytes at a time.
const ReaderCase kReaderCases[] = {
    {"LF and CR LF", "ab\ncd\r\nef\n", 16, {"ab|LF|se", "cd|CRLF|se", "ef|LF|se"}},
    {"last line without end", "ab\ncd", 16, {"ab|LF|se", "cd||se"}},
    {"empty lines", "\n\r\n", 16, {"|LF|se", "|CRLF|se"}},
    {"lone CR is content", "a\rb\n", 16, {"a\rb|LF|se"}},
    {"empty input", "", 16, {}},
    {"line exactly fills buffer", "abcd\nxy\n", 5, {"abcd|LF|se", "xy|LF|se"}},
    {"long line in pieces", "abcdefghij\nxy\n", 4,
     {"abcd||s", "efgh||", "ij|LF|e", "xy|LF|se"}},
    {"CR LF split by the buffer", "abc\r\nxy\n", 4, {"abc||s", "|CRLF|e", "xy|LF|se"}},
    {"long last line", "abcdefgh", 4, {"abcd||s", "efgh||", "||e"}},
};

TEST(LineReaderTest, SplitsIntoLinesAndPieces)
{
    for (const ReaderCase& c : kReaderCases) {
        EXPECT_EQ(ReadAll(c.input, c.capacity, 3), c.expected) << "case: " << c.name;
    }
}

} // namespace
