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

// Runs of whole lines as NextLines gives them ("[...]"), and Next's pieces where it gives none.
std::vector<std::string> ReadRuns(const std::string& input, std::size_t capacity, std::size_t maxBytes)
{
    StringSource source(input, 3);
    LineReader reader(source, capacity);
    std::vector<std::string> taken;
    LinePiece piece;
    for (;;) {
        const std::string_view lines = reader.NextLines(maxBytes);
        if (!lines.empty()) {
            taken.push_back("[" + std::string(lines) + "]");
        } else if (reader.Next(piece)) {
            taken.push_back(Describe(piece));
        } else {
            return taken;
        }
    }
}

struct RunCase {
    const char* name;
    std::string input;
    std::size_t capacity;
    std::size_t maxBytes;
    std::vector<std::string> expected;
};

// Columns: name, input, buffer capacity, most bytes a run, expected runs and pieces. Reads
// come three bytes at a time, so a run holds the lines of the bytes buffered so far.
const RunCase kRunCases[] = {
    {"lines gathered as buffered", "ab\ncd\r\nef\n", 16, 100, {"[ab\n]", "[cd\r\n]", "[ef\n]"}},
    {"several lines a run", "a\nb\nc\nd\n", 16, 100, {"[a\n]", "[b\nc\n]", "[d\n]"}},
    {"run cut at the limit", "a\nb\nc\nd\n", 16, 3, {"[a\n]", "[b\n]", "[c\n]", "[d\n]"}},
    {"line longer than the limit", "abcdef\nx\n", 16, 2, {"[abcdef\n]", "[x\n]"}},
    {"last line without end from Next", "ab\ncd", 16, 100, {"[ab\n]", "cd||se"}},
    {"line exactly fills buffer", "abcd\nxy\n", 5, 100, {"[abcd\n]", "[xy\n]"}},
    {"long line from Next, then runs again", "ab\nabcdefghij\nxy\n", 4, 100,
     {"[ab\n]", "abcd||s", "efgh||", "ij|LF|e", "[xy\n]"}},
    {"CR LF split by the buffer", "abc\r\nxy\n", 4, 100, {"abc||s", "|CRLF|e", "[xy\n]"}},
    {"empty input", "", 16, 100, {}},
};

TEST(LineReaderTest, GivesRunsOfWholeLines)
{
    for (const RunCase& c : kRunCases) {
        EXPECT_EQ(ReadRuns(c.input, c.capacity, c.maxBytes), c.expected) << "case: " << c.name;
    }
}

} // namespace
