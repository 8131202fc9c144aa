// The names a program derives from the path of its executable.
#pragma once

#include <string>
#include <string_view>

struct AppNames {
    std::wstring exeName;       // file name without directory and extension: "Korvath"
    std::wstring helpFilePath;  // the full path with the extension replaced by ".HLP"
    std::wstring profileName;   // exeName + ".INI"
};

// The extension starts at the last "." of the file-name part; a name without one keeps
// all of it.
AppNames AppNamesFromModulePath(std::wstring_view modulePath);

// The full path of the running executable, however long.
std::wstring ModulePath();
