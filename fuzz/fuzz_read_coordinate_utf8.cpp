// The 8-bit and the UTF-16 entries of the core agree: the fuzzer's bytes read as UTF-8, and
// the same bytes made into UTF-16 text (fuzz_text.h) and encoded as UTF-8, must give the same
// value, the same verdict on a number, the same number text and the same verdict on what
// follows it, whichever entry reads them. korvath-angle's own UTF-8 decoder and encoder
// stand between the two forms, as they did when the companion widened every line.
#include "angle_kernel.h"
#include "coordinate_text.h"
#include "fuzz_text.h"
#include "utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The UTF-16 entry's own rule for white space, unit by unit.
bool IsBlankUtf16(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (SpaceLength(text, i) == 0) return false;
    }
    return true;
}

void Fail(const char* what, const std::string& utf8)
{
    std::fprintf(stderr, "%s differs for the UTF-8 bytes:", what);
    for (const char c : utf8) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

void CheckAgreement(const std::string& utf8)
{
    const std::u16string utf16 = Utf16FromUtf8(utf8);
    const CoordinateReading narrow = ReadCoordinate(std::string_view(utf8));
    const CoordinateReading wide = ReadCoordinate(std::u16string_view(utf16));
    if (std::memcmp(&narrow.value, &wide.value, sizeof narrow.value) != 0) Fail("value", utf8);
    if (narrow.hasNumber != wide.hasNumber) Fail("hasNumber", utf8);
    if (Utf16FromUtf8(std::string_view(utf8).substr(0, narrow.numberEnd)) !=
        std::u16string_view(utf16).substr(0, wide.numberEnd)) {
        Fail("number text", utf8);
    }
    if (IsBlank(std::string_view(utf8).substr(narrow.numberEnd)) !=
        IsBlankUtf16(std::u16string_view(utf16).substr(wide.numberEnd))) {
        Fail("blank rest", utf8);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckAgreement(std::string(reinterpret_cast<const char*>(data), size));
    std::string encoded;
    AppendUtf8FromUtf16(FuzzText(data, size), encoded);
    CheckAgreement(encoded);
    return 0;
}
