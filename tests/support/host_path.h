// Test programs get paths of the source and build trees from CMake as Unix paths. Under
// Wine, drive Z: is the Unix root; this turns such a path into one the program can open.
#pragma once

#include <string>

inline std::string HostPath(std::string path)
{
#ifdef _WIN32
    if (!path.empty() && path[0] == '/') {
        path.insert(0, "Z:");
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
    }
#endif
    return path;
}
