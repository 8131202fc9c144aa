// CalculateAngle on any six texts (the input split at 0x1F bytes): the record has exactly
// one text set, the refusal is the one message, and an accepted result is 13 characters.
#include "angle.h"
#include "fuzz_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kSeparator = 0x1F;
constexpr char16_t kRefusal[] = u"벡터1/벡터2의 값이 입력되지 않았습니다.";

std::vector<std::u16string> SixTexts(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::u16string> texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size && texts.size() < 6; ++i) {
        if (i == size || data[i] == kSeparator) {
            texts.push_back(FuzzText(data + start, i - start));
            start = i + 1;
        }
    }
    texts.resize(6);
    return texts;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::u16string> t = SixTexts(data, size);
    const AngleResult result = CalculateAngle(t[0], t[1], t[2], t[3], t[4], t[5]);
    if (result.accepted) {
        if (!result.refusalMessage.empty()) Fail("accepted with a refusal message");
        if (result.resultText.size() != 13) Fail("result text is not 13 characters");
        if (result.resultText.compare(6, 7, u" Degree") != 0) Fail("result text without the unit");
    } else {
        if (!result.resultText.empty()) Fail("refused with a result text");
        if (result.refusalMessage != kRefusal) Fail("wrong refusal message");
    }
    return 0;
}
