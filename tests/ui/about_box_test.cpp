// The About command of the system menu, the About box, and the window's icons.
#include "keyboard.h"
#include "message_box.h"
#include "korvath_session.h"
#include "resource.h"
#include "system_menu.h"
#include "window_search.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Reads the whole system menu and judges it from the back: the last item must be the About command
// and the one before it a separator.
TEST(SystemMenu, EndsWithTheAboutItemAfterASeparator)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    const std::vector<MenuItem> items =
        ReadSystemMenu(korvath.Dialog(), WindowsPath(KORVATH_MENU_PROBE));
    // An assertion, since with fewer than two items size() - 2 would wrap round to a huge index.
    // Asking for three also demands an item ahead of the separator and About.
    ASSERT_GE(items.size(), 3u) << "system menu not read or too short";
    const MenuItem& separator = items[items.size() - 2];
    const MenuItem& about = items.back();
    EXPECT_TRUE(separator.type & MFT_SEPARATOR) << "item before the last: type 0x" << std::hex
                                                << separator.type << ", id 0x" << separator.id;
    EXPECT_FALSE(about.type & MFT_SEPARATOR);
    EXPECT_EQ(about.id, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(about.text, L"Korvath 정보(&A)...");
    // Each comparison adds 0 or 1, so a second About item further up the menu, which back() cannot
    // show, would make this 2.
    size_t aboutItems = 0;
    for (const MenuItem& item : items) aboutItems += item.id == IDM_ABOUTBOX;
    EXPECT_EQ(aboutItems, 1u);
}

// Wine puts an "&About Wine" item of its own into every system menu, so the mnemonic A
// would reach that item first there; Up from the first item wraps to the last, ours.
TEST(SystemMenu, ChoosingTheLastItemFromTheKeyboardOpensTheAboutBox)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    // TypeChord names no target window: the keys reach whatever has the keyboard input, so the
    // dialog must be in the foreground here. Alt+Space opens the system menu.
    TypeChord({VK_MENU}, VK_SPACE);
    TypeChord({}, VK_UP);
    TypeChord({}, VK_RETURN);
    HWND about = korvath.WaitForPopup();
    ASSERT_NE(about, nullptr) << "Alt+Space, Up, Enter opened no About box";
    EXPECT_EQ(TextOf(about), kAboutCaption);
    PressDialogButton(about, IDOK);
    EXPECT_TRUE(WaitUntilGone(about));
}

// Windows keeps the low four bits of a system command for itself, so a program compares the
// command after masking with 0xFFF0. Thus 0x001F and 0x10010 both become 0x0010 and open the box,
// while 0x000F becomes 0 and 0x0020 stays as it is.
TEST(AboutBox, OpensForSystemCommandsWhoseMaskedIdentifierIsTheAboutCommand)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    // Columns: system command sent, whether it opens the About box.
    const struct {
        WPARAM command;
        bool opens;
    } commands[] = {
        {0x0010, true}, {0x0011, true}, {0x0015, true}, {0x001A, true}, {0x001F, true},
        {0x0020, false}, {0x0000, false}, {0x000F, false}, {0x0030, false}, {0x10010, true},
    };
    for (const auto& row : commands) {
        HWND about = korvath.OpenAboutBox(row.command);
        EXPECT_EQ(about != nullptr, row.opens) << std::hex << "system command 0x" << row.command;
        // Covers the rows that expect no box as well as a box that failed to open, which the check
        // above has already recorded.
        if (!about) continue;
        EXPECT_EQ(TextOf(about), kAboutCaption);
        EXPECT_FALSE(IsWindowEnabled(korvath.Dialog())) << "main dialog enabled under About";
        PressDialogButton(about, IDOK);
        // Ends the test on failure, because a box left open would disturb the next row.
        ASSERT_TRUE(WaitUntilGone(about)) << std::hex << "command 0x" << row.command;
    }
    EXPECT_TRUE(korvath.Running());
}

using Closer = void (*)(HWND about);

void ClickOk(HWND about) { PressDialogButton(about, IDOK); }
// Enter and Esc are posted to the focused control, so the box's own modal loop turns them into
// button presses. The focus is looked up at the moment of posting.
void PressEnter(HWND about) { PostKey(FocusedWindow(about), VK_RETURN); }
void PressEsc(HWND about) { PostKey(FocusedWindow(about), VK_ESCAPE); }
// Sends the command that a click on the close box produces, without moving a mouse.
void CloseBox(HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }

// The inputs are set up so that interference shows. "12abc" and " 499" would change if the program
// rewrote them as numbers, and Y2 is altered after the calculation, so the stored angle belongs to
// the earlier Y2 and a recalculation on closing could replace it.
TEST(AboutBox, ClosesEveryWayAndLeavesTheMainDialogAsItWas)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    korvath.SetText(IDC_X1, L"12abc");
    ASSERT_TRUE(korvath.Calculate());
    const std::wstring result = korvath.Text(IDC_ANGLE);
    korvath.SetText(IDC_Y2, L" 499");
    // Columns: case, how the About box is closed.
    const struct {
        const char* name;
        Closer close;
    } closers[] = {{"OK", ClickOk}, {"Enter", PressEnter}, {"Esc", PressEsc}, {"close box", CloseBox}};
    for (const auto& row : closers) {
        HWND about = korvath.OpenAboutBox(IDM_ABOUTBOX);
        ASSERT_NE(about, nullptr) << row.name;
        // The Enter and Esc rows need this wait: until the focus has arrived, FocusedWindow could
        // return null or another window and the key would miss the box.
        ASSERT_TRUE(WaitForFocus(GetDlgItem(about, IDOK))) << row.name << ": focus not on OK";
        row.close(about);
        EXPECT_TRUE(WaitUntilGone(about)) << row.name << ": the About box stayed open";
        EXPECT_TRUE(IsWindowEnabled(korvath.Dialog())) << row.name;
        EXPECT_EQ(korvath.Text(IDC_X1), L"12abc") << row.name;
        EXPECT_EQ(korvath.Text(IDC_Y2), L" 499") << row.name;
        EXPECT_EQ(korvath.Text(IDC_ANGLE), result) << row.name;
    }
    EXPECT_TRUE(korvath.Running());
}

TEST(AboutBox, ShowsNameVersionAndOneButton)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    HWND about = korvath.OpenAboutBox(IDM_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    // ReadMessageBox joins the text of the visible non-icon statics, so the version line is
    // searched for as a part of it. Comparing the whole button list checks the label and the count
    // together.
    const MessageBoxView view = ReadMessageBox(about);
    EXPECT_NE(view.text.find(L"Korvath 버전 1.0"), std::wstring::npos);
    EXPECT_EQ(view.buttons, std::vector<std::wstring>{L"확인"});
    EXPECT_NE(view.iconControl, nullptr);
    PressDialogButton(about, IDOK);
    EXPECT_TRUE(WaitUntilGone(about));
}

// Wine carries neither WM_GETICON nor WM_QUERYDRAGICON across processes: the probe library
// asks the window from inside Korvath.exe.
TEST(WindowIcon, BigSmallAndDragIconAreTheSameHandle)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    const WindowIcons icons = ReadWindowIcons(korvath.Dialog(), WindowsPath(KORVATH_MENU_PROBE));
    // Without this check, three missing icons would pass the two comparisons below as equal zeros.
    EXPECT_NE(icons.bigIcon, 0u) << "big icon";
    EXPECT_EQ(icons.smallIcon, icons.bigIcon) << "small icon against the big one";
    EXPECT_EQ(icons.dragIcon, icons.bigIcon) << "drag icon against the big one";
}

}  // namespace
}  // namespace ui
