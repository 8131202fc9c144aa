/*
 * Gets a window's menu items and icon handles by having a hook run in the thread that owns the
 * window. AskProbe installs the hook, posts a question and waits while ReceiverProc stores the
 * reply in an Answer on AskProbe's stack. Parse and ReadWindowIcons then turn the hexadecimal text
 * into values. When any step fails the text stays empty, which gives an empty list or zero icons.
 */
#include "system_menu.h"

#include "menu_probe.h"
#include "wait.h"

#include <sstream>

namespace ui {
namespace {

constexpr wchar_t kReceiverClass[] = L"KorvathUiMenuReceiver";

struct Answer {
    // Kept apart from the text because an empty reply is still a reply.
    bool received = false;
    std::wstring text;
};

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    auto* answer = reinterpret_cast<Answer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!answer || copy->dwData != kMenuProbeTag) return FALSE;
    // The sender's data is valid only while this message is handled, so it is copied; cbData
    // counts bytes, not characters.
    answer->text.assign(static_cast<const wchar_t*>(copy->lpData), copy->cbData / sizeof(wchar_t));
    answer->received = true;
    return TRUE;
}

HWND CreateReceiver(Answer& answer)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kReceiverClass;
    // The result is ignored: on later calls the class already exists and registration fails, yet
    // the window can still be created.
    RegisterClassW(&windowClass);
    HWND receiver = CreateWindowW(kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    if (receiver) SetWindowLongPtrW(receiver, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
    return receiver;
}

std::vector<MenuItem> Parse(const std::wstring& text)
{
    std::vector<MenuItem> items;
    std::wistringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line)) {
        std::wistringstream fields(line);
        MenuItem item;
        fields >> std::hex >> item.type >> item.id;
        // Takes just the one separating space, so spaces within the item text survive. "800 0 "
        // gives type 0x800, id 0 and no text.
        if (fields.get() == L' ') std::getline(fields, item.text);
        items.push_back(item);
    }
    return items;
}

std::wstring AskProbe(HWND window, const std::wstring& probeLibrary, ProbeQuestion question)
{
    HMODULE library = LoadLibraryW(probeLibrary.c_str());
    const auto hook = library ? reinterpret_cast<HOOKPROC>(
                                    reinterpret_cast<void*>(GetProcAddress(library, "MenuProbeHook")))
                              : nullptr;
    Answer answer;
    HWND receiver = hook ? CreateReceiver(answer) : nullptr;
    HHOOK installed = receiver ? SetWindowsHookExW(WH_GETMESSAGE, hook, library,
                                                   GetWindowThreadProcessId(window, nullptr))
                               : nullptr;
    if (installed) {
        // Posted rather than sent, since a WH_GETMESSAGE hook sees only messages taken from the
        // queue. The hook has to be in place first.
        PostMessageW(window, RegisterWindowMessageW(kMenuProbeMessage),
                     reinterpret_cast<WPARAM>(receiver), question);
        // WaitUntil also pumps messages, which lets the reply sent from the other process reach
        // ReceiverProc on this thread.
        WaitUntil([&] { return answer.received; });
        UnhookWindowsHookEx(installed);
    }
    // The window goes before `answer` leaves scope, as it holds a pointer to it.
    if (receiver) DestroyWindow(receiver);
    if (library) FreeLibrary(library);
    return answer.text;
}

}  // namespace

std::vector<MenuItem> ReadSystemMenu(HWND window, const std::wstring& probeLibrary)
{
    return Parse(AskProbe(window, probeLibrary, kProbeSystemMenu));
}

WindowIcons ReadWindowIcons(HWND window, const std::wstring& probeLibrary)
{
    WindowIcons icons;
    std::wistringstream fields(AskProbe(window, probeLibrary, kProbeWindowIcons));
    fields >> std::hex >> icons.bigIcon >> icons.smallIcon >> icons.dragIcon;
    return icons;
}

}  // namespace ui
