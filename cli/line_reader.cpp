/*
 * Hands out views into one fixed buffer, whose unread bytes lie between `begin_` and `end_`. Next
 * looks for a newline there, and refills when none is found until the input ends or the buffer is
 * full. Refilling moves the unread bytes to the front, which is why earlier pieces become invalid.
 */
#include "line_reader.h"

#include <cstring>

// With a single byte, a buffer holding just a CR would give empty pieces forever, because
// TakeFullBuffer holds that CR back.
LineReader::LineReader(ByteSource& source, std::size_t capacity)
    : source_(source), buffer_(capacity < 2 ? 2 : capacity)
{
}

bool LineReader::Next(LinePiece& piece)
{
    for (;;) {
        const char* data = buffer_.data();
        const void* newline = std::memchr(data + begin_, '\n', end_ - begin_);
        if (newline != nullptr) {
            piece = TakeLine(static_cast<std::size_t>(static_cast<const char*>(newline) - data));
            return true;
        }
        if (atEnd_) {
            // A long line that ended with the input still needs its last, empty piece.
            if (begin_ == end_ && atLineStart_) return false;
            piece = TakeRest();
            return true;
        }
        if (begin_ == 0 && end_ == buffer_.size()) {
            piece = TakeFullBuffer();
            return true;
        }
        // Here the buffer has free space or can gain it by moving, so a read of zero bytes means
        // the end and not a full buffer.
        atEnd_ = !Refill();
    }
}

std::string_view LineReader::NextLines(std::size_t maxBytes)
{
    if (!atLineStart_) return {};
    for (;;) {
        const std::string_view buffered(buffer_.data() + begin_, end_ - begin_);
        std::size_t lastNewline = buffered.substr(0, maxBytes).rfind('\n');
        // The first line alone exceeds the limit: with `maxBytes` 4, "12345\n6\n" gives "12345\n".
        if (lastNewline == std::string_view::npos) lastNewline = buffered.find('\n', maxBytes);
        if (lastNewline != std::string_view::npos) {
            begin_ += lastNewline + 1;
            return buffered.substr(0, lastNewline + 1);
        }
        if (atEnd_ || (begin_ == 0 && end_ == buffer_.size())) return {};
        atEnd_ = !Refill();
    }
}

bool LineReader::Refill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t count = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
    end_ += count;
    return count > 0;
}

LinePiece LineReader::TakeLine(std::size_t newlineAt)
{
    const char* data = buffer_.data();
    std::size_t contentEnd = newlineAt;
    // The CR is still in the buffer even after a long line's earlier pieces, as TakeFullBuffer
    // never gives one away at its end.
    if (contentEnd > begin_ && data[contentEnd - 1] == '\r') --contentEnd;
    LinePiece piece{{data + begin_, contentEnd - begin_},
                    {data + contentEnd, newlineAt + 1 - contentEnd},
                    atLineStart_,
                    true};
    begin_ = newlineAt + 1;
    atLineStart_ = true;
    return piece;
}

LinePiece LineReader::TakeRest()
{
    LinePiece piece{{buffer_.data() + begin_, end_ - begin_}, {}, atLineStart_, true};
    begin_ = end_;
    atLineStart_ = true;
    return piece;
}

LinePiece LineReader::TakeFullBuffer()
{
    // A CR at the very end may be the first half of a CR LF: keep it for the next piece.
    std::size_t length = end_;
    if (buffer_[length - 1] == '\r') --length;
    LinePiece piece{{buffer_.data(), length}, {}, atLineStart_, false};
    begin_ = length;
    atLineStart_ = false;
    return piece;
}
