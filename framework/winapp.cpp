/*
 * The constructor registers the object in g_app, and AfxGetApp hands it to the entry point and the
 * windows. InitNames fills the CString members and points the public name fields at them, so those
 * pointers depend on the members staying unchanged. DoMessageBox and OnHelp then work from these
 * names and the main window.
 */
#include "winapp.h"

#include "appnames.h"
#include "dialog.h"
#include "fwres.h"
#include "resources.h"

namespace {

CWinApp* g_app = nullptr;

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const wchar_t* appName) : m_appName(appName)
{
    if (appName != nullptr) m_pszAppName = m_appName;
    g_app = this;
}

CWinApp::~CWinApp()
{
    // If a later object has taken over g_app, its registration is left in place.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

int CWinApp::DoMessageBox(const wchar_t* prompt, UINT type, UINT)
{
    // Owning the box by the last active popup puts it over an open modal dialog rather than behind
    // it.
    HWND owner = m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr ? ::GetLastActivePopup(m_pMainWnd->m_hWnd) : nullptr;
    return ::MessageBoxW(owner, prompt, m_pszAppName, MessageBoxStyle(type));
}

void CWinApp::OnHelp()
{
    CDialog* active = CDialog::ActiveModal();
    ULONG_PTR context = HID_BASE_RESOURCE + (active != nullptr ? active->m_nIDHelp : 0);
    HWND mainWindow = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    BOOL launched;
    {
        // The inner scope restores the previous cursor before a failure message can appear.
        WaitCursor wait;
        launched = ::WinHelpW(mainWindow, m_pszHelpFilePath, HELP_CONTEXT, context);
    }
    if (launched) return;
    CString message;
    message.LoadString(IDS_FW_HELP_FAILED);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

void CWinApp::InitNames()
{
    AppNames names = AppNamesFromModulePath(ModulePath().View());
    m_exeName = names.exeName;
    m_helpFilePath = names.helpFilePath;
    m_profileName = names.profileName;
    // A name given to the constructor wins, then the string resource, then the executable's name.
    if (m_pszAppName == nullptr && !m_appName.LoadString(IDS_FW_APP_TITLE)) m_appName = m_exeName;
    m_pszExeName = m_exeName;
    m_pszAppName = m_appName;
    m_pszHelpFilePath = m_helpFilePath;
    m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(const wchar_t* registryKey)
{
    m_registryKey = registryKey;
    m_pszRegistryKey = m_registryKey;
    // Replaces the profile name that InitNames derived, so this must run after InitNames.
    m_profileName = m_pszAppName;
    m_pszProfileName = m_profileName;
}
