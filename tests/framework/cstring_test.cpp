/*
 * Checks the string class through its visible text: construction with a length, copying,
 * self-assignment, moving, appending, truncating and loading a resource. Text() copies the
 * contents into a std::wstring, so a comparison covers the length and any characters after an
 * embedded zero.
 */
#include "cstring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

std::wstring Text(const CString& s)
{
    return std::wstring(s.View());
}

TEST(CString, KeepsTextsOfAnyLengthIncludingZeros)
{
    // The explicit length keeps the b; built from the literal alone, the string would end at the
    // zero.
    const std::wstring withZero(L"a\0b", 3);
    // Columns: text, expected length.
    const std::pair<std::wstring, int> cases[] = {
        {L"", 0}, {L"0", 1}, {L"-100", 4}, {withZero, 3}, {std::wstring(70000, L'x'), 70000}};
    for (const auto& [text, length] : cases) {
        CString s(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(s.GetLength(), length);
        EXPECT_EQ(Text(s), text);
        // Index length is one past the text, where the terminator must stand even if the text
        // holds zeros itself.
        EXPECT_EQ(s.GetString()[length], L'\0') << "length " << length;
    }
}

TEST(CString, CopiesAreIndependent)
{
    CString original(L"200");
    CString copy = original;
    copy = L"500";
    EXPECT_EQ(Text(original), L"200");
    EXPECT_EQ(Text(copy), L"500");
}

TEST(CString, SelfAssignmentKeepsTheText)
{
    CString s(L"-300");
    const CString& same = s;
    s = same;
    EXPECT_EQ(Text(s), L"-300");
    // The source points into the string's own buffer, so the assignment must not free or overwrite
    // it before the text is taken.
    s = s.GetString() + 1;
    EXPECT_EQ(Text(s), L"300");
}

TEST(CString, MovedFromIsEmpty)
{
    CString source(L" 60.88 Degree");
    CString target(std::move(source));
    EXPECT_EQ(Text(target), L" 60.88 Degree");
    EXPECT_TRUE(source.IsEmpty());  // NOLINT(bugprone-use-after-move): the state after a move is the point
    EXPECT_STREQ(source.GetString(), L"");
}

TEST(CString, AppendingGrowsTheText)
{
    CString s(L"C:\\dir\\Korvath");
    s += L".HLP";
    for (int i = 0; i < 100; ++i) s += L"0123456789";
    // The path has 14 characters and .HLP adds 4, then 100 appends of ten digits add 1000.
    EXPECT_EQ(s.GetLength(), 18 + 1000);
    EXPECT_EQ(Text(s).substr(0, 20), L"C:\\dir\\Korvath.HLP01");
}

TEST(CString, TruncateShortensButNeverGrows)
{
    CString s(L"Korvath.exe");
    s.Truncate(20);
    EXPECT_EQ(Text(s), L"Korvath.exe");
    s.Truncate(7);
    EXPECT_EQ(Text(s), L"Korvath");
}

TEST(CString, LoadStringOfAMissingEntryLeavesItEmpty)
{
    // Starts with text, so the test can tell that a failed load clears it.
    CString s(L"old");
    EXPECT_FALSE(s.LoadString(101));  // this test program has no string table
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
