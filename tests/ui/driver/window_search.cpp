/*
 * Finds windows by listing the top-level ones and testing each for process, visibility, caption,
 * owner or class. Each search works on a fresh list and returns the first match. The waiting
 * versions repeat a search through WaitUntil until it succeeds or time runs out.
 */
#include "window_search.h"

#include "control.h"
#include "wait.h"

#include <vector>

namespace ui {
namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going.
    return TRUE;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

DWORD ProcessOf(HWND window)
{
    // Stays 0 if the window has been destroyed since it was listed.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

}  // namespace

std::wstring ClassNameOf(HWND window)
{
    std::wstring name(256, L'\0');
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    // Cuts the buffer to the length returned; a failed call returns 0 and gives an empty name.
    name.resize(static_cast<size_t>(length > 0 ? length : 0));
    return name;
}

HWND FindProcessWindow(DWORD processId, const std::wstring& caption)
{
    for (HWND window : TopLevelWindows()) {
        // The caption is read last, so only visible windows of the wanted process are asked for
        // their text.
        if (ProcessOf(window) == processId && IsWindowVisible(window) &&
            TextOf(window) == caption) {
            return window;
        }
    }
    return nullptr;
}

HWND WaitForProcessWindow(DWORD processId, const std::wstring& caption)
{
    HWND found = nullptr;
    // Each poll overwrites `found`, so it is null after a timeout.
    WaitUntil([&] { return (found = FindProcessWindow(processId, caption)) != nullptr; });
    return found;
}

HWND FindAnyProcessWindow(DWORD processId)
{
    for (HWND window : TopLevelWindows()) {
        if (ProcessOf(window) == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

HWND FindOwnedDialog(HWND owner)
{
    for (HWND window : TopLevelWindows()) {
        if (window != owner && GetWindow(window, GW_OWNER) == owner && IsWindowVisible(window) &&
            ClassNameOf(window) == L"#32770") {
            return window;
        }
    }
    return nullptr;
}

HWND WaitForOwnedDialog(HWND owner)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindOwnedDialog(owner)) != nullptr; });
    return found;
}

bool WaitUntilGone(HWND window, DWORD timeoutMs)
{
    // A hidden window counts as gone even though its handle is still valid.
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

}  // namespace ui
