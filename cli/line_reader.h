// Splits a byte stream into lines without holding more than one buffer of it. A line ends
// with LF or CR LF; the line end is reported apart from the line's content. A line longer
// than the buffer comes in several pieces, so that any input can be streamed.
#pragma once

#include "byte_streams.h"

#include <string_view>
#include <vector>

struct LinePiece {
    std::string_view content;  // bytes of the line, without its line end
    std::string_view lineEnd;  // "\n", "\r\n", or empty: not the line's last piece, or a last
                               // line without a line end
    bool startsLine;           // the first piece of its line
    bool endsLine;             // the last piece of its line
};

class LineReader {
public:
    // `capacity` (at least 2) is the buffer size and so the longest line that comes whole.
    LineReader(ByteSource& source, std::size_t capacity);

    // The next piece; false at the end of the input. A piece stays valid until the next call.
    bool Next(LinePiece& piece);

    // Whole lines in a row, line ends included, as Next would give them one by one: at most
    // `maxBytes` together, or the one line that is longer. Empty where Next gives something
    // else (a long line's piece, a last line without a line end) or the input has ended.
    // Stays valid until the next call.
    std::string_view NextLines(std::size_t maxBytes);

private:
    bool Refill();
    LinePiece TakeLine(std::size_t newlineAt);
    LinePiece TakeRest();
    LinePiece TakeFullBuffer();

    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool atLineStart_ = true;
};
