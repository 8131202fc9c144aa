// The names a program derives from the path of its executable.
#pragma once

#include "cstring.h"

#include <string_view>

struct AppNames {
    CString exeName;       // file name without directory and extension: "Korvath"
    CString helpFilePath;  // the full path with the extension replaced by ".HLP"
    CString profileName;   // exeName + ".INI"
};

// The extension starts at the last "." of the file-name part; a name without one keeps
// all of it.
AppNames AppNamesFromModulePath(std::wstring_view modulePath);

// The full path of the running executable, however long.
CString ModulePath();
