/*
 * A null module name selects the executable that started the process.
 */
#include "resources.h"

HINSTANCE AfxGetResourceHandle()
{
    return ::GetModuleHandleW(nullptr);
}
