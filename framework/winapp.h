// CWinApp: the program's one application object. The entry point derives its names from the
// executable's path and hands the run to InitInstance.
#pragma once

#include "afxfuncs.h"
#include "cmdtarget.h"
#include "cstring.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Its result is the process's exit code: 0, however the run ended.
    virtual int ExitInstance();

    HICON LoadIcon(UINT id) const;
    virtual int DoMessageBox(const wchar_t* prompt, UINT type, UINT idPrompt);

    // F1: asks the Windows help engine for the active dialog's topic in the help file.
    void OnHelp();

    // Sets the names from the executable's path, before InitInstance.
    void InitNames();

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    const wchar_t* m_pszExeName = nullptr;
    const wchar_t* m_pszAppName = nullptr;
    const wchar_t* m_pszHelpFilePath = nullptr;
    const wchar_t* m_pszProfileName = nullptr;
    const wchar_t* m_pszRegistryKey = nullptr;

protected:
    // Only records the key name: no key is opened, read or written.
    void SetRegistryKey(const wchar_t* registryKey);

    DECLARE_MESSAGE_MAP()

private:
    CString m_exeName;
    CString m_appName;
    CString m_helpFilePath;
    CString m_profileName;
    CString m_registryKey;
};
