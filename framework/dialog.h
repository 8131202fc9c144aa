// CDialog: a modal dialog made from a template in the program's own resources, run by the
// framework's own modal loop.
#pragma once

#include "wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);

    // Creates the dialog, runs it until EndDialog, destroys it and returns EndDialog's code;
    // -1 when the template is missing or the window cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // The dialog whose modal loop runs innermost, or null.
    static CDialog* ActiveModal();

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL InitDialog(HWND window);
    HWND ModalOwner();
    void RunModalLoop();
    bool TranslateHelpKey(const MSG& msg);

    UINT m_nIDTemplate;
    bool m_modalRunning = false;
    int m_modalResult = -1;
};
