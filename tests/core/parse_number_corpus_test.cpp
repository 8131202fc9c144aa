// Every line of the decimal-to-double corpus in tests/data/parse-number-fxx: the text must
// convert to the float64 bit pattern of its line. Each line reads
//     HHHH HHHHHHHH HHHHHHHHHHHHHHHH text
// with the float16, float32 and float64 bits in hex. Every text of the corpus is a decimal
// number of our grammar ([-] digits [. digits] [e [+-] digits], no "inf", no hex, no "+"),
// so no line needs a different reading here; the test checks that too.
#include "angle.h"
#include "host_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kFloat64Column = 14;
constexpr std::size_t kFloat64Digits = 16;
constexpr std::size_t kTextColumn = 31;

bool IsOurGrammar(const std::string& text)
{
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void CheckCorpusFile(const char* name)
{
    const std::string path = HostPath(std::string(KORVATH_PARSE_NUMBER_DATA) + "/" + name);
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << path;
    std::string line;
    std::size_t lineNumber = 0;
    std::size_t failures = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ASSERT_GT(line.size(), kTextColumn) << name << ":" << lineNumber << ": malformed line";
        const std::uint64_t expected =
            std::stoull(line.substr(kFloat64Column, kFloat64Digits), nullptr, 16);
        const std::string text = line.substr(kTextColumn);
        EXPECT_TRUE(IsOurGrammar(text)) << name << ":" << lineNumber << ": \"" << text
                                        << "\" would be read differently";
        const double value = ParseCoordinate(Widen(text));
        std::uint64_t actual;
        std::memcpy(&actual, &value, sizeof actual);
        if (actual != expected && ++failures <= 20) {
            ADD_FAILURE() << name << ":" << lineNumber << ": \"" << text << "\" gave " << std::hex
                          << actual << ", expected " << expected << std::dec;
        }
    }
    EXPECT_EQ(failures, 0u) << name << ": lines converted wrongly";
    EXPECT_GT(lineNumber, 0u) << name << " is empty";
}

} // namespace

TEST(ParseNumberCorpus, ExhaustiveFloat16) { CheckCorpusFile("exhaustive-float16.txt"); }
TEST(ParseNumberCorpus, LemireFastFloat) { CheckCorpusFile("lemire-fast-float.txt"); }
TEST(ParseNumberCorpus, MoreTestCases) { CheckCorpusFile("more-test-cases.txt"); }
TEST(ParseNumberCorpus, TencentRapidJson) { CheckCorpusFile("tencent-rapidjson.txt"); }
