// Every resource identifier of Korvath.exe, banded by the window that uses it.
#pragma once

#include "../framework/fwres.h"

// Application (100s): the icon of every window and the About box
#define IDD_ABOUTBOX          100
#define IDS_ABOUTBOX          101
#define IDM_ABOUTBOX          0x0010   // system-menu command; low four bits must stay zero
#define IDR_MAINFRAME         128

// Main dialog (102, controls 1000s)
#define IDD_MAIN_DIALOG       102
#define IDB_INPUT_EXAMPLE     129
#define IDC_DIAGRAM           1000
#define IDC_X1                1001
#define IDC_Y1                1002
#define IDC_Z1                1003
#define IDC_X2                1004
#define IDC_Y2                1005
#define IDC_Z2                1006
#define IDC_CALC              1007
#define IDC_ANGLE             1008
