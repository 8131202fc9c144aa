# Shared part of the MinGW-w64 toolchain files; the including file sets `triple`.
# The posix-thread compilers: GoogleTest needs std::mutex, which the win32-thread
# libstdc++ of Debian 12 lacks. Linked statically, the programs still need no extra DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the programs need nothing but Windows' own DLLs.
# Hardening, stated rather than left to the linker's defaults: address-space randomisation
# (high-entropy on 64-bit), no-execute data, terminal-server aware. No link time in the
# header, so that the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware -Wl,--no-insert-timestamp")
if(triple MATCHES "^x86_64")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--high-entropy-va")
endif()
set(CMAKE_RC_FLAGS_INIT "-c 65001")
