// The web page's entry points into the calculation core, exported from the WebAssembly
// module. The page writes the six coordinate texts, as typed, as UTF-16 code units straight
// into the module's memory, calculates, and reads the answer back the same way:
//
//     for each field i: units = korvath_input(i, text.length); copy the text's code units there
//     accepted = korvath_calculate();
//     text = korvath_answer_length() code units at korvath_answer()
//
// and, to tell the user when a field holds more than the number read from it:
//
//     value = korvath_parse_coordinate(i); unread = korvath_unread_at(i)
//
// The texts live in the module between calls, so no allocation crosses the boundary. Any
// call may grow the memory: the page takes a fresh view of it after each one.
#include "angle.h"
#include "angle_kernel.h"
#include "coordinate_text.h"

#include <cstddef>
#include <string>
#include <utility>

namespace {

constexpr unsigned kFieldCount = 6; // X1, Y1, Z1, X2, Y2, Z2

std::u16string g_fields[kFieldCount];
std::u16string g_answer;

} // namespace

// Room for field `index` (0..5) holding `length` UTF-16 code units, to be filled by the
// caller; null for an index out of range.
extern "C" __attribute__((export_name("korvath_input"))) char16_t* KorvathInput(unsigned index,
                                                                                std::size_t length)
{
    if (index >= kFieldCount) return nullptr;
    g_fields[index].assign(length, u'\0');
    return g_fields[index].data();
}

// CalculateAngle of the six fields: 1 with the result text as the answer, 0 with the
// refusal message as the answer.
extern "C" __attribute__((export_name("korvath_calculate"))) int KorvathCalculate()
{
    AngleResult result =
        CalculateAngle(g_fields[0], g_fields[1], g_fields[2], g_fields[3], g_fields[4], g_fields[5]);
    g_answer = result.accepted ? std::move(result.resultText) : std::move(result.refusalMessage);
    return result.accepted ? 1 : 0;
}

// The code units of the last answer, and how many there are.
extern "C" __attribute__((export_name("korvath_answer"))) const char16_t* KorvathAnswer()
{
    return g_answer.data();
}

extern "C" __attribute__((export_name("korvath_answer_length"))) std::size_t KorvathAnswerLength()
{
    return g_answer.size();
}

// ParseCoordinate of field `index` (0..5); NaN for an index out of range. The page shows it
// beside a field that holds more than its number; the tests compare it bit for bit with the
// native conversion.
extern "C" __attribute__((export_name("korvath_parse_coordinate"))) double
KorvathParseCoordinate(unsigned index)
{
    if (index >= kFieldCount) return __builtin_nan("");
    return ParseCoordinate(g_fields[index]);
}

// Where the text of field `index` (0..5) holds something the core does not read: the first
// code unit after the number (after the leading white space when there is no number) that is
// not white space the core would skip. The text's length when only white space follows;
// 0 for an index out of range.
extern "C" __attribute__((export_name("korvath_unread_at"))) std::size_t KorvathUnreadAt(unsigned index)
{
    if (index >= kFieldCount) return 0;
    const std::u16string_view text = g_fields[index];
    std::size_t pos = ReadCoordinate(text).numberEnd;
    while (pos < text.size()) {
        const std::size_t space = SpaceLength(text, pos);
        if (space == 0) break;
        pos += space;
    }
    return pos;
}
