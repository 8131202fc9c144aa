/*
 * Copies text between one control and its field, in the direction the exchange object's flag
 * selects.
 */
#include "ddx.h"

#include "windowtext.h"
#include "wnd.h"

void DDX_Text(CDataExchange* pDX, int idc, CString& value)
{
    HWND control = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, idc);
    if (pDX->m_bSaveAndValidate) {
        value = ReadWindowText(control);
    } else {
        SetWindowTextIfChanged(control, value);
    }
}
