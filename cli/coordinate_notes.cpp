#include "coordinate_notes.h"

namespace {

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
           c == 'd' || c == 'D';
}

// The number at the start of `text` after white space, which holds none of its characters.
std::string_view NumberText(std::string_view text, const CoordinateReading& reading)
{
    std::size_t start = reading.numberEnd;
    while (start > 0 && IsNumberCharacter(text[start - 1])) --start;
    return text.substr(start, reading.numberEnd - start);
}

} // namespace

void AppendReadNote(std::string_view name, std::string_view text, const CoordinateReading& reading,
                    std::string& out)
{
    out.append(name);
    out.append(" \"");
    out.append(text);
    out.append("\" read as ");
    out.append(reading.hasNumber ? NumberText(text, reading) : "0");
}
