/*
 * Runs commands through the map that the virtual GetMessageMap returns, so a derived class's
 * override decides; the root map has no parent and one null entry.
 */
#include "cmdtarget.h"

bool CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), WM_COMMAND, code, id);
    if (entry == nullptr) return false;
    entry->invoke(this, 0, 0);
    return true;
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}
