# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, in their POSIX-threads
# flavour (std::thread and std::mutex need it). Used for Qt, libzip and the program alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(cible x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${cible}-gcc-posix)
set(CMAKE_CXX_COMPILER ${cible}-g++-posix)
set(CMAKE_RC_COMPILER ${cible}-windres)
# Libraries and headers come from the MinGW tree and the prefixes given, never from the build
# machine; programs (moc, rcc, rsvg-convert) come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${cible} ${KELVANE_PREFIXES_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
