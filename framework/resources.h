// Where the program's resources live: the executable itself, never a library beside it.
#pragma once

#include "winsys.h"

HINSTANCE AfxGetResourceHandle();
