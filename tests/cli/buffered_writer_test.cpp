#include "buffered_writer.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Records each write on its own, to show where the blocks were cut.
class RecordingSink : public ByteSink {
public:
    bool Write(std::string_view bytes) override
    {
        writes.emplace_back(bytes);
        return true;
    }

    std::vector<std::string> writes;
};

struct WriteCase {
    const char* name;
    std::string_view pending;              // appended through Pending() first
    std::vector<std::string_view> blocks;  // then given to Write one by one
    std::vector<std::string> expected;     // the sink's writes after the final Flush
};

// Columns: name, text appended first, blocks written, writes the sink receives. Blocks of
// eight bytes.
const WriteCase kWriteCases[] = {
    {"small blocks gather", "ab", {"cd", "ef"}, {"abcdef"}},
    {"pending text goes first", "ab", {"cdefghijk", "xy"}, {"ab", "cdefghijk", "xy"}},
    {"a full block without pending text", "", {"abcdefgh"}, {"abcdefgh"}},
    {"filling the block flushes it", "abc", {"defgh"}, {"abc", "defgh"}},
    {"empty block", "ab", {""}, {"ab"}},
};

TEST(BufferedWriterTest, WriteKeepsTheOrderOfTheText)
{
    for (const WriteCase& c : kWriteCases) {
        RecordingSink sink;
        BufferedWriter writer(sink, 8);
        writer.Pending().append(c.pending);
        for (const std::string_view block : c.blocks) writer.Write(block);
        EXPECT_TRUE(writer.Flush()) << "case: " << c.name;
        EXPECT_EQ(sink.writes, c.expected) << "case: " << c.name;
    }
}

// Fails every write after the first `accepted` ones.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(std::size_t accepted) : accepted_(accepted) {}

    bool Write(std::string_view) override
    {
        ++calls;
        return calls <= accepted_;
    }

    std::size_t calls = 0;

private:
    std::size_t accepted_;
};

TEST(BufferedWriterTest, AFailedWriteIsRememberedAndStopsLaterWrites)
{
    FailingSink sink(1);
    BufferedWriter writer(sink, 8);
    writer.Write("abcdefgh");
    EXPECT_FALSE(writer.Failed());
    writer.Write("ijklmnop");
    EXPECT_TRUE(writer.Failed());
    writer.Write("qrstuvwx");
    writer.Pending().append("yz");
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(sink.calls, 2u);
}

} // namespace
