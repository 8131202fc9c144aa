// Stands in for the Windows help engine: a window of the class that WinHelp looks for,
// which records each request it receives and answers with a chosen result.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct HelpRequest {
    UINT command = 0;
    LONG data = 0;
    std::string file;
};

class HelpCatcher {
public:
    explicit HelpCatcher(LRESULT answer);
    ~HelpCatcher();
    HelpCatcher(const HelpCatcher&) = delete;
    HelpCatcher& operator=(const HelpCatcher&) = delete;

    bool Ready() const { return window_ != nullptr; }
    std::vector<HelpRequest> Requests() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static DWORD WINAPI ThreadMain(void* self);
    void Run();
    void Record(const COPYDATASTRUCT& copy);

    LRESULT answer_;
    HWND window_ = nullptr;
    HANDLE created_ = nullptr;
    HANDLE thread_ = nullptr;
    mutable CRITICAL_SECTION lock_;
    std::vector<HelpRequest> requests_;
};

}  // namespace ui
