// F1 asks the help engine for Korvath.HLP at the active dialog's context. WinHelp hands
// its request to the window of class "MS_WINHELP"; the catcher stands in for it.
#include "help_catcher.h"
#include "keyboard.h"
#include "message_box.h"
#include "korvath_session.h"
#include "resource.h"
#include "wait.h"
#include "window_search.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

constexpr LONG kMainContext = 0x20066;
constexpr LONG kAboutContext = 0x20064;

std::string HelpFileOf(const std::wstring& executable)
{
    std::string path(executable.begin(), executable.end() - 4);  // ASCII build paths
    return path + ".HLP";
}

bool WaitForRequests(const HelpCatcher& catcher, size_t count)
{
    return WaitUntil([&] { return catcher.Requests().size() >= count; });
}

void ExpectRequest(const HelpRequest& request, LONG context)
{
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.data, context) << std::hex << "context 0x" << request.data
                                     << ", expected 0x" << context;
    EXPECT_EQ(request.file, HelpFileOf(KorvathExe()));
}

// Types a letter into the result box through the same input queue as the chord before it:
// once it shows, the chord has been handled.
bool InputHandled(const KorvathSession& korvath, WORD letter)
{
    TypeChord({}, letter);
    return WaitUntil([&] {
        const std::wstring text = korvath.Text(IDC_ANGLE);
        return !text.empty() && towupper(text.back()) == letter;
    });
}

TEST(Help, F1InTheMainDialogAsksForTheHelpFileAndModifiedF1DoesNothing)
{
    HelpCatcher catcher(TRUE);
    ASSERT_TRUE(catcher.Ready());
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    ASSERT_TRUE(MoveFocusTo(korvath.Dialog(), korvath.Control(IDC_ANGLE)));
    // Columns: modifier held with F1 (none of them reaches the help engine), letter typed
    // afterwards to see that the chord has been handled.
    const struct {
        WORD modifier;
        WORD letter;
    } chords[] = {{VK_SHIFT, 'Q'}, {VK_CONTROL, 'R'}, {VK_MENU, 'S'}};
    for (const auto& row : chords) {
        TypeChord({row.modifier}, VK_F1);
        ASSERT_TRUE(InputHandled(korvath, row.letter)) << "modifier " << row.modifier;
        EXPECT_TRUE(catcher.Requests().empty()) << "F1 with modifier key " << row.modifier;
        EXPECT_EQ(FindOwnedDialog(korvath.Dialog()), nullptr) << "modifier " << row.modifier;
    }
    TypeChord({}, VK_F1);
    ASSERT_TRUE(WaitForRequests(catcher, 1)) << "F1 reached no help engine";
    ExpectRequest(catcher.Requests().front(), kMainContext);
    EXPECT_EQ(catcher.Requests().size(), 1u);
}

TEST(Help, F1InTheAboutBoxAsksForItsContext)
{
    HelpCatcher catcher(TRUE);
    ASSERT_TRUE(catcher.Ready());
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    PostMessageW(korvath.Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = korvath.WaitForPopup();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(WaitForFocus(GetDlgItem(about, IDOK)));
    TypeChord({}, VK_F1);
    ASSERT_TRUE(WaitForRequests(catcher, 1)) << "F1 in the About box reached no help engine";
    ExpectRequest(catcher.Requests().front(), kAboutContext);
    PressDialogButton(about, IDOK);
    EXPECT_TRUE(WaitUntilGone(about));
}

TEST(Help, AFailedHelpCallIsReportedAndTheDialogGoesOn)
{
    HelpCatcher catcher(FALSE);  // WinHelp returns what the help window answers
    ASSERT_TRUE(catcher.Ready());
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    ASSERT_TRUE(WaitForFocus(korvath.Control(IDOK)));
    TypeChord({}, VK_F1);
    HWND box = korvath.WaitForPopup();
    ASSERT_NE(box, nullptr) << "no box after a failed help call";
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, L"Failed to launch help.");
    EXPECT_EQ(view.caption, kAppName);
    EXPECT_TRUE(view.iconControl && ShowsSystemIcon(view.iconControl, IDI_EXCLAMATION));
    EXPECT_EQ(view.buttons.size(), 1u);
    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntilGone(box));
    ASSERT_TRUE(korvath.Calculate());
    EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult);
    EXPECT_TRUE(korvath.Running());
}

}  // namespace
}  // namespace ui
