// Identifiers of the baseline dialogs: the same numbers as Korvath's main dialog, so that the
// same-window baseline can show Korvath's own template and the start-up measurement waits
// for every program in the same way.
#pragma once

#define IDD_BASELINE 102
#define IDC_BASE_X1  1001
#define IDC_BASE_Y1  1002
#define IDC_BASE_Z1  1003
#define IDC_BASE_X2  1004
#define IDC_BASE_Y2  1005
#define IDC_BASE_Z2  1006
