/*
 * Checks the exchange of text between a window's field and an edit control, in both directions, on
 * real Win32 windows. The fixture creates a host with an edit child and gives the host's handle to
 * a FieldWindow, whose DoDataExchange binds the field to the edit's id. UpdateData(FALSE) then
 * carries the field to the edit, and UpdateData(TRUE) the edit to the field. The host counts
 * change notifications in a global, which reveals a write even when the text comes out the same.
 */
#include "framework.h"
#include "windowtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kEditId = 1001;

// The host window counts the edit's change notifications.
int g_changeNotifications = 0;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control id and the high word the notification code. Testing
    // both keeps the edit's other notifications, such as EN_UPDATE, out of the count.
    if (message == WM_COMMAND && LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) ++g_changeNotifications;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class FieldWindow : public CWnd {
public:
    CString field;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditId, field); }
};

// An edit control in a hidden host window, bound to one text field.
class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // SetUp runs before each test; within one process the class stays registered after the
        // first, and later hosts are created from it.
        wc.lpszClassName = L"DdxTestHost";
        ::RegisterClassW(&wc);
        m_host = ::CreateWindowExW(0, L"DdxTestHost", L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        // For a child window the menu argument carries the control id, the same number the host
        // compares with LOWORD(wParam).
        m_edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 20, m_host,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), wc.hInstance, nullptr);
        ASSERT_NE(m_edit, nullptr);
        m_window.m_hWnd = m_host;
    }

    // Destroying the host also destroys its edit child.
    void TearDown() override { ::DestroyWindow(m_host); }

    void ShowInEdit(const std::wstring& text, int selStart, int selEnd)
    {
        ::SetWindowTextW(m_edit, text.c_str());
        ::SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(selStart), selEnd);
        // Cleared last, because setting the text above raises EN_CHANGE itself; from here on the
        // count belongs to the exchange under test.
        g_changeNotifications = 0;
    }

    std::wstring EditText() const { return std::wstring(ReadWindowText(m_edit).View()); }

    std::pair<DWORD, DWORD> Selection() const
    {
        DWORD start = 0, end = 0;
        ::SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    HWND m_host = nullptr;
    HWND m_edit = nullptr;
    FieldWindow m_window;
};

struct LoadCase {
    const char* name;
    std::wstring shown;
    std::wstring field;
    // True expects exactly one EN_CHANGE. The save table reuses this struct, but its test does not
    // read this member.
    bool rewritten;
};

// Columns: case, the edit's text, the field's text, whether the edit is written. Equal texts
// shorter than 256 characters are left alone.
const LoadCase kLoadCases[] = {
    {"equal short text", L"200", L"200", false},
    {"equal empty text", L"", L"", false},
    {"equal text of 255 characters", std::wstring(255, L'7'), std::wstring(255, L'7'), false},
    {"equal text of 256 characters", std::wstring(256, L'7'), std::wstring(256, L'7'), true},
    {"different text", L" 7", L"7", true},
    {"result replaces typed text", L"typed", L" 60.88 Degree", true},
    {"field empties the edit", L"5abc", L"", true},
};

TEST_F(DataExchangeTest, LoadLeavesAnEqualShortTextUntouched)
{
    for (const LoadCase& c : kLoadCases) {
        ShowInEdit(c.shown, 1, 2);
        m_window.field = c.field.c_str();
        EXPECT_TRUE(m_window.UpdateData(FALSE)) << c.name;
        EXPECT_EQ(EditText(), c.field) << c.name;
        EXPECT_EQ(g_changeNotifications, c.rewritten ? 1 : 0) << c.name;
        // Setting the text would move the selection, so finding 1 to 2 again is a second sign that
        // the edit was not written. An empty text cannot hold that selection and is left out.
        if (!c.rewritten && !c.shown.empty()) {
            EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{2})) << c.name;
        }
    }
}

// Columns: case, the edit's text, the field's text afterwards.
const LoadCase kSaveCases[] = {
    {"typed as is", L" 1e2 ", L" 1e2 ", false},
    {"empty", L"", L"", false},
    {"Korean", L"벡터", L"벡터", false},
    {"longer than any fixed buffer", std::wstring(5000, L'9'), std::wstring(5000, L'9'), false},
};

TEST_F(DataExchangeTest, SaveCopiesTheWholeText)
{
    for (const LoadCase& c : kSaveCases) {
        ShowInEdit(c.shown, 0, 0);
        // A stale value makes the empty row count: the save has to replace it with nothing.
        m_window.field = L"old";
        EXPECT_TRUE(m_window.UpdateData(TRUE)) << c.name;
        EXPECT_EQ(std::wstring(m_window.field.View()), c.field) << c.name;
        EXPECT_EQ(g_changeNotifications, 0) << c.name;
    }
}

}  // namespace
