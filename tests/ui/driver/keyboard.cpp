/*
 * Offers two routes for keys: messages posted to one window, with the key details built by hand,
 * and chords injected through SendInput. The focus helpers ask the thread that owns a window which
 * control has the focus, and MoveFocusTo waits for the change, since its request is only posted.
 */
#include "keyboard.h"

#include "wait.h"

#include <vector>

namespace ui {
namespace {

constexpr LPARAM kContextAltBit = 1 << 29;
constexpr LPARAM kPreviousDownBit = 1 << 30;
// Shifted as unsigned so that a 64-bit LPARAM gets bit 31 alone, without sign extension.
constexpr LPARAM kTransitionBit = static_cast<LPARAM>(1u << 31);

// Puts a repeat count of 1 in the low word and the scan code from bit 16. Scan code 0x1C gives
// 0x001C0001, and its release in PostKey becomes 0xC01C0001.
LPARAM KeyData(WORD virtualKey)
{
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    return 1 | static_cast<LPARAM>(scanCode) << 16;
}

INPUT KeyInput(WORD virtualKey, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

void PostKey(HWND target, WORD virtualKey)
{
    const LPARAM data = KeyData(virtualKey);
    PostMessageW(target, WM_KEYDOWN, virtualKey, data);
    PostMessageW(target, WM_KEYUP, virtualKey, data | kPreviousDownBit | kTransitionBit);
}

void PostAltKey(HWND target, WORD virtualKey)
{
    const LPARAM data = KeyData(virtualKey) | kContextAltBit;
    PostMessageW(target, WM_SYSKEYDOWN, virtualKey, data);
    PostMessageW(target, WM_SYSKEYUP, virtualKey, data | kPreviousDownBit | kTransitionBit);
}

void TypeChord(std::initializer_list<WORD> modifiers, WORD virtualKey)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
        inputs.push_back(KeyInput(*it, true));
    }
    // One call keeps the chord together, so other input cannot fall between its events.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND FocusedWindow(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool WaitForFocus(HWND expected)
{
    return WaitUntil([&] { return FocusedWindow(expected) == expected; });
}

bool MoveFocusTo(HWND dialog, HWND control)
{
    // TRUE marks wParam as a control's handle rather than a direction.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    return WaitForFocus(control);
}

}  // namespace ui
