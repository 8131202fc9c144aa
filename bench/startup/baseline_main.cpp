// The smallest honest dialog program: raw Win32, one template, six default inputs. The
// start-up benchmark compares Korvath.exe against it.
#include <windows.h>

#include "baseline_ids.h"

namespace {

struct DefaultInput {
    int id;
    const wchar_t* text;
};

constexpr DefaultInput kDefaults[] = {
    {IDC_BASE_X1, L"0"},   {IDC_BASE_Y1, L"0"},   {IDC_BASE_Z1, L"-100"},
    {IDC_BASE_X2, L"200"}, {IDC_BASE_Y2, L"500"}, {IDC_BASE_Z2, L"-300"},
};

INT_PTR CALLBACK BaselineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        for (const DefaultInput& input : kDefaults) {
            SetDlgItemTextW(dialog, input.id, input.text);
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BASELINE), nullptr, BaselineProc, 0);
    return 0;
}
