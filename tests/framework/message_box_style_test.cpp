#include "afxfuncs.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    UINT type;
    UINT expected;
};

// Columns: the type asked for, the style of the box shown. Only a plain OK box without an
// icon gets the exclamation mark.
const StyleCase kStyleCases[] = {
    {MB_OK, MB_OK | MB_ICONEXCLAMATION},
    {MB_OK | MB_TASKMODAL, MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION},
    {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
    {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
    {MB_OK | MB_ICONEXCLAMATION, MB_OK | MB_ICONEXCLAMATION},
    {MB_YESNO, MB_YESNO},
    {MB_OKCANCEL | MB_ICONQUESTION, MB_OKCANCEL | MB_ICONQUESTION},
};

TEST(MessageBoxStyle, AddsTheExclamationToAPlainOkBox)
{
    for (const StyleCase& c : kStyleCases) {
        EXPECT_EQ(MessageBoxStyle(c.type), c.expected) << "type 0x" << std::hex << c.type;
    }
}

}  // namespace
