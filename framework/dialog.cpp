#include "dialog.h"

#include "fwres.h"
#include "placement.h"
#include "resources.h"
#include "winapp.h"

namespace {

CDialog* g_activeModal = nullptr;

const DLGTEMPLATE* LoadDialogTemplate(UINT id)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    if (found == nullptr) return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    return loaded != nullptr ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

bool ModifierKeyHeld()
{
    return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
}

// Keeps the innermost running dialog known for as long as its modal loop runs.
class ModalScope {
public:
    explicit ModalScope(CDialog* dialog) : m_outer(g_activeModal) { g_activeModal = dialog; }
    ~ModalScope() { g_activeModal = m_outer; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    CDialog* m_outer;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT idTemplate, CWnd*) : m_nIDTemplate(idTemplate)
{
    m_nIDHelp = idTemplate;
}

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE* dialogTemplate = LoadDialogTemplate(m_nIDTemplate);
    if (dialogTemplate == nullptr) return -1;
    HWND owner = ModalOwner();
    bool ownerDisabled = owner != nullptr && !::EnableWindow(owner, FALSE);
    m_modalResult = -1;
    HWND window = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, owner, &DialogProc,
                                               reinterpret_cast<LPARAM>(this));
    if (window != nullptr) {
        ModalScope scope(this);
        if (!::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOWNORMAL);
        RunModalLoop();
    }
    if (ownerDisabled) ::EnableWindow(owner, TRUE);
    if (window != nullptr) ::DestroyWindow(window);
    return m_modalResult;
}

// A command sent from another thread or process is handled inside GetMessageW, which then
// goes on waiting for a message of the queue: the posted WM_NULL is one, so the modal loop
// sees at once that it has ended, however the ending command arrived.
void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    m_modalRunning = false;
    if (m_hWnd != nullptr) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

CDialog* CDialog::ActiveModal()
{
    return g_activeModal;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// The system dialog procedure calls this for the messages it does not handle itself. Only
// WM_INITDIALOG matters: from it on the window is subclassed and its messages reach the
// message maps first.
INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) return FALSE;
    return reinterpret_cast<CDialog*>(lParam)->InitDialog(window);
}

BOOL CDialog::InitDialog(HWND window)
{
    SubclassWindow(window);
    BOOL setDefaultFocus = OnInitDialog();
    LONG style = ::GetWindowLongW(window, GWL_STYLE);
    if ((style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0) CenterDialog(window);
    return setDefaultFocus;
}

// Dialogs other than the main window are owned by it; the main window has no owner.
HWND CDialog::ModalOwner()
{
    CWnd* mainWnd = AfxGetMainWnd();
    if (mainWnd == nullptr || mainWnd == this) return nullptr;
    return mainWnd->m_hWnd;
}

void CDialog::RunModalLoop()
{
    m_modalRunning = true;
    MSG msg;
    while (m_modalRunning) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got == -1) return;
        if (TranslateHelpKey(msg)) continue;
        if (!::IsDialogMessageW(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// F1 alone asks for help on this dialog; with Shift, Ctrl or Alt it does nothing.
bool CDialog::TranslateHelpKey(const MSG& msg)
{
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.wParam != VK_F1) return false;
    if (!ModifierKeyHeld()) SendMessage(WM_COMMAND, ID_HELP, 0);
    return true;
}
