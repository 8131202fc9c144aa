/*
 * Splits the executable's path into the names derived from it, and fetches that path from Windows.
 */
#include "appnames.h"

namespace {

CString Joined(std::wstring_view first, std::wstring_view second)
{
    CString joined(first);
    joined += second;
    return joined;
}

}  // namespace

AppNames AppNamesFromModulePath(std::wstring_view modulePath)
{
    size_t nameStart = modulePath.find_last_of(L"\\/:");
    nameStart = nameStart == std::wstring_view::npos ? 0 : nameStart + 1;
    size_t dot = modulePath.rfind(L'.');
    // A dot before the name belongs to a directory: "C:\a.b\tool" keeps its whole path as stem.
    std::wstring_view stem = dot != std::wstring_view::npos && dot >= nameStart ? modulePath.substr(0, dot) : modulePath;
    std::wstring_view exeName = stem.substr(nameStart);
    return {CString(exeName), Joined(stem, L".HLP"), Joined(exeName, L".INI")};
}

CString ModulePath()
{
    CString path;
    for (DWORD size = MAX_PATH;; size *= 2) {
        DWORD copied = ::GetModuleFileNameW(nullptr, path.GetBufferSetLength(static_cast<int>(size)), size);
        // A truncated copy returns the full buffer size, so only a smaller count proves the path
        // complete.
        if (copied < size) {
            path.Truncate(static_cast<int>(copied));
            return path;
        }
    }
}
