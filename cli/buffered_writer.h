// Collects output and hands it to a sink in large blocks: one system call per block instead
// of one per line.
#pragma once

#include "byte_streams.h"

#include <string>
#include <string_view>

class BufferedWriter {
public:
    BufferedWriter(ByteSink& sink, std::size_t blockSize);
    BufferedWriter(const BufferedWriter&) = delete;
    BufferedWriter& operator=(const BufferedWriter&) = delete;

    // The text not yet written; append to it, then call FlushIfFull.
    std::string& Pending() { return pending_; }
    void FlushIfFull();
    // Appends `block`, or writes it as it is when it fills a block of its own.
    void Write(std::string_view block);
    // Writes everything pending; false when this or an earlier write failed.
    bool Flush();
    // True once a write failed; later writes are dropped.
    bool Failed() const { return failed_; }

private:
    ByteSink& sink_;
    std::size_t blockSize_;
    std::string pending_;
    bool failed_ = false;
};
