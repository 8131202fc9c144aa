// The yardstick for korvath-angle --csv: a plain single-threaded program for the benchmark's
// input (six semicolon-separated numbers a line) that reads standard input in large blocks,
// splits it with memchr, converts with std::from_chars, calculates as Korvath does, formats
// with std::to_chars and writes the same output lines.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

double Field(const char*& at, const char* end)
{
    const char* separator = static_cast<const char*>(std::memchr(at, ';', static_cast<std::size_t>(end - at)));
    const char* fieldEnd = separator != nullptr ? separator : end;
    double value = 0.0;
    std::from_chars(at, fieldEnd, value);
    at = separator != nullptr ? separator + 1 : end;
    return value;
}

void ProcessLine(const char* line, const char* end, std::string& out)
{
    out.append(line, end);
    const char* at = line;
    // The initialisers of one declaration run from left to right, so the calls take the fields in
    // the order of the line.
    const double x1 = Field(at, end), y1 = Field(at, end), z1 = Field(at, end);
    const double x2 = Field(at, end), y2 = Field(at, end), z2 = Field(at, end);
    const double m1 = std::sqrt((y1 * y1 + x1 * x1) + z1 * z1);
    const double m2 = std::sqrt((y2 * y2 + x2 * x2) + z2 * z2);
    if (m1 < 1.0 || m2 < 1.0) {
        out += ";;vector shorter than 1\n";
        return;
    }
    double ratio = ((y2 * y1 + x2 * x1) + z2 * z1) / (m1 * m2);
    // Rounding can push the ratio of parallel vectors just past 1 or -1, where acos would give
    // NaN.
    ratio = ratio > 1.0 ? 1.0 : ratio < -1.0 ? -1.0 : ratio;
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits,
                                      (std::acos(ratio) / 3.14159265359) * 180.0,
                                      std::chars_format::fixed, 2);
    out.push_back(';');
    out.append(digits, result.ptr);
    out += ";\n";
}

} // namespace

int main()
{
    std::vector<char> buffer(kBlock);
    std::string out;
    out.reserve(2 * kBlock);
    // Bytes of an unfinished line waiting at the front of the buffer.
    std::size_t kept = 0;
    for (;;) {
        const std::size_t count = std::fread(buffer.data() + kept, 1, buffer.size() - kept, stdin);
        const char* begin = buffer.data();
        const char* end = begin + kept + count;
        if (count == 0) {
            // A last line without a newline is still processed.
            if (begin != end) ProcessLine(begin, end, out);
            break;
        }
        while (const char* newline = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)))) {
            ProcessLine(begin, newline, out);
            begin = newline + 1;
        }
        // The unfinished line moves to the front and the next read continues behind it: if a block
        // ends in 0;0;-1, those 6 bytes are kept and reading resumes at offset 6. The two ranges
        // may overlap, hence memmove.
        kept = static_cast<std::size_t>(end - begin);
        std::memmove(buffer.data(), begin, kept);
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
