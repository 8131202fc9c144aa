// Data exchange between a dialog's fields and its controls.
#pragma once

#include "cstring.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
        : m_pDlgWnd(dlgWnd), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls into fields; FALSE: fields into controls
};

// Moves the text of control `idc` into `value` or back.
void DDX_Text(CDataExchange* pDX, int idc, CString& value);
