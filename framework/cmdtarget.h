// CObject and CCmdTarget: the roots of every framework class; a CCmdTarget answers commands
// through its message map.
#pragma once

#include "msgmap.h"

class CObject {
public:
    virtual ~CObject() = default;
};

class CCmdTarget : public CObject {
public:
    // Runs the handler of command `id` with notification `code`; false when no map has one.
    bool OnCmdMsg(UINT id, UINT code);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
