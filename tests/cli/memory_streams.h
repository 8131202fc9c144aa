// Byte streams over strings, for feeding the CSV loop and catching what it writes.
#pragma once

#include "byte_streams.h"

#include <algorithm>
#include <string>

// Hands out its text at most `chunk` bytes per Read, as a pipe would.
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string text, std::size_t chunk = 7)
        : text_(std::move(text)), chunk_(chunk) {}

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        const std::size_t count = std::min({capacity, chunk_, text_.size() - position_});
        std::copy_n(text_.data() + position_, count, buffer);
        position_ += count;
        return count;
    }

    bool Failed() const override { return false; }

private:
    std::string text_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

class StringSink : public ByteSink {
public:
    bool Write(std::string_view bytes) override
    {
        text.append(bytes);
        return true;
    }

    std::string text;
};
