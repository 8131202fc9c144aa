// Global services of the framework: the application object, its main window and message
// boxes.
#pragma once

#include "winsys.h"

class CWinApp;
class CWnd;

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Shows a modal message box captioned with the application's name and owned by the main
// window (or its last active pop-up). A plain MB_OK box gets the exclamation icon.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT idHelp = 0);

// No control in this framework's dialogs needs a container: nothing to do.
inline void AfxEnableControlContainer() {}

// The box style AfxMessageBox asks for when given `type`.
UINT MessageBoxStyle(UINT type);
