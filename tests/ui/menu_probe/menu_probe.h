// What the menu probe library and the driver agree on.
#pragma once

#include <windows.h>

constexpr wchar_t kMenuProbeMessage[] = L"KorvathUiMenuProbe";
constexpr ULONG_PTR kMenuProbeTag = 0x4D454E55;

// What the probe message asks for, in its lParam.
enum ProbeQuestion : LPARAM {
    kProbeSystemMenu = 0,   // one line per item: "type id text", type and id in hex
    kProbeWindowIcons = 1,  // one line: the big icon, the small icon, the drag icon, in hex
};
