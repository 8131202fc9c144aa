// Texts examined sixteen bytes at a time with SSE2, which both Windows builds and every x86-64
// processor have. Lines of coordinates are short and dense with separators: testing them
// byte by byte spends most of its time on branches that no predictor can guess.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <string_view>

inline constexpr std::size_t kBlockBytes = 16;

// Sixteen bytes of a text that hold its bytes from some offset on. At the end of a text of
// sixteen bytes or more these are its last sixteen, and `skipped` of them were examined before.
struct Block {
    __m128i bytes;
    int skipped;
};

inline Block LoadBlock(std::string_view text, std::size_t at)
{
    const std::size_t available = text.size() - at;
    if (available >= kBlockBytes) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)), 0};
    }
    if (text.size() >= kBlockBytes) {
        const char* last = text.data() + text.size() - kBlockBytes;
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(last)),
                static_cast<int>(kBlockBytes - available)};
    }
    // A short text: zero bytes past its end, which match no separator and are ASCII.
    alignas(kBlockBytes) char bytes[kBlockBytes] = {};
    std::memcpy(bytes, text.data(), text.size());
    return {_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)), 0};
}

// One bit for each new byte of `block` that equals `c`: the byte at the block's offset plus i
// gives bit i.
inline std::uint64_t BytesEqualTo(const Block& block, char c)
{
    const int marks = _mm_movemask_epi8(_mm_cmpeq_epi8(block.bytes, _mm_set1_epi8(c)));
    return static_cast<std::uint64_t>(static_cast<unsigned>(marks) >> block.skipped);
}

// True when some byte of `block` is 0x80 or above.
inline bool HasNonAsciiByte(const Block& block) { return _mm_movemask_epi8(block.bytes) != 0; }
