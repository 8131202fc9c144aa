// The raw Win32 dialog programs that the start-up benchmark compares Korvath.exe against.
// Built twice: as the smallest honest dialog program (its own small template), and with
// KORVATH_SAME_WINDOW as Korvath's own window without the class layer (Korvath's resources:
// template, diagram, icon, manifest, and the common controls initialised as Korvath does).
// Both show the six default inputs and nothing else.
#include <windows.h>

#include "baseline_ids.h"

#ifdef KORVATH_SAME_WINDOW
#include <commctrl.h>
#endif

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
#ifdef KORVATH_SAME_WINDOW
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BASELINE), nullptr, BaselineProc, 0);
    return 0;
}
