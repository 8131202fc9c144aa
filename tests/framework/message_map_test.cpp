/*
 * Checks how commands and window messages find their handlers through maps chained from a derived
 * class to its base. Each handler writes its name into handled, so a test can tell which one ran.
 * Commands go through OnCmdMsg, which finds and runs the handler; window messages are looked up
 * with FindMessageEntry and the entry is invoked by hand, so no window is needed.
 */
#include "framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A command target that remembers which handler ran last.
class BaseTarget : public CCmdTarget {
public:
    std::string handled;

    void OnFirst() { handled = "Base::OnFirst"; }
    void OnSecond() { handled = "Base::OnSecond"; }

    // Gives the tests a starting point for lookups; on a DerivedTarget it returns the derived map.
    const MessageMap* Map() const { return GetMessageMap(); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(1, &BaseTarget::OnFirst)
    ON_COMMAND(2, &BaseTarget::OnSecond)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    // Not an override of OnFirst: it wins command 1 because the derived map is searched before the
    // base's.
    void OnFirstAgain() { handled = "Derived::OnFirst"; }
    void OnThirdClicked() { handled = "Derived::OnThirdClicked"; }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        handled = "Derived::OnSysCommand " + std::to_string(nID) + " " + std::to_string(lParam);
    }
    void OnPaint() { handled = "Derived::OnPaint"; }

    DECLARE_MESSAGE_MAP()
};

// The ON_WM_ macros name no handler, so the class must have methods called exactly OnSysCommand
// and OnPaint.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_COMMAND(1, &DerivedTarget::OnFirstAgain)
    ON_BN_CLICKED(3, &DerivedTarget::OnThirdClicked)
END_MESSAGE_MAP()

struct CommandCase {
    UINT id;
    // ON_COMMAND entries match code 0, and BN_CLICKED is 0 too. EN_CHANGE therefore finds nothing,
    // even for the mapped ids 2 and 3.
    UINT code;
    bool handled;
    const char* handler;
};

// Columns: command id, notification code, whether a map handles it, the handler that runs.
// The derived map comes first; what it lacks is found in the base's map.
const CommandCase kCommandCases[] = {
    {1, 0, true, "Derived::OnFirst"},
    {2, 0, true, "Base::OnSecond"},
    {3, BN_CLICKED, true, "Derived::OnThirdClicked"},
    {3, EN_CHANGE, false, ""},
    {2, EN_CHANGE, false, ""},
    {4, 0, false, ""},
};

TEST(MessageMap, CommandsRunTheMostDerivedHandler)
{
    for (const CommandCase& c : kCommandCases) {
        // A fresh target per row keeps an unhandled command from showing the handler name of an
        // earlier row.
        DerivedTarget target;
        EXPECT_EQ(target.OnCmdMsg(c.id, c.code), c.handled) << "command " << c.id << " code " << c.code;
        EXPECT_EQ(target.handled, c.handler) << "command " << c.id << " code " << c.code;
    }
}

TEST(MessageMap, BaseClassKnowsOnlyItsOwnEntries)
{
    BaseTarget target;
    EXPECT_TRUE(target.OnCmdMsg(1, 0));
    EXPECT_EQ(target.handled, "Base::OnFirst");
    EXPECT_FALSE(target.OnCmdMsg(3, BN_CLICKED));
}

TEST(MessageMap, WindowMessagesPassTheirParameters)
{
    DerivedTarget target;
    const MessageMapEntry* entry = FindMessageEntry(target.Map(), WM_SYSCOMMAND, 0, 0);
    ASSERT_NE(entry, nullptr);
    entry->invoke(&target, 0x0013, 42);
    EXPECT_EQ(target.handled, "Derived::OnSysCommand 19 42");
}

TEST(MessageMap, LookupWalksToTheRootAndStops)
{
    DerivedTarget target;
    EXPECT_NE(FindMessageEntry(target.Map(), WM_PAINT, 0, 0), nullptr);
    // The code comes before the id here, the reverse of OnCmdMsg. Command 2 is mapped only in the
    // base, so finding it proves the walk up the chain.
    EXPECT_NE(FindMessageEntry(target.Map(), WM_COMMAND, 0, 2), nullptr);
    EXPECT_EQ(FindMessageEntry(target.Map(), WM_QUERYDRAGICON, 0, 0), nullptr);
    EXPECT_EQ(FindMessageEntry(target.Map(), WM_PAINT, 0, 1), nullptr);
}

}  // namespace
