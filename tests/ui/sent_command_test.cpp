// Both dialogs end at once when another program sends them (rather than posts) a command
// that ends them, as automation, accessibility and test tools do.
#include "keyboard.h"
#include "korvath_session.h"
#include "resource.h"
#include "window_search.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Generous: a dialog that ends at once is gone within milliseconds, one that waits for the
// next message of its queue stays as long as nothing else arrives.
constexpr DWORD kGoneWithinMs = 5000;

struct SentEnding {
    const char* name;
    bool toAboutBox;  // sent to the About box; otherwise to the main dialog
    UINT message;
    WPARAM wParam;
};

// Columns: case, sent to the About box, message, wParam.
constexpr SentEnding kSentEndings[] = {
    {"main dialog, IDOK", false, WM_COMMAND, IDOK},
    {"main dialog, IDCANCEL", false, WM_COMMAND, IDCANCEL},
    {"main dialog, SC_CLOSE", false, WM_SYSCOMMAND, SC_CLOSE},
    {"About box, IDOK", true, WM_COMMAND, IDOK},
    {"About box, IDCANCEL", true, WM_COMMAND, IDCANCEL},
    {"About box, SC_CLOSE", true, WM_SYSCOMMAND, SC_CLOSE},
};

// Returns once the window has handled the message, without posting anything after it.
bool SendTo(HWND window, UINT message, WPARAM wParam)
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, kGoneWithinMs, &ignored) != 0;
}

// Has every window of the program paint what it has still to paint: a pending WM_PAINT ends
// the wait for a message as a posted message does, and would hide a loop that looks at its
// end only when the next message comes.
void PaintNow(const KorvathSession& korvath)
{
    RedrawWindow(korvath.Dialog(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (HWND popup = FindOwnedDialog(korvath.Dialog())) {
        RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

TEST(SentCommand, EndsEitherDialogAtOnce)
{
    // Away from where the dialogs appear: a window that appears under the pointer is sent a
    // mouse move a moment later, which would also end the wait. From (0, 0), where the system
    // believes the pointer to be at first, the move would not reach the screen.
    SetCursorPos(1, 1);
    for (const SentEnding& row : kSentEndings) {
        KorvathSession korvath;
        ASSERT_TRUE(korvath.Ready()) << row.name;
        HWND target = korvath.Dialog();
        if (row.toAboutBox) {
            target = korvath.OpenAboutBox(IDM_ABOUTBOX);
            ASSERT_NE(target, nullptr) << row.name << ": no About box";
            ASSERT_TRUE(WaitForFocus(GetDlgItem(target, IDOK))) << row.name << ": focus not on OK";
        }
        ASSERT_TRUE(korvath.Settle()) << row.name;
        PaintNow(korvath);
        ASSERT_TRUE(SendTo(target, row.message, row.wParam)) << row.name << ": the message was not handled";
        const bool gone = WaitUntilGone(target, kGoneWithinMs);
        EXPECT_TRUE(gone) << row.name << ": the dialog is still shown " << kGoneWithinMs
                          << " ms after the command, expected it gone at once";
        if (!gone) continue;
        if (row.toAboutBox) {
            EXPECT_TRUE(korvath.Running()) << row.name << ": the program ended with the About box";
            EXPECT_TRUE(IsWindowEnabled(korvath.Dialog())) << row.name << ": main dialog left disabled";
            continue;
        }
        ASSERT_TRUE(korvath.Ended()) << row.name << ": the program is still running";
        EXPECT_EQ(korvath.ExitCode(), 0u) << row.name << ": exit code";
    }
}

}  // namespace
}  // namespace ui
