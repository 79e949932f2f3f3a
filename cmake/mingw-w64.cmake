# Cross-building for 64-bit Windows with Debian's MinGW-w64 (its POSIX-threads variant, which
# std::thread needs). The libraries built by scripts/windows-toolchain.sh are found under
# TARVO_WINDOWS_PREFIX (a cache variable, or the environment variable of that name); tools run
# from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tarvo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tarvo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tarvo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tarvo_mingw}-windres)
set(CMAKE_AR ${tarvo_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${tarvo_mingw}-ranlib CACHE FILEPATH "")

if(NOT TARVO_WINDOWS_PREFIX AND DEFINED ENV{TARVO_WINDOWS_PREFIX})
  set(TARVO_WINDOWS_PREFIX $ENV{TARVO_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again: they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${tarvo_mingw})
if(TARVO_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TARVO_WINDOWS_PREFIX} ${TARVO_WINDOWS_PREFIX}/qt)
  # pkg-config (libofx) looks only at the cross-built libraries.
  set(ENV{PKG_CONFIG_LIBDIR} ${TARVO_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
