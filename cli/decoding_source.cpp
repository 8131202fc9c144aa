#include "decoding_source.h"

#include <algorithm>

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;

} // namespace

// Reads until the first two bytes are known, or the first is neither FF nor FE: typed input
// is not held back waiting for a byte that cannot make a mark.
void DecodingSource::ReadStart()
{
    started_ = true;
    raw_.resize(kChunk);
    std::string start;
    for (;;) {
        const bool undecided = start.empty() || (start.size() < 2 && (start[0] == '\xFF' || start[0] == '\xFE'));
        if (!undecided) break;
        const std::size_t count = source_.Read(raw_.data(), raw_.size());
        if (count == 0) break;
        start.append(raw_, 0, count);
    }
    if (start.size() >= 2 && (start.compare(0, 2, "\xFF\xFE") == 0 || start.compare(0, 2, "\xFE\xFF") == 0)) {
        decoder_.emplace(start[0] == '\xFE');
        decoder_->Decode(start, ready_);
    } else {
        ready_ = std::move(start);
    }
}

bool DecodingSource::DecodeMore()
{
    if (ended_) return false;
    ready_.clear();
    readyFrom_ = 0;
    const std::size_t count = source_.Read(raw_.data(), raw_.size());
    if (count == 0) {
        decoder_->Finish(ready_);
        ended_ = true;
    } else {
        decoder_->Decode(std::string_view(raw_).substr(0, count), ready_);
    }
    return true;
}

std::size_t DecodingSource::Read(char* buffer, std::size_t capacity)
{
    if (!started_) ReadStart();
    while (readyFrom_ == ready_.size()) {
        if (!decoder_) return source_.Read(buffer, capacity);
        if (!DecodeMore()) return 0;
    }
    const std::size_t count = std::min(capacity, ready_.size() - readyFrom_);
    std::copy_n(ready_.data() + readyFrom_, count, buffer);
    readyFrom_ += count;
    return count;
}
