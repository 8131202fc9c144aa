// Every way the main dialog ends, and the keys that calculate instead.
#include "keyboard.h"
#include "korvath_session.h"
#include "resource.h"
#include "window_search.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using Action = void (*)(const KorvathSession&);

struct Ending {
    const char* name;
    int focusId;  // control given the focus first; 0 leaves it where it is at start
    Action act;
};

HWND Focused(const KorvathSession& korvath)
{
    return FocusedWindow(korvath.Dialog());
}

void PressEnter(const KorvathSession& korvath) { PostKey(Focused(korvath), VK_RETURN); }
void PressSpace(const KorvathSession& korvath) { PostKey(Focused(korvath), VK_SPACE); }
void PressEsc(const KorvathSession& korvath) { PostKey(Focused(korvath), VK_ESCAPE); }
void PressAltF4(const KorvathSession& korvath) { PostAltKey(Focused(korvath), VK_F4); }
void ClickExit(const KorvathSession& korvath) { PostClick(korvath.Control(IDOK)); }
void ClickCloseBox(const KorvathSession& korvath)
{
    PostMessageW(korvath.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Columns: case, control focused first, action. Vector 1 is zero in every case, so an
// action that calculated would raise the refusal box instead of ending the program.
constexpr Ending kEndings[] = {
    {"Enter at start", 0, PressEnter},
    {"Space at start", 0, PressSpace},
    {"Enter in X1", IDC_X1, PressEnter},
    {"Enter in Y1", IDC_Y1, PressEnter},
    {"Enter in Z1", IDC_Z1, PressEnter},
    {"Enter in X2", IDC_X2, PressEnter},
    {"Enter in Y2", IDC_Y2, PressEnter},
    {"Enter in Z2", IDC_Z2, PressEnter},
    {"Enter in the result box", IDC_ANGLE, PressEnter},
    {"Esc", 0, PressEsc},
    {"Esc in X1", IDC_X1, PressEsc},
    {"Alt+F4", 0, PressAltF4},
    {"close box", 0, ClickCloseBox},
    {"Exit clicked", 0, ClickExit},
};

TEST(Closing, EachWayEndsTheProgramWithExitCode0WithoutCalculating)
{
    for (const Ending& row : kEndings) {
        KorvathSession korvath;
        ASSERT_TRUE(korvath.Ready()) << row.name;
        korvath.SetVector1(L"0", L"0", L"0");
        if (row.focusId) {
            ASSERT_TRUE(MoveFocusTo(korvath.Dialog(), korvath.Control(row.focusId))) << row.name;
        }
        row.act(korvath);
        ASSERT_TRUE(korvath.Ended()) << row.name << ": the program is still running"
                                     << (FindOwnedDialog(korvath.Dialog()) ? " with a box open" : "");
        EXPECT_EQ(korvath.ExitCode(), 0u) << row.name << ": exit code";
    }
}

// Columns: key pressed while "Angle Calculation" has the focus; both calculate.
constexpr WORD kCalculatingKeys[] = {VK_RETURN, VK_SPACE};

TEST(Closing, EnterOrSpaceOnAngleCalculationCalculates)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    for (WORD key : kCalculatingKeys) {
        korvath.SetText(IDC_ANGLE, L"");
        ASSERT_TRUE(MoveFocusTo(korvath.Dialog(), korvath.Control(IDC_CALC)));
        PostKey(korvath.Control(IDC_CALC), key);
        ASSERT_TRUE(korvath.Settle()) << "key " << key;
        EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult) << "key " << key;
        EXPECT_TRUE(korvath.Running()) << "key " << key;
    }
}

}  // namespace
}  // namespace ui
