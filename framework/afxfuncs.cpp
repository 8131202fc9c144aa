/*
 * Reaches the main window and message boxes through the application object, and copes with there
 * being none yet.
 */
#include "afxfuncs.h"

#include "winapp.h"

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT idHelp)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return ::MessageBoxW(nullptr, text, nullptr, MessageBoxStyle(type));
    return app->DoMessageBox(text, type, idHelp);
}

UINT MessageBoxStyle(UINT type)
{
    // Only the button and icon bits are tested, so other flags are kept.
    bool plainOk = (type & MB_TYPEMASK) == MB_OK && (type & MB_ICONMASK) == 0;
    return plainOk ? type | MB_ICONEXCLAMATION : type;
}
