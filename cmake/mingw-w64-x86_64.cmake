# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, whose std::thread and std::mutex the game's mixer uses). Tests built
# this way run under Wine through CTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORLANX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORLANX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLANX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLANX_MINGW_PREFIX}-windres)
set(CMAKE_AR ${VORLANX_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VORLANX_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${VORLANX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained program: the C and C++ runtimes and winpthreads linked
# in, so that it needs only the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(VORLANX_WINE NAMES wine wine64)
if(VORLANX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORLANX_WINE})
endif()
