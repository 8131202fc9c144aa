// What the menu probe library and the driver agree on.
#pragma once

#include <windows.h>

constexpr wchar_t kMenuProbeMessage[] = L"KorvathUiMenuProbe";
constexpr ULONG_PTR kMenuProbeTag = 0x4D454E55;
