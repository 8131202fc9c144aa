/*
 * Attaches an object to an existing window and passes its messages through WindowProc and Dispatch
 * to a mapped handler or, without one, to the earlier window procedure. SubclassWindow stores the
 * object in the window's user data, where SubclassProc finds it again. m_current holds the message
 * in progress so that a handler can call Default without passing parameters.
 */
#include "wnd.h"

#include "winapp.h"

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    HMENU menu = ::GetSystemMenu(m_hWnd, revert);
    if (menu == nullptr) return nullptr;
    // The result points to a member, so it lives as long as this object and the next call reuses
    // it. Reverting the menu yields null from Windows, hence null here.
    m_systemMenu.m_hMenu = menu;
    return &m_systemMenu;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    LRESULT previous = SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return reinterpret_cast<HICON>(previous);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::Default()
{
    return ::CallWindowProcW(m_pfnSuper, m_hWnd, m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::SubclassWindow(HWND window)
{
    // The handle and object pointer are set before the procedure is swapped, because SubclassProc
    // uses the pointer from its first message on.
    m_hWnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    LONG_PTR previous = ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    m_pfnSuper = reinterpret_cast<WNDPROC>(previous);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* wnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) return wnd->OnNcDestroy(wParam, lParam);
    return wnd->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages can nest: if a WM_PAINT handler sends WM_SETICON, m_current changes to it and must
    // return to WM_PAINT, or a later Default would forward the wrong message.
    CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = Dispatch(message, wParam, lParam);
    m_current = outer;
    return result;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        if (RouteCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
    } else if (const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
        return entry->invoke(this, wParam, lParam);
    }
    return Default();
}

// A command the window does not handle goes on to the application object.
bool CWnd::RouteCommand(UINT id, UINT code)
{
    if (OnCmdMsg(id, code)) return true;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code);
}

LRESULT CWnd::OnNcDestroy(WPARAM wParam, LPARAM lParam)
{
    // The old procedure runs while m_hWnd is still valid. This path bypasses WindowProc, so a map
    // entry for WM_NCDESTROY is not consulted.
    LRESULT result = ::CallWindowProcW(m_pfnSuper, m_hWnd, WM_NCDESTROY, wParam, lParam);
    m_hWnd = nullptr;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    return result;
}
