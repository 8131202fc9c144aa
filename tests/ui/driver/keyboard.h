// Keys for the program under test. Posted keys go to one window's queue, in order, and
// pass through the dialog manager of that window's modal loop like typed keys. Chords with
// Shift, Ctrl or Alt go through the system's input queue, so that the program sees the
// modifier state as well.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace ui {

void PostKey(HWND target, WORD virtualKey);
// An Alt+key press as the system delivers it (WM_SYSKEYDOWN with the context bit).
void PostAltKey(HWND target, WORD virtualKey);

// Presses the modifiers, the key, and releases them in reverse order.
void TypeChord(std::initializer_list<WORD> modifiers, WORD virtualKey);

// The window with the keyboard focus in the GUI thread that owns `window`.
HWND FocusedWindow(HWND window);
bool WaitForFocus(HWND expected);
// Moves the focus as Tab would, through the dialog manager of `dialog`.
bool MoveFocusTo(HWND dialog, HWND control);

}  // namespace ui
