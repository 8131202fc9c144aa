// The main dialog as it opens, and the first calculation on its defaults.
#include "keyboard.h"
#include "korvath_session.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct ControlText {
    int id;
    const wchar_t* text;
};

// Columns: control, text at start.
constexpr ControlText kStartTexts[] = {
    {IDC_X1, L"0"},   {IDC_Y1, L"0"},   {IDC_Z1, L"-100"}, {IDC_X2, L"200"},
    {IDC_Y2, L"500"}, {IDC_Z2, L"-300"}, {IDC_ANGLE, L""},
};

TEST(Start, ShowsDefaultsWithFocusOnExitAndCalculatesThem)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready()) << "no dialog \"Trim Elbow Angle Calculation\" appeared";
    for (const ControlText& row : kStartTexts) {
        EXPECT_EQ(korvath.Text(row.id), row.text) << "control " << row.id;
    }
    EXPECT_EQ(FocusedWindow(korvath.Dialog()), korvath.Control(IDOK))
        << "focus at start is on control " << GetDlgCtrlID(FocusedWindow(korvath.Dialog()))
        << ", expected Exit (" << IDOK << ")";

    ASSERT_TRUE(korvath.Calculate());
    EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult);
}

}  // namespace
}  // namespace ui
