// The About box: the program's name, version and copyright, closed by OK, Enter or Esc.
#pragma once

#include "framework.h"
#include "resource.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    DECLARE_MESSAGE_MAP()

public:
    CAboutDlg();
    ~CAboutDlg() override = default;
};
