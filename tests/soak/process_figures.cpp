/*
 * Goes from a window to its owning process, opens that process just long enough to query its
 * counters, and returns them by value, so no handle outlives a reading.
 */
#include "process_figures.h"

#include <psapi.h>

namespace soak {
namespace {

ProcessFigures ReadFiguresOf(HANDLE process)
{
    ProcessFigures figures;
    figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    GetProcessHandleCount(process, &figures.handles);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    // The size tells the call that this is the extended structure, the one with PrivateUsage; the
    // cast below only satisfies the parameter type.
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        figures.privateBytes = memory.PrivateUsage;
        figures.workingSet = memory.WorkingSetSize;
    }
    return figures;
}

}  // namespace

ProcessFigures ReadProcessFigures(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    // A process that cannot be opened yields all zeros rather than an error, so a caller cannot
    // tell that from real zero counts.
    if (process == nullptr) return {};
    const ProcessFigures figures = ReadFiguresOf(process);
    CloseHandle(process);
    return figures;
}

std::ostream& operator<<(std::ostream& out, const ProcessFigures& figures)
{
    return out << "GDI objects " << figures.gdiObjects << ", USER objects " << figures.userObjects
               << ", handles " << figures.handles << ", private bytes " << figures.privateBytes
               << ", working set " << figures.workingSet;
}

}  // namespace soak
