// Turns fuzzer bytes into UTF-16 text. Bytes below 0x80 stay ASCII characters, so that the
// fuzzer works on the number grammar directly; bytes from 0x80 pick the code units that
// matter to the grammar beyond ASCII, and 0xFF followed by two bytes gives any code unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::u16string FuzzText(const std::uint8_t* data, std::size_t size)
{
    static constexpr char16_t kSpecial[] = {
        0x00A0, 0x0085, 0x1680, 0x2000, 0x200A, 0x200B, 0x2028, 0x2029, 0x202F, 0x205F,
        0x3000, 0xFEFF, 0xFF10, 0xFF19, 0x0660, 0x00B2, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
        0x0000, 0xFFFF, 0x00FF, 0x0100, 0x180E,
    };
    constexpr std::size_t kSpecialCount = sizeof kSpecial / sizeof kSpecial[0];
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte < 0x80) {
            text.push_back(static_cast<char16_t>(byte));
        } else if (byte == 0xFF && i + 2 < size) {
            text.push_back(static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8)));
            i += 2;
        } else {
            text.push_back(kSpecial[(byte - 0x80u) % kSpecialCount]);
        }
    }
    return text;
}
