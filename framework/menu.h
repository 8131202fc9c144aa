// CMenu: a wrapper of a menu handle that the window owns (such as its system menu).
#pragma once

#include "winsys.h"

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const wchar_t* newItem = nullptr);
};
