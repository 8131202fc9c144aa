// The main dialog: the diagram, the two vectors' components, "Angle Calculation" and the
// result box.
#pragma once

#include "framework.h"
#include "resource.h"

class CKorvathDlg : public CDialog {
public:
    enum { IDD = IDD_MAIN_DIALOG };
    DECLARE_MESSAGE_MAP()

protected:
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedCalc();

public:
    CKorvathDlg();
    ~CKorvathDlg() override = default;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void AppendAboutItem();
    void SetWindowIcons();
    void ShowAboutBox();
    void DrawMinimizedIcon();
    void ShowResult(const CString& resultText);

    // Serves as the window's large and small icon, as the minimised picture and as the drag
    // cursor.
    HICON m_hIcon;
    // The inputs stay text, because CalculateAngle takes texts; the constructor presets the
    // vectors (0, 0, -100) and (200, 500, -300).
    CString m_strX1;
    CString m_strY1;
    CString m_strZ1;
    CString m_strX2;
    CString m_strY2;
    CString m_strZ2;
    CString m_strAngle;
};
