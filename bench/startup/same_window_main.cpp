// Korvath's own window in raw Win32: the same resources (template, diagram, icon, manifest),
// the common controls initialised as Korvath does, the six default inputs, and nothing else.
// Against it the start-up benchmark sees what the class layer and the application add; against
// the minimal baseline it sees the cost of the window itself.
#include <windows.h>
#include <commctrl.h>

#include "resource.h"

namespace {

struct DefaultInput {
    int id;
    const wchar_t* text;
};

constexpr DefaultInput kDefaults[] = {
    {IDC_X1, L"0"},   {IDC_Y1, L"0"},   {IDC_Z1, L"-100"},
    {IDC_X2, L"200"}, {IDC_Y2, L"500"}, {IDC_Z2, L"-300"},
};

INT_PTR CALLBACK SameWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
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
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, SameWindowProc, 0);
    return 0;
}
