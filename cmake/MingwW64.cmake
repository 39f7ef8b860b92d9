# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, which std::thread needs). The programs link their runtime in
# statically, so that each .exe runs on its own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(qp_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${qp_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qp_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${qp_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${qp_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The wide-character API throughout, and no min/max macros from windows.h.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
