// What another process holds of the system: its window-system objects, its handles and its
// memory, read from outside.
#pragma once

#include <windows.h>

#include <ostream>

namespace soak {

struct ProcessFigures {
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
};

// The figures of the process that owns `window`.
ProcessFigures ReadProcessFigures(HWND window);
std::ostream& operator<<(std::ostream& out, const ProcessFigures& figures);

}  // namespace soak
