// Each input set runs three times: CalculateAngle ("Korvath"), the wcstod/swprintf version
// ("Straightforward") and the std::from_chars/std::to_chars version ("FromChars"), in the same
// program run, so that their times compare directly.
#include "angle.h"
#include "from_chars_angle.h"
#include "straightforward_angle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using SixTexts = std::array<std::u16string, 6>;

SixTexts DefaultInputs() { return {u"0", u"0", u"-100", u"200", u"500", u"-300"}; }

// Coordinates as drawings give them: a few digits and two decimals.
SixTexts TypicalCoordinates()
{
    return {u"-1250.5", u"380.25", u"-42.75", u"2200", u"-615.5", u"97.125"};
}

// Numbers of 1000 characters: a few integer digits and a long fraction.
SixTexts LongNumbers()
{
    auto number = [](const char16_t* head, char16_t digit) {
        std::u16string text = head;
        while (text.size() < 1000) text.push_back(static_cast<char16_t>(digit + text.size() % 7));
        return text;
    };
    return {number(u"0.", u'0'), number(u"0.", u'1'), number(u"-100.", u'2'),
            number(u"200.", u'0'), number(u"500.", u'1'), number(u"-300.", u'2')};
}

// Short numbers followed by 1000 characters of text that the conversion ignores.
SixTexts TrailingJunk()
{
    const std::u16string junk(1000, u'x');
    return {u"0" + junk, u"0 mm" + junk, u"-100 " + junk, u"200," + junk, u"500.5.5" + junk,
            u"-300e" + junk};
}

template <typename Calculation>
void Run(benchmark::State& state, const SixTexts& t, Calculation calculate)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculate(t[0], t[1], t[2], t[3], t[4], t[5]));
    }
}

void Korvath(benchmark::State& state, SixTexts (*inputs)())
{
    Run(state, inputs(), [](auto&&... texts) { return CalculateAngle(texts...); });
}

void Straightforward(benchmark::State& state, SixTexts (*inputs)())
{
    Run(state, inputs(), [](auto&&... texts) { return StraightforwardAngle(texts...); });
}

void FromChars(benchmark::State& state, SixTexts (*inputs)())
{
    Run(state, inputs(), [](auto&&... texts) { return FromCharsAngle(texts...); });
}

BENCHMARK_CAPTURE(Korvath, DefaultInputs, DefaultInputs);
BENCHMARK_CAPTURE(Straightforward, DefaultInputs, DefaultInputs);
BENCHMARK_CAPTURE(FromChars, DefaultInputs, DefaultInputs);
BENCHMARK_CAPTURE(Korvath, TypicalCoordinates, TypicalCoordinates);
BENCHMARK_CAPTURE(Straightforward, TypicalCoordinates, TypicalCoordinates);
BENCHMARK_CAPTURE(FromChars, TypicalCoordinates, TypicalCoordinates);
BENCHMARK_CAPTURE(Korvath, LongNumbers, LongNumbers);
BENCHMARK_CAPTURE(Straightforward, LongNumbers, LongNumbers);
BENCHMARK_CAPTURE(FromChars, LongNumbers, LongNumbers);
BENCHMARK_CAPTURE(Korvath, TrailingJunk, TrailingJunk);
BENCHMARK_CAPTURE(Straightforward, TrailingJunk, TrailingJunk);
BENCHMARK_CAPTURE(FromChars, TrailingJunk, TrailingJunk);

} // namespace

BENCHMARK_MAIN();
