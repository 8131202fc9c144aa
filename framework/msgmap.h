// Message maps: each class lists the messages and commands it handles and names the map of
// its base class, so a lookup walks from the most derived class to CCmdTarget.
#pragma once

#include "winsys.h"

class CCmdTarget;

// Calls the handler of one entry on `target` with the message's parameters.
using MessageInvoker = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;  // WM_xxx
    UINT code;     // for WM_COMMAND: the notification code; otherwise 0
    UINT id;       // for WM_COMMAND: the command or control identifier; otherwise 0
    MessageInvoker invoke;  // null ends the entries
};

struct MessageMap {
    const MessageMap* (*baseMap)();  // null for the root
    const MessageMapEntry* entries;
};

// The first entry for (message, code, id) in `map` or the maps it chains to; null if none.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

#define DECLARE_MESSAGE_MAP()                                \
protected:                                                   \
    static const MessageMap* GetThisMessageMap();            \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                \
        static const MessageMap* (*const baseMap)() = &baseClass::GetThisMessageMap; \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()              \
            {0, 0, 0, nullptr}         \
        };                             \
        static const MessageMap map = {baseMap, entries}; \
        return &map;                   \
    }

#define FW_COMMAND_ENTRY(code, id, memberFxn)                                       \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id),                    \
     [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                            \
         (static_cast<ThisClass*>(target)->*(memberFxn))();                         \
         return 0;                                                                  \
     }},

// A menu or accelerator command, or a command the framework sends itself (ID_HELP).
#define ON_COMMAND(id, memberFxn) FW_COMMAND_ENTRY(0, id, memberFxn)

#define ON_BN_CLICKED(id, memberFxn) FW_COMMAND_ENTRY(BN_CLICKED, id, memberFxn)

#define ON_WM_SYSCOMMAND()                                                          \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         static_cast<ThisClass*>(target)->OnSysCommand(static_cast<UINT>(wParam), lParam); \
         return 0;                                                                  \
     }},

#define ON_WM_PAINT()                                                               \
    {WM_PAINT, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {            \
         static_cast<ThisClass*>(target)->OnPaint();                                \
         return 0;                                                                  \
     }},

#define ON_WM_QUERYDRAGICON()                                                       \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {    \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(target)->OnQueryDragIcon()); \
     }},
