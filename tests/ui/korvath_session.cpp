#include "korvath_session.h"

#include "resource.h"
#include "wait.h"
#include "window_search.h"

namespace ui {

const wchar_t kMainCaption[] = L"Trim Elbow Angle Calculation";
const wchar_t kAppName[] = L"Korvath";
const wchar_t kAboutCaption[] = L"Korvath 정보";
const wchar_t kDefaultResult[] = L" 60.88 Degree";

std::wstring KorvathExe()
{
    return WindowsPath(KORVATH_EXE);
}

KorvathSession::KorvathSession(const std::wstring& executable, const std::wstring& arguments)
    : program_(executable, arguments)
{
    if (program_.Started()) dialog_ = WaitForProcessWindow(program_.ProcessId(), kMainCaption);
}

void KorvathSession::SetVector1(const std::wstring& x, const std::wstring& y,
                                const std::wstring& z) const
{
    SetText(IDC_X1, x);
    SetText(IDC_Y1, y);
    SetText(IDC_Z1, z);
}

bool KorvathSession::Calculate() const
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(Control(IDC_CALC), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
}

HWND KorvathSession::WaitForPopup() const
{
    return WaitForOwnedDialog(dialog_);
}

HWND KorvathSession::OpenAboutBox(WPARAM command) const
{
    PostMessageW(dialog_, WM_SYSCOMMAND, command, 0);
    if (!Settle()) return nullptr;
    return FindOwnedDialog(dialog_);
}

// Messages posted to one thread are handled in order, so a caret move posted after them
// to the Z2 box (which the tests leave at a text of several characters) shows when they have
// all been handled.
bool KorvathSession::Settle() const
{
    HWND probe = Control(IDC_Z2);
    const DWORD caret = SelectionOf(probe).start == 1 ? 2 : 1;
    const Selection marker{caret, caret};
    PostMessageW(probe, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    return WaitUntil([&] { return SelectionOf(probe) == marker; });
}

}  // namespace ui
