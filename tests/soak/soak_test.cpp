// A long session of Korvath.exe: thousands of presses of "Angle Calculation" with generated
// inputs, each checked against the calculation core's own answer, with the process's
// objects and memory read before and after.
//
// Wine's GetGuiResources is a stub that answers 0 for every process, and for another
// process Wine reports neither a handle count nor private bytes (only the working set), so
// under Wine those checks hold trivially. What still catches a leak of one object per
// press there is the working set over steady stretches of presses at the end: random
// inputs keep growing the program's memory by megabytes (glyphs of new characters, buffers
// for long texts), but a fixed cycle of inputs, already shown once, needs no new page but
// for a page or three that the heap may still take once, while a leaked GDI or USER object
// costs a heap block on every press. So the stretch that grew it least must be flat.
#include "angle.h"
#include "input_generator.h"
#include "korvath_session.h"
#include "message_box.h"
#include "process_figures.h"
#include "resource.h"
#include "window_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace soak {
namespace {

constexpr int kCoordinateBoxes[6] = {IDC_X1, IDC_Y1, IDC_Z1, IDC_X2, IDC_Y2, IDC_Z2};
constexpr int kWarmUpPresses = 500;
constexpr int kMeasuredPresses = 4500;
constexpr int kBatch = 500;
constexpr int kSteadyWarmUpPresses = 100;
constexpr int kSteadyPresses = 1000;
constexpr int kSteadyRefusalEvery = 100;
constexpr DWORD kResponseTimeoutMs = 5000;
// Fixed margins between the readings before and after the measured presses.
constexpr long long kObjectMargin = 8;
constexpr long long kHandleMargin = 8;
constexpr long long kPrivateBytesMargin = 256 * 1024;
// Two pages. A steady stretch needs no new page at all, while a leak of one brush per press
// (a small GDI object) adds about 120 KB over a stretch under this Wine.
constexpr long long kSteadyWorkingSetMargin = 8 * 1024;
// Wine's heap may still take a page or three once, in either stretch (seen: 12 KB in the first
// stretch and nothing in three more); a leak grows both.
constexpr int kSteadyStretches = 2;

std::u16string Utf16(const std::wstring& text)
{
    return {text.begin(), text.end()};
}

std::wstring Wide(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

// A text for a failure message: printable ASCII as it stands, the rest as \uXXXX, long
// texts cut short with their length.
std::string Describe(const std::wstring& text)
{
    constexpr size_t kShown = 40;
    std::ostringstream out;
    out << '"' << std::hex;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const wchar_t c = text[i];
        if (c >= 0x20 && c < 0x7F) {
            out << static_cast<char>(c);
        } else {
            out << "\\u" << static_cast<unsigned>(c);
        }
    }
    out << '"' << std::dec;
    if (text.size() > kShown) out << "... (" << text.size() << " characters)";
    return out.str();
}

std::uint64_t SeedOfThisRun()
{
    if (const char* chosen = std::getenv("KORVATH_SOAK_SEED")) return std::strtoull(chosen, nullptr, 0);
    return GetTickCount64() ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
}

struct Tally {
    int calculations = 0;
    int refusals = 0;
};

class SoakRun {
public:
    SoakRun(const ui::KorvathSession& korvath, std::uint64_t seed)
        : korvath_(korvath), seed_(seed), inputs_(seed, LimitOfInputs())
    {
        for (size_t i = 0; i < 6; ++i) shown_[i] = korvath_.Text(kCoordinateBoxes[i]);
    }

    size_t LimitOfInputs() const
    {
        return static_cast<size_t>(SendMessageW(korvath_.Control(IDC_X1), EM_GETLIMITTEXT, 0, 0));
    }

    // Plays `count` generated cases; stops at the first one that fails.
    void Play(int count)
    {
        for (int i = 0; i < count && !::testing::Test::HasFailure(); ++i) PlayCase(inputs_.Next());
    }

    // Presses with a fixed cycle of inputs: vector 1 along X by 0 to 96 units, and every
    // `kSteadyRefusalEvery`th press a zero vector 1, refused.
    void PlaySteady(int count)
    {
        for (int i = 0; i < count && !::testing::Test::HasFailure(); ++i) {
            const bool refusal = i % kSteadyRefusalEvery == kSteadyRefusalEvery - 1;
            SoakCase next;
            next.coordinates[0] = refusal ? L"0" : std::to_wstring(i % 97);
            next.coordinates[1] = L"0";
            next.coordinates[2] = refusal ? L"0" : L"-100";
            PlayCase(next);
        }
    }

    bool Responsive() const
    {
        DWORD_PTR ignored = 0;
        return korvath_.Running() &&
               SendMessageTimeoutW(korvath_.Dialog(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                   kResponseTimeoutMs, &ignored) != 0;
    }

    const Tally& Counts() const { return tally_; }

private:
    void PlayCase(const SoakCase& next)
    {
        ++caseNumber_;
        // The core is asked about the texts the boxes hold, which is what the program reads.
        for (size_t i = 0; i < 6; ++i) {
            if (!next.coordinates[i]) continue;
            korvath_.SetText(kCoordinateBoxes[i], *next.coordinates[i]);
            shown_[i] = korvath_.Text(kCoordinateBoxes[i]);
        }
        if (next.typedResult) korvath_.SetText(IDC_ANGLE, *next.typedResult);
        const AngleResult expected =
            CalculateAngle(Utf16(shown_[0]), Utf16(shown_[1]), Utf16(shown_[2]), Utf16(shown_[3]),
                           Utf16(shown_[4]), Utf16(shown_[5]));
        const std::string where = Where();
        ++tally_.calculations;
        if (expected.accepted) {
            ExpectResult(Wide(expected.resultText), where);
        } else {
            ++tally_.refusals;
            ExpectRefusal(Wide(expected.refusalMessage), where);
        }
    }

    void ExpectResult(const std::wstring& expected, const std::string& where)
    {
        if (!korvath_.Calculate()) {
            ADD_FAILURE() << where << ": the press did not return (a box opened?); expected "
                          << Describe(expected);
            CloseStrayPopup();
            return;
        }
        const std::wstring actual = korvath_.Text(IDC_ANGLE);
        EXPECT_EQ(actual, expected) << where << ": result " << Describe(actual) << ", expected "
                                    << Describe(expected);
    }

    void ExpectRefusal(const std::wstring& message, const std::string& where)
    {
        const std::wstring resultBefore = korvath_.Text(IDC_ANGLE);
        ui::PostClick(korvath_.Control(IDC_CALC));
        HWND box = korvath_.WaitForPopup();
        if (box == nullptr) {
            ADD_FAILURE() << where << ": no message box; result " << Describe(korvath_.Text(IDC_ANGLE))
                          << ", expected the refusal";
            return;
        }
        const std::wstring text = ui::ReadMessageBox(box).text;
        EXPECT_EQ(text, message) << where << ": box text " << Describe(text);
        ui::PressDialogButton(box, IDOK);
        ASSERT_TRUE(ui::WaitUntilGone(box)) << where << ": OK did not close the box";
        const std::wstring resultAfter = korvath_.Text(IDC_ANGLE);
        EXPECT_EQ(resultAfter, resultBefore) << where << ": result box " << Describe(resultAfter)
                                             << ", expected it unchanged " << Describe(resultBefore);
    }

    void CloseStrayPopup() const
    {
        if (HWND box = ui::FindOwnedDialog(korvath_.Dialog())) {
            ui::PressDialogButton(box, IDOK);
            ui::WaitUntilGone(box);
        }
    }

    std::string Where() const
    {
        std::ostringstream out;
        out << "seed " << seed_ << " (KORVATH_SOAK_SEED), case " << caseNumber_ << ", inputs";
        for (const std::wstring& text : shown_) out << ' ' << Describe(text);
        return out.str();
    }

    const ui::KorvathSession& korvath_;
    std::uint64_t seed_;
    InputGenerator inputs_;
    std::wstring shown_[6];  // what the six boxes hold
    Tally tally_;
    int caseNumber_ = 0;
};

// The working set's growth over the steady stretch that grew it least.
template <std::size_t N>
long long SmallerSteadyGrowth(const ProcessFigures (&steady)[N])
{
    long long smallest = static_cast<long long>(steady[1].workingSet) - static_cast<long long>(steady[0].workingSet);
    for (std::size_t i = 2; i < N; ++i) {
        const long long growth =
            static_cast<long long>(steady[i].workingSet) - static_cast<long long>(steady[i - 1].workingSet);
        if (growth < smallest) smallest = growth;
    }
    return smallest;
}

void ExpectFlat(const char* what, long long before, long long after, long long margin)
{
    EXPECT_LE(after - before, margin) << what << ": " << before << " before, " << after
                                      << " after the measured presses; margin " << margin;
}

TEST(Soak, ThousandsOfGeneratedCalculationsMatchTheCoreAndLeakNothing)
{
    const std::uint64_t seed = SeedOfThisRun();
    std::cout << "soak seed " << seed << " (replay with KORVATH_SOAK_SEED=" << seed << ")" << std::endl;
    ui::KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    SoakRun run(korvath, seed);
    std::cout << "edit box limit (EM_GETLIMITTEXT): " << run.LimitOfInputs() << " characters" << std::endl;

    run.Play(kWarmUpPresses);
    ASSERT_TRUE(run.Responsive()) << "seed " << seed << ": not responding after the warm-up";
    const ProcessFigures before = ReadProcessFigures(korvath.Dialog());
    for (int done = 0; done < kMeasuredPresses && !HasFailure(); done += kBatch) {
        run.Play(kBatch);
        ASSERT_TRUE(run.Responsive()) << "seed " << seed << ": not responding after "
                                      << run.Counts().calculations << " calculations";
    }
    const ProcessFigures after = ReadProcessFigures(korvath.Dialog());
    run.PlaySteady(kSteadyWarmUpPresses);
    ProcessFigures steady[kSteadyStretches + 1];
    steady[0] = ReadProcessFigures(korvath.Dialog());
    for (int i = 1; i <= kSteadyStretches; ++i) {
        run.PlaySteady(kSteadyPresses);
        steady[i] = ReadProcessFigures(korvath.Dialog());
    }
    ASSERT_TRUE(run.Responsive()) << "seed " << seed << ": not responding at the end";

    std::cout << "calculations " << run.Counts().calculations << ", refusals " << run.Counts().refusals
              << "\nbefore: " << before << "\nafter:  " << after << std::endl;
    for (int i = 0; i <= kSteadyStretches; ++i) {
        std::cout << "after " << i << " steady stretches of " << kSteadyPresses << " presses: " << steady[i]
                  << std::endl;
    }
    ExpectFlat("GDI objects", before.gdiObjects, after.gdiObjects, kObjectMargin);
    ExpectFlat("USER objects", before.userObjects, after.userObjects, kObjectMargin);
    ExpectFlat("handles", before.handles, after.handles, kHandleMargin);
    ExpectFlat("private bytes", static_cast<long long>(before.privateBytes),
               static_cast<long long>(after.privateBytes), kPrivateBytesMargin);
    ExpectFlat("working set over the flatter steady stretch", static_cast<long long>(steady[0].workingSet),
               static_cast<long long>(steady[0].workingSet) + SmallerSteadyGrowth(steady),
               kSteadyWorkingSetMargin);
}

}  // namespace
}  // namespace soak
