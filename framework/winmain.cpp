// The program's entry point. Programs of this framework run their windows modally inside
// InitInstance, so there is no main message loop: the run ends when InitInstance returns.
#include "winapp.h"

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    app->m_hInstance = instance;
    app->InitNames();
    app->InitInstance();
    return app->ExitInstance();
}
