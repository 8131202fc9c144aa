// The front of the reader: input that starts with a UTF-16 byte-order mark (FF FE or FE FF,
// as Excel's "Unicode text" writes) is decoded to UTF-8 on the way in, the mark included,
// which becomes UTF-8's EF BB BF. Other input, UTF-8 or any other bytes, passes unchanged.
#pragma once

#include "byte_streams.h"
#include "utf8.h"

#include <optional>
#include <string>

class DecodingSource : public ByteSource {
public:
    explicit DecodingSource(ByteSource& source) : source_(source) {}

    std::size_t Read(char* buffer, std::size_t capacity) override;
    bool Failed() const override { return source_.Failed(); }
    std::string FailureReason() const override { return source_.FailureReason(); }
    bool Interactive() const override { return source_.Interactive(); }

private:
    void ReadStart();
    bool DecodeMore();

    ByteSource& source_;
    bool started_ = false;
    bool ended_ = false;
    std::optional<Utf16Decoder> decoder_;
    std::string ready_;           // bytes to hand out before reading on
    std::size_t readyFrom_ = 0;
    std::string raw_;
};
