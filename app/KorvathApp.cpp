/*
 * Starts the MFC application: InitInstance prepares the common controls and the control container,
 * runs the dialog to its end and returns FALSE, which makes MFC leave without entering a message
 * loop of its own.
 */
#include "KorvathApp.h"

#include "KorvathDlg.h"

#include <commctrl.h>

CKorvathApp theApp;

BEGIN_MESSAGE_MAP(CKorvathApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CKorvathApp::InitInstance()
{
    InitCommonControls95();
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey(L"로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");
    RunMainDialog();
    return FALSE;
}

void CKorvathApp::InitCommonControls95()
{
    // dwSize 8: the structure's size as this program has always passed it.
    INITCOMMONCONTROLSEX controls = {8, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
}

void CKorvathApp::RunMainDialog()
{
    CKorvathDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // dlg dies with this function, so m_pMainWnd must not go on pointing to it.
    if (m_pMainWnd == &dlg) m_pMainWnd = nullptr;
}
