/*
 * Carries the six coordinate texts from the edit boxes to CalculateAngle and shows what comes
 * back. A click on the button pulls the boxes into the string members; an accepted result goes
 * through m_strAngle to the screen, while a refusal appears in a message box and leaves the result
 * box as it was. The message map leads Windows messages to the handlers, and the remaining code
 * sets up the system menu and the icons.
 */
#include "KorvathDlg.h"

#include "AboutDlg.h"
#include "IconPosition.h"
#include "U16Text.h"
#include "angle.h"

BEGIN_MESSAGE_MAP(CKorvathDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_CALC, &CKorvathDlg::OnBnClickedCalc)
END_MESSAGE_MAP()

void CKorvathDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a WM_SYSCOMMAND identifier itself, so they are masked off
    // before the comparison.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAboutBox();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CKorvathDlg::OnPaint()
{
    if (IsIconic()) {
        DrawMinimizedIcon();
        return;
    }
    CDialog::OnPaint();
}

HCURSOR CKorvathDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CKorvathDlg::OnBnClickedCalc()
{
    UpdateData(TRUE);
    AngleResult result = CalculateAngle(ToU16(m_strX1), ToU16(m_strY1), ToU16(m_strZ1), ToU16(m_strX2),
                                        ToU16(m_strY2), ToU16(m_strZ2));
    if (result.accepted) {
        ShowResult(FromU16(result.resultText));
    } else {
        AfxMessageBox(FromU16(result.refusalMessage), MB_OK, 0);
    }
}

CKorvathDlg::CKorvathDlg()
    : CDialog(IDD, nullptr),
      m_strX1(L"0"),
      m_strY1(L"0"),
      m_strZ1(L"-100"),
      m_strX2(L"200"),
      m_strY2(L"500"),
      m_strZ2(L"-300")
{
    // Loaded after the text fields' defaults, although declared before them.
    // cppcheck-suppress useInitializationList
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CKorvathDlg::DoDataExchange(CDataExchange* pDX)
{
    // One list serves both directions: UpdateData(TRUE) copies the boxes into the members,
    // UpdateData(FALSE) the members into the boxes.
    DDX_Text(pDX, IDC_X1, m_strX1);
    DDX_Text(pDX, IDC_Y1, m_strY1);
    DDX_Text(pDX, IDC_Z1, m_strZ1);
    DDX_Text(pDX, IDC_X2, m_strX2);
    DDX_Text(pDX, IDC_Y2, m_strY2);
    DDX_Text(pDX, IDC_Z2, m_strZ2);
    DDX_Text(pDX, IDC_ANGLE, m_strAngle);
}

BOOL CKorvathDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AppendAboutItem();
    SetWindowIcons();
    return TRUE;
}

void CKorvathDlg::AppendAboutItem()
{
    // FALSE asks for this window's own copy of the system menu, which may be changed.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu == nullptr) return;
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    // Without a text, neither the separator nor the item is added.
    if (strAboutMenu.IsEmpty()) return;
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
}

void CKorvathDlg::SetWindowIcons()
{
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
}

void CKorvathDlg::ShowAboutBox()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CKorvathDlg::DrawMinimizedIcon()
{
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int cxIcon = ::GetSystemMetrics(SM_CXICON);
    int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    IconPosition at = CenterIcon(rect.right - rect.left, rect.bottom - rect.top, cxIcon, cyIcon);
    dc.DrawIcon(at.x, at.y, m_hIcon);
}

void CKorvathDlg::ShowResult(const CString& resultText)
{
    m_strAngle = resultText;
    // Writes all seven boxes, the six inputs with the texts that OnBnClickedCalc has just read
    // from them.
    UpdateData(FALSE);
}
