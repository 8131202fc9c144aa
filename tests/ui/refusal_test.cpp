// The refusal of a vector shorter than 1: its message box, and the dialog around it.
#include "message_box.h"
#include "korvath_session.h"
#include "resource.h"
#include "window_search.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

const wchar_t kRefusal[] = L"벡터1/벡터2의 값이 입력되지 않았습니다.";

struct ShortVector {
    const char* name;
    const wchar_t* x;
    const wchar_t* y;
    const wchar_t* z;
};

// Columns: case, vector 1 as typed (X1, Y1, Z1); each is shorter than 1.
constexpr ShortVector kShortVectors[] = {
    {"zeros", L"0", L"0", L"0"},
    {"empty", L"", L"", L""},
    {"not numbers", L"abc", L"-", L"."},
    {"just short", L"0.5", L"0.5", L"0.5"},
};

// Presses "Angle Calculation", checks the refusal box while it is open and closes it.
void ExpectRefusalBox(const KorvathSession& korvath, const char* name)
{
    // The box is modal, so the click has to be posted: a call that waited for the button's handler
    // would not return while the box is open.
    PostClick(korvath.Control(IDC_CALC));
    HWND box = korvath.WaitForPopup();
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_NE(box, nullptr) << name << ": no message box";
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, kRefusal) << name;
    EXPECT_EQ(view.caption, kAppName) << name;
    EXPECT_TRUE(view.iconControl && ShowsSystemIcon(view.iconControl, IDI_EXCLAMATION))
        << name << ": the box does not show the exclamation icon";
    EXPECT_EQ(view.buttons.size(), 1u) << name << ": visible buttons";
    EXPECT_TRUE(GetDlgItem(box, IDOK) && IsWindowVisible(GetDlgItem(box, IDOK))) << name;
    EXPECT_FALSE(IsWindowEnabled(korvath.Dialog())) << name << ": main dialog enabled under the box";
    PressDialogButton(box, IDOK);
    EXPECT_TRUE(WaitUntilGone(box)) << name;
    EXPECT_TRUE(IsWindowEnabled(korvath.Dialog())) << name;
}

TEST(Refusal, ShowsTheBoxAndKeepsAnEarlierResult)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    ASSERT_TRUE(korvath.Calculate());
    ASSERT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult);
    // The rows share one session, so the first result must outlast each refusal in turn.
    for (const ShortVector& row : kShortVectors) {
        korvath.SetVector1(row.x, row.y, row.z);
        ExpectRefusalBox(korvath, row.name);
        EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult) << row.name;
        EXPECT_EQ(korvath.Text(IDC_X1), row.x) << row.name;
    }
}

TEST(Refusal, KeepsTheUsersOwnTextInTheResultBox)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    korvath.SetText(IDC_ANGLE, L"typed by hand");
    korvath.SetText(IDC_X2, L"0");
    korvath.SetText(IDC_Y2, L"0");
    // Vector 2 is now (0, 0, 0.99), with length 0.99, while vector 1 keeps its default (0, 0,
    // -100), so only vector 2 can cause the refusal.
    korvath.SetText(IDC_Z2, L"0.99");
    ExpectRefusalBox(korvath, "vector 2 short");
    EXPECT_EQ(korvath.Text(IDC_ANGLE), L"typed by hand");
}

}  // namespace
}  // namespace ui
