// Identifiers of the baseline dialog; the edit boxes share the main dialog's numbers so
// that the start-up measurement waits for both programs in the same way.
#pragma once

#define IDD_BASELINE 102
#define IDC_BASE_X1  1001
#define IDC_BASE_Y1  1002
#define IDC_BASE_Z1  1003
#define IDC_BASE_X2  1004
#define IDC_BASE_Y2  1005
#define IDC_BASE_Z2  1006
