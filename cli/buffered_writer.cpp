/*
 * Small texts gather in one string, while large ones go to the sink uncopied after it.
 */
#include "buffered_writer.h"

BufferedWriter::BufferedWriter(ByteSink& sink, std::size_t blockSize)
    : sink_(sink), blockSize_(blockSize)
{
    pending_.reserve(blockSize);
}

void BufferedWriter::FlushIfFull()
{
    if (pending_.size() >= blockSize_) Flush();
}

void BufferedWriter::Write(std::string_view block)
{
    if (pending_.size() + block.size() < blockSize_) {
        pending_.append(block);
        return;
    }
    // Earlier text must reach the sink first.
    Flush();
    if (!failed_ && !block.empty() && !sink_.Write(block)) failed_ = true;
}

bool BufferedWriter::Flush()
{
    if (!failed_ && !pending_.empty() && !sink_.Write(pending_)) failed_ = true;
    // Cleared after a failure too, or dropped output would pile up.
    pending_.clear();
    return !failed_;
}
