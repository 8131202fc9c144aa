/*
 * Checks that DecodingSource turns UTF-16 marked by FF FE or FE FF into UTF-8 with its own mark,
 * and hands on other input byte for byte. Each case goes from a StringSource through the decoder
 * to ReadAll, with varied piece sizes on both sides, so the decoder must carry unfinished
 * characters from one read to the next.
 */
#include "decoding_source.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Inputs with zero bytes are built with an explicit length, since a plain literal would end at the
// first zero. Half a surrogate pair or an odd last byte is expected as EF BF BD, the replacement
// character.
struct DecodingCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Columns: name, bytes read, bytes handed on.
const DecodingCase kDecodingCases[] = {
    {"UTF-16 LE", std::string("\xFF\xFE" "1\0;\0\x01\xAC\r\0\n\0", 12), "\xEF\xBB\xBF" "1;\xEA\xB0\x81\r\n"},
    {"UTF-16 BE", std::string("\xFE\xFF\0" "1\0;\xAC\x01\0\r\0\n", 12), "\xEF\xBB\xBF" "1;\xEA\xB0\x81\r\n"},
    {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE" "1\0", 8), "\xEF\xBB\xBF\xF0\x9F\x98\x80" "1"},
    {"lone high surrogate", std::string("\xFF\xFE\x3D\xD8" "1\0", 6), "\xEF\xBB\xBF\xEF\xBF\xBD" "1"},
    {"lone low surrogate", std::string("\xFF\xFE\x00\xDE" "1\0", 6), "\xEF\xBB\xBF\xEF\xBF\xBD" "1"},
    {"two high surrogates", std::string("\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00", 8),
     "\xEF\xBB\xBF\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"high surrogate at the end", std::string("\xFF\xFE" "1\0\x3D\xD8", 6), "\xEF\xBB\xBF" "1\xEF\xBF\xBD"},
    {"odd byte at the end", std::string("\xFF\xFE" "1\0" "2", 5), "\xEF\xBB\xBF" "1\xEF\xBF\xBD"},
    {"mark alone", "\xFF\xFE", "\xEF\xBB\xBF"},
    {"UTF-8 with its mark", "\xEF\xBB\xBF" "1;2\n", "\xEF\xBB\xBF" "1;2\n"},
    {"no mark: bytes as they are", "1;\xB0\xA2\xFF\xFE\n", "1;\xB0\xA2\xFF\xFE\n"},
    {"FF alone", "\xFF", "\xFF"},
    {"FE then text", "\xFE" "1", "\xFE" "1"},
    {"FF 00 is no mark", std::string("\xFF\0", 2), std::string("\xFF\0", 2)},
    {"empty", "", ""},
};

// Takes a count of 0 as the end, so the decoder must not return 0 while bytes are pending. With
// capacity 1, EA B0 81 has to come out over three calls. A capacity of 0 would end at once.
std::string ReadAll(ByteSource& source, std::size_t capacity)
{
    std::string text;
    std::vector<char> buffer(capacity);
    for (;;) {
        const std::size_t count = source.Read(buffer.data(), buffer.size());
        if (count == 0) return text;
        text.append(buffer.data(), count);
    }
}

// Every case with the input handed over in pieces of 1 to 5 bytes, so that code units and
// surrogate pairs fall across them, and read out in pieces of 1, 3 and 64 bytes.
TEST(DecodingSourceTest, DecodesUtf16WithAMarkAndPassesOtherBytes)
{
    for (const DecodingCase& c : kDecodingCases) {
        for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
            for (const std::size_t capacity : std::initializer_list<std::size_t>{1, 3, 64}) {
                StringSource raw(c.input, chunk);
                DecodingSource decoded(raw);
                EXPECT_EQ(ReadAll(decoded, capacity), c.expected)
                    << "case: " << c.name << ", chunk " << chunk << ", capacity " << capacity;
            }
        }
    }
}

} // namespace
