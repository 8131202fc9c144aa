// What "Angle Calculation" writes back, and what it leaves alone.
#include "korvath_session.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct TypedInput {
    int id;
    const wchar_t* typed;
};

// Columns: input box, text typed into it (kept exactly after the calculation).
constexpr TypedInput kUnusualInputs[] = {
    {IDC_X1, L"1e2"}, {IDC_Y1, L" 7"}, {IDC_Z1, L"5abc"}, {IDC_X2, L"+200"}, {IDC_Y2, L"500."},
};

TEST(Calculation, LeavesInputsExactlyAsTyped)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    for (const TypedInput& row : kUnusualInputs) korvath.SetText(row.id, row.typed);
    ASSERT_TRUE(korvath.Calculate()) << "the press did not return (a box opened?)";
    for (const TypedInput& row : kUnusualInputs) {
        EXPECT_EQ(korvath.Text(row.id), row.typed) << "input " << row.id;
    }
    EXPECT_FALSE(korvath.Text(IDC_ANGLE).empty());
}

// A control that is written gets its caret reset, so a caret placed beforehand shows
// whether a second press with the same inputs touched the boxes.
TEST(Calculation, SecondPressWithSameInputsTouchesNoBox)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    ASSERT_TRUE(korvath.Calculate());
    ASSERT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult);
    // Columns: box, selection placed in it before the second press.
    const struct {
        int id;
        Selection selection;
    } boxes[] = {{IDC_ANGLE, {2, 5}}, {IDC_Y2, {1, 2}}};
    for (const auto& row : boxes) Select(korvath.Control(row.id), row.selection);

    ASSERT_TRUE(korvath.Calculate());
    for (const auto& row : boxes) {
        const Selection after = SelectionOf(korvath.Control(row.id));
        EXPECT_TRUE(after == row.selection)
            << "box " << row.id << ": selection " << after.start << "-" << after.end
            << ", expected " << row.selection.start << "-" << row.selection.end;
    }
    EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult);
}

TEST(Calculation, ReplacesTextTypedIntoTheResultBox)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    // Columns: text the user typed into the result box; the next calculation replaces it.
    for (const wchar_t* typed : {L"my own note", L" 60.88", L"1"}) {
        korvath.SetText(IDC_ANGLE, typed);
        ASSERT_TRUE(korvath.Calculate());
        EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult) << "after typing \"" << typed << "\"";
    }
}

}  // namespace
}  // namespace ui
