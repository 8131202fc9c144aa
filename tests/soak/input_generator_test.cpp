// The generator keeps out of its texts the characters that Wine's text layout faults on
// (see input_generator.cpp); a soak run whose texts held one failed for Wine's sake.
#include "input_generator.h"

#include <gtest/gtest.h>

#include <string>

namespace soak {
namespace {

constexpr size_t kEditLimit = 30000;  // EM_GETLIMITTEXT of the boxes under Wine
constexpr int kCases = 5000;

// The characters seen to make Wine's edit control ignore later texts.
constexpr wchar_t kLayoutFaults[] = {
    0x0EB8, 0x0EB9,                                                  // Lao
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,  // Hebrew
    0x05B8, 0x05BB, 0x05BD, 0x05BF, 0x05C7, 0xFB1E,
    0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650, 0x0651,  // Arabic
    0x0652, 0x0653, 0x0654, 0x0655, 0x0657, 0x065A, 0x0670,
};

// Seeds of soak runs that failed that way. 137443286809: case 4635 typed U+05B0 and,
// later in the same text, U+FD32 into the result box (in the 64-bit build).
constexpr std::uint64_t kFailedSeeds[] = {137443286809};

void ExpectNoLayoutFault(const std::wstring& text, std::uint64_t seed, int caseNumber)
{
    for (wchar_t c : kLayoutFaults) {
        EXPECT_EQ(text.find(c), std::wstring::npos)
            << "seed " << seed << ", case " << caseNumber << ": holds U+" << std::hex
            << static_cast<unsigned>(c);
    }
}

TEST(InputGenerator, TextsOfFailedSeedsHoldNoCharacterWineFaultsOn)
{
    for (std::uint64_t seed : kFailedSeeds) {
        InputGenerator inputs(seed, kEditLimit);
        for (int caseNumber = 1; caseNumber <= kCases && !HasFailure(); ++caseNumber) {
            const SoakCase next = inputs.Next();
            for (const auto& text : next.coordinates) {
                if (text) ExpectNoLayoutFault(*text, seed, caseNumber);
            }
            if (next.typedResult) ExpectNoLayoutFault(*next.typedResult, seed, caseNumber);
        }
    }
}

}  // namespace
}  // namespace soak
