// Short texts copied and compared a few bytes at a step, as the rows of a PCF file's lists
// are put together: most of their fields are names, numbers and bores of a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pcf {

// Whether `a` and `b` hold the same bytes; short ones, as names and bores are, compared by a
// few overlapping loads.
inline bool SameBytes(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size > 2 * sizeof(std::uint64_t)) return std::memcmp(a.data(), b.data(), size) == 0;
    const auto same = [&](auto word, std::size_t at) {
        decltype(word) x;
        decltype(word) y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        return x == y;
    };
    if (size >= sizeof(std::uint64_t)) {
        return same(std::uint64_t{}, 0) && same(std::uint64_t{}, size - sizeof(std::uint64_t));
    }
    if (size >= sizeof(std::uint32_t)) {
        return same(std::uint32_t{}, 0) && same(std::uint32_t{}, size - sizeof(std::uint32_t));
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Copies `bytes` to `to`, short ones by a few overlapping loads and stores.
inline void CopyBytes(std::string_view bytes, char* to)
{
    const std::size_t size = bytes.size();
    const char* from = bytes.data();
    // The first and the last word of `from`, both loaded before either is stored.
    const auto copyEnds = [&](auto word) {
        decltype(word) first;
        decltype(word) last;
        std::memcpy(&first, from, sizeof first);
        std::memcpy(&last, from + size - sizeof last, sizeof last);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + size - sizeof last, &last, sizeof last);
    };
    if (size > 2 * sizeof(std::uint64_t)) {
        std::memcpy(to, from, size);
    } else if (size >= sizeof(std::uint64_t)) {
        copyEnds(std::uint64_t{});
    } else if (size >= sizeof(std::uint32_t)) {
        copyEnds(std::uint32_t{});
    } else {
        for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    }
}

// The first four bytes of `text` (of 4 to 8 bytes) and its last four, in one word: each of its
// bytes, some twice. The same text gives the same word.
inline std::uint64_t FirstAndLastFour(std::string_view text)
{
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
    return first | std::uint64_t{last} << 32;
}

// Makes `to` hold `bytes` (which lie outside it): most texts kept from record to record (a
// pipe's bore, the word after its coordinates) are as long as the one before, and take a
// few loads and stores without a call.
inline void AssignBytes(std::string_view bytes, std::string& to)
{
    if (to.size() != bytes.size()) {
        to.clear();
        to.append(bytes.data(), bytes.size());
        return;
    }
    CopyBytes(bytes, &to[0]);
}

}  // namespace pcf
