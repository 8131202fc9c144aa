// Where a dialog goes before it first shows: centred over a reference rectangle (its owner,
// or the work area for a dialog without owner), then moved back inside the work area.
#pragma once

#include "winsys.h"

POINT CenteredPosition(const RECT& window, const RECT& reference, const RECT& workArea);

// Moves `dialog` to its centred position; the work area is that of the dialog's monitor.
void CenterDialog(HWND dialog);
