// CWnd: a window whose messages go through its message map first and then to the window
// procedure it had before the framework attached to it.
#pragma once

#include "cmdtarget.h"
#include "ddx.h"
#include "menu.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    BOOL IsIconic() const;
    void GetClientRect(LPRECT rect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Hands the message being handled, unchanged, to the window's original procedure.
    LRESULT Default();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    // From now on `window`'s messages reach WindowProc; the previous procedure becomes the
    // default one.
    void SubclassWindow(HWND window);

    // The help context of the window: its template identifier for a dialog, else 0.
    UINT m_nIDHelp = 0;
    friend class CWinApp;

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool RouteCommand(UINT id, UINT code);
    LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);

    WNDPROC m_pfnSuper = nullptr;
    CurrentMessage m_current = {};
    CMenu m_systemMenu;
};
