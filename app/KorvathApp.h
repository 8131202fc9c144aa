// The application object: its run is the main dialog, shown modally from InitInstance.
#pragma once

#include "framework.h"

class CKorvathApp : public CWinApp {
public:
    DECLARE_MESSAGE_MAP()

public:
    BOOL InitInstance() override;

private:
    static void InitCommonControls95();
    void RunMainDialog();
};

extern CKorvathApp theApp;
