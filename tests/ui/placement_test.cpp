// Where the dialogs appear: the main dialog in the middle of the work area, the About box in
// the middle of the main dialog.
#include "korvath_session.h"
#include "message_box.h"
#include "resource.h"
#include "window_search.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

RECT WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Where `window`'s left and top edges lie when it is centred on `reference`, to the half pixel.
double CentredStart(LONG windowStart, LONG windowEnd, LONG referenceStart, LONG referenceEnd)
{
    return referenceStart + ((referenceEnd - referenceStart) - (windowEnd - windowStart)) / 2.0;
}

void ExpectCentred(const char* what, const RECT& window, const RECT& reference)
{
    EXPECT_NEAR(window.left, CentredStart(window.left, window.right, reference.left, reference.right), 1.0)
        << what << ": left edge";
    EXPECT_NEAR(window.top, CentredStart(window.top, window.bottom, reference.top, reference.bottom), 1.0)
        << what << ": top edge";
}

TEST(Placement, MainDialogInTheWorkAreaAndAboutBoxOverIt)
{
    KorvathSession korvath;
    ASSERT_TRUE(korvath.Ready());
    const RECT main = WindowRectOf(korvath.Dialog());
    ExpectCentred("main dialog in the work area", main, WorkAreaOf(korvath.Dialog()));

    HWND about = korvath.OpenAboutBox(IDM_ABOUTBOX);
    ASSERT_NE(about, nullptr) << "no About box";
    ExpectCentred("About box over the main dialog", WindowRectOf(about), main);
    PressDialogButton(about, IDOK);
    EXPECT_TRUE(WaitUntilGone(about));
}

}  // namespace
}  // namespace ui
