// Generated inputs for the soak run: the texts of the six coordinate boxes and, now and
// then, a text typed into the result box. One seed gives one sequence, so that a failing
// case can be replayed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace soak {

// What to type before one press; boxes without a text keep what they hold.
struct SoakCase {
    std::optional<std::wstring> coordinates[6];  // X1, Y1, Z1, X2, Y2, Z2
    std::optional<std::wstring> typedResult;     // typed into the result box
};

class InputGenerator {
public:
    // `longestText`: the most characters an edit box takes (the controls' own limit).
    InputGenerator(std::uint64_t seed, size_t longestText);

    SoakCase Next();

private:
    std::wstring Coordinate();
    std::wstring OrdinaryNumber();
    std::wstring ShortComponent();
    std::wstring LongText();
    std::wstring RandomUnicode(size_t length);
    void AppendCodePoint(std::wstring& text);
    bool Chance(double probability);
    size_t Between(size_t low, size_t high);

    std::mt19937_64 random_;
    size_t longestText_;
    // A long text costs the edit box a fresh layout on every press, so a box that got one
    // gets a new text with the next case.
    bool holdsLongText_[6] = {};
};

}  // namespace soak
