/*
 * Runs a hidden window on its own thread and collects the help requests sent to it through
 * WM_COPYDATA. The constructor returns once that thread has tried to create the window, so Ready()
 * is settled from then on. Procedure hands each message to Record, which appends to a list that
 * Requests copies under the same lock. Destruction closes the window, which ends the message loop
 * and the thread.
 */
#include "help_catcher.h"

#include <cstring>

namespace ui {
namespace {

constexpr wchar_t kHelpClass[] = L"MS_WINHELP";
constexpr ULONG_PTR kHelpRecordTag = 0xA1DE505;

// The record WinHelp sends: a fixed header, then the file name and any data at the offsets
// it gives, all counted from the start of the record.
#pragma pack(push, 1)
struct HelpRecord {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD fileOffset;
    WORD dataOffset;
};
#pragma pack(pop)

// Gives an empty name when the offset is 0 or past the data. The scan stops at the end of the data
// even without a terminator: with 30 bytes and offset 16 it reads at most 14.
std::string FileNameIn(const COPYDATASTRUCT& copy, const HelpRecord& record)
{
    if (record.fileOffset == 0 || record.fileOffset >= copy.cbData) return {};
    const char* start = static_cast<const char*>(copy.lpData) + record.fileOffset;
    return std::string(start, strnlen(start, copy.cbData - record.fileOffset));
}

}  // namespace

// The window lives on a thread of its own, so that it answers WinHelp's message while the
// test's thread waits for the program under test.
HelpCatcher::HelpCatcher(LRESULT answer) : answer_(answer)
{
    // The lock must exist before the thread starts, as Record may use it as soon as the window
    // exists.
    InitializeCriticalSection(&lock_);
    created_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    WaitForSingleObject(created_, INFINITE);
}

HelpCatcher::~HelpCatcher()
{
    // Posted, because only the thread that created a window can destroy it. The lock and handles
    // are released after that thread has ended.
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(created_);
    DeleteCriticalSection(&lock_);
}

std::vector<HelpRequest> HelpCatcher::Requests() const
{
    EnterCriticalSection(&lock_);
    std::vector<HelpRequest> copy = requests_;
    LeaveCriticalSection(&lock_);
    return copy;
}

DWORD WINAPI HelpCatcher::ThreadMain(void* self)
{
    static_cast<HelpCatcher*>(self)->Run();
    return 0;
}

void HelpCatcher::Run()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHelpClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowW(kHelpClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
    // Messages that arrive during creation find no pointer yet, which is why Procedure checks for
    // null.
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Signalled on failure too, or the constructor would wait forever.
    SetEvent(created_);
    if (!window_) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnregisterClassW(kHelpClass, windowClass.hInstance);
}

void HelpCatcher::Record(const COPYDATASTRUCT& copy)
{
    // The size check comes first so that copying the header cannot read beyond the data.
    if (copy.dwData != kHelpRecordTag || copy.cbData < sizeof(HelpRecord)) return;
    HelpRecord record;
    std::memcpy(&record, copy.lpData, sizeof record);
    EnterCriticalSection(&lock_);
    requests_.push_back({record.command, record.data, FileNameIn(copy, record)});
    LeaveCriticalSection(&lock_);
}

LRESULT CALLBACK HelpCatcher::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<HelpCatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COPYDATA:
        if (!self) return 0;
        self->Record(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return self->answer_;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace ui
