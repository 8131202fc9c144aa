// One session of use for the side-effect check, run inside the prefix under watch.
//   side_effect_session korvath PATH   works Korvath.exe: calculations, a refusal, the About
//                                      box, F1 (answered by a stand-in help engine), Exit;
//   side_effect_session control PATH   starts the trivial dialog program PATH and closes it,
//                                      to show what Wine itself changes on any start.
// Exits with 0 when every step did what it should, so that a session that went wrong
// cannot pass for one without side effects.
#include "help_catcher.h"
#include "keyboard.h"
#include "korvath_session.h"
#include "message_box.h"
#include "program.h"
#include "resource.h"
#include "wait.h"
#include "window_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr UINT kAboutCommand = 0x0010;
const wchar_t kControlCaption[] = L"Startup Baseline";

bool Step(bool done, const char* what)
{
    if (!done) std::fprintf(stderr, "side_effect_session: %s failed\n", what);
    return done;
}

// Opens the pop-up that `open` brings up, then closes it with its OK button.
template <class Open>
bool OpenAndClose(const ui::KorvathSession& korvath, Open open)
{
    open();
    HWND popup = korvath.WaitForPopup();
    if (popup == nullptr) return false;
    ui::PressDialogButton(popup, IDOK);
    return ui::WaitUntilGone(popup);
}

bool PressF1(const ui::KorvathSession& korvath, const ui::HelpCatcher& catcher)
{
    if (!ui::MoveFocusTo(korvath.Dialog(), korvath.Control(IDC_ANGLE))) return false;
    ui::TypeChord({}, VK_F1);
    return ui::WaitUntil([&] { return !catcher.Requests().empty(); });
}

bool WorkKorvath(const std::wstring& executable)
{
    ui::HelpCatcher catcher(TRUE);
    ui::KorvathSession korvath(executable);
    if (!Step(catcher.Ready() && korvath.Ready(), "start")) return false;
    korvath.SetVector1(L"200", L"0", L"-300");
    const bool calculated = korvath.Calculate() && korvath.Text(IDC_ANGLE) == L" 54.20 Degree";
    korvath.SetVector1(L"0", L"0", L"0");
    const bool refused = OpenAndClose(korvath, [&] { ui::PostClick(korvath.Control(IDC_CALC)); });
    const bool about = OpenAndClose(korvath, [&] {
        PostMessageW(korvath.Dialog(), WM_SYSCOMMAND, kAboutCommand, 0);
    });
    const bool help = PressF1(korvath, catcher);
    ui::PostClick(korvath.Control(IDOK));
    const bool ended = korvath.Ended() && korvath.ExitCode() == 0;
    const bool steps[] = {Step(calculated, "calculation"), Step(refused, "refusal"),
                          Step(about, "About box"), Step(help, "F1"), Step(ended, "Exit with exit code 0")};
    return std::all_of(std::begin(steps), std::end(steps), [](bool done) { return done; });
}

bool WorkControl(const std::wstring& executable)
{
    ui::HelpCatcher catcher(TRUE);
    ui::Program program(executable);
    HWND dialog = program.Started() ? ui::WaitForProcessWindow(program.ProcessId(), kControlCaption)
                                    : nullptr;
    if (!Step(catcher.Ready() && dialog != nullptr, "start")) return false;
    ui::PostClick(GetDlgItem(dialog, IDOK));
    return Step(program.WaitForExit(ui::kWaitTimeoutMs), "exit");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: side_effect_session korvath|control PROGRAM\n");
        return 2;
    }
    const std::wstring executable = ui::WindowsPath(argv[2]);
    if (std::strcmp(argv[1], "korvath") == 0) return WorkKorvath(executable) ? 0 : 1;
    if (std::strcmp(argv[1], "control") == 0) return WorkControl(executable) ? 0 : 1;
    std::fprintf(stderr, "side_effect_session: unknown session %s\n", argv[1]);
    return 2;
}
