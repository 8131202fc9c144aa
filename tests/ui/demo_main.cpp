// The run command's demonstration on a screen nobody watches: finds the running Korvath
// dialog, presses "Angle Calculation" on the default inputs, prints the result box's text,
// saves pictures of the dialog (and of the About box when a second path is given) as BMP
// files, and closes the program.
//
// korvath_demo MAIN_BMP [ABOUT_BMP]   (Windows paths, or Unix paths on drive Z:)
#include "control.h"
#include "program.h"
#include "message_box.h"
#include "resource.h"
#include "screen_capture.h"
#include "wait.h"
#include "window_search.h"

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kMainCaption[] = L"Trim Elbow Angle Calculation";
constexpr DWORD kRepaintMs = 500;

// The dialog once it is shown with its inputs filled in.
HWND FindKorvathDialog()
{
    HWND dialog = nullptr;
    ui::WaitUntil(
        [&] {
            dialog = FindWindowW(L"#32770", kMainCaption);
            return dialog && IsWindowVisible(dialog) &&
                   !ui::TextOf(GetDlgItem(dialog, IDC_Z2)).empty();
        },
        60000);
    return dialog;
}

std::string Utf8(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(length - 1));
    return bytes;
}

bool SaveAbout(HWND dialog, const std::wstring& path)
{
    PostMessageW(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = ui::WaitForOwnedDialog(dialog);
    if (!about) return false;
    Sleep(kRepaintMs);
    const bool saved = ui::SaveWindowImage(about, path);
    ui::PressDialogButton(about, IDOK);
    ui::WaitUntilGone(about);
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvath_demo MAIN_BMP [ABOUT_BMP]\n");
        return 2;
    }
    HWND dialog = FindKorvathDialog();
    if (!dialog) {
        std::fprintf(stderr, "korvath_demo: no Korvath dialog appeared\n");
        return 1;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(GetDlgItem(dialog, IDC_CALC), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
    std::printf("Calc Angle = \"%s\"\n", Utf8(ui::TextOf(GetDlgItem(dialog, IDC_ANGLE))).c_str());
    std::fflush(stdout);
    Sleep(kRepaintMs);
    int status = ui::SaveWindowImage(dialog, ui::WindowsPath(argv[1])) ? 0 : 1;
    if (argc > 2 && !SaveAbout(dialog, ui::WindowsPath(argv[2]))) status = 1;
    ui::PostClick(GetDlgItem(dialog, IDOK));
    return status;
}
