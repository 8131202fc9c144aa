#include "appnames.h"

#include "winsys.h"

AppNames AppNamesFromModulePath(std::wstring_view modulePath)
{
    size_t nameStart = modulePath.find_last_of(L"\\/:");
    nameStart = nameStart == std::wstring_view::npos ? 0 : nameStart + 1;
    size_t dot = modulePath.rfind(L'.');
    std::wstring_view stem = dot != std::wstring_view::npos && dot >= nameStart ? modulePath.substr(0, dot) : modulePath;
    std::wstring exeName(stem.substr(nameStart));
    return {exeName, std::wstring(stem) + L".HLP", exeName + L".INI"};
}

std::wstring ModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD copied = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (copied == 0) return std::wstring();
        if (copied < path.size()) {
            path.resize(copied);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
