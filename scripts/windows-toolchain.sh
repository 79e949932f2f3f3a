#!/usr/bin/env bash
# The toolchain of the Windows build: Debian's MinGW-w64, Wine and NSIS, and Qt, ICU, pugixml,
# OpenSP and libofx cross-built for x86_64-w64-mingw32 from Debian's own sources, into a cache
# outside the clone. Only the first run builds; a run that finds the cache complete does nothing.
#   ./scripts/windows-toolchain.sh                 install and build what is missing
#   ./scripts/windows-toolchain.sh --print-prefix  print the folder the libraries go into
# TARVO_WINDOWS_CACHE (default ~/.cache/tarvo-windows) holds one folder per set of versions;
# JOBS (default 6) is the number of compile jobs.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-6}
target=x86_64-w64-mingw32

# The upstream versions of Debian 12's source packages. The recipe number changes whenever the
# way the cache is laid out changes; a part whose own build changes gets a new stamp name
# (parts below), so that only that part is built again.
qt_version=6.4.2
icu_version=72.1
pugixml_version=1.13
opensp_version=1.5.2
libofx_version=0.10.9
recipe=2
key=qt$qt_version-icu$icu_version-pugixml$pugixml_version-opensp$opensp_version-libofx$libofx_version-r$recipe

cache_root=${TARVO_WINDOWS_CACHE:-$HOME/.cache/tarvo-windows}
cache=$cache_root/$key
prefix=$cache/prefix
sources=$cache/src
work=$cache/build

if [ "${1:-}" = --print-prefix ]; then
  echo "$prefix"
  exit 0
fi

packages="
g++-mingw-w64-x86-64-posix
gcc-mingw-w64-x86-64-posix
binutils-mingw-w64-x86-64
mingw-w64-x86-64-dev
wine64
nsis
cmake
ninja-build
make
perl
python3
pkg-config
dpkg-dev
xz-utils
xvfb
xauth
fonts-liberation
fonts-dejavu-core
fonts-wine
python3-fonttools
qt6-base-dev
qt6-base-dev-tools
"

started=$(date +%s)
step_started=$started
say() { echo "windows-toolchain: $*"; }
step() { step_started=$(date +%s); say "$*"; }
done_step() { say "  took $(( $(date +%s) - step_started )) s"; }
trap 'say "failed: the logs of each part are under $work"' ERR

have_tools() {
  for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || return 1
  done
}

# The stamps of the parts, each written once its part is installed.
parts="icu qt pugixml opensp iconv libofx-4"
complete() {
  for part in $parts; do [ -f "$work/$part.done" ] || return 1; done
}

if have_tools && complete; then
  say "cache found: $cache (nothing to do)"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo=sudo; fi

# apt-get source needs deb-src entries; they are added beside the deb ones of the same archive.
add_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  say "adding deb-src entries beside the deb ones"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    grep -q '^URIs:.*debian' "$file" || continue
    $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$file"
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb .*debian' /etc/apt/sources.list; then
    grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | $sudo tee /etc/apt/sources.list.d/tarvo-deb-src.list >/dev/null
  fi
}

step "installing the packages of the cross build"
add_deb_src
$sudo apt-get update -q >/dev/null
missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
  say "  installing:$missing"
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing >/dev/null
fi
done_step

mkdir -p "$sources" "$work" "$prefix"

# A source package into $sources/<name>: Debian's whole source with its patches where it can be
# fetched, otherwise the original tarball alone.
fetch() {
  local package=$1 folder=$2
  [ -d "$sources/$folder" ] && return 0
  step "fetching the source of $package"
  local scratch
  scratch=$(mktemp -d "$sources/fetch.XXXXXX")
  if (cd "$scratch" && apt-get source -q "$package" >fetch.log 2>&1); then
    :
  else
    say "  Debian's parts of $package could not be fetched: using its original tarball"
    (cd "$scratch" && rm -rf ./* && apt-get source -q --tar-only "$package" >fetch.log 2>&1)
    (cd "$scratch" && tar xf ./*.orig.tar.*)
  fi
  local unpacked
  unpacked=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$sources/$folder"
  rm -rf "$scratch"
  done_step
}

# One part is built once; its stamp says it is complete.
built() { [ -f "$work/$1.done" ]; }
mark_built() { touch "$work/$1.done"; }

toolchain_file=$here/cmake/mingw-w64.cmake
export TARVO_WINDOWS_PREFIX=$prefix

# ICU: Qt's text codecs (windows-1252, Shift_JIS...) come from it. Cross-building it takes a
# native build of its own data tools first.
fetch icu icu
if ! built icu; then
  step "building ICU $icu_version for the build machine (its data tools) and for $target"
  rm -rf "$work/icu-host" "$work/icu"
  mkdir -p "$work/icu-host" "$work/icu"
  (cd "$work/icu-host" && "$sources/icu/source/configure" --disable-tests --disable-samples \
     --disable-extras >configure.log 2>&1 && make -j "$jobs" >make.log 2>&1)
  (cd "$work/icu" && "$sources/icu/source/configure" --host=$target --prefix="$prefix" \
     --with-cross-build="$work/icu-host" --disable-tests --disable-samples --disable-extras \
     --disable-tools --enable-shared --disable-static \
     CC=$target-gcc-posix CXX=$target-g++-posix >configure.log 2>&1 \
   && make -j "$jobs" >make.log 2>&1 && make install >install.log 2>&1)
  mark_built icu
  done_step
fi

# Qt: Widgets, PrintSupport and Test, with the host tools of the installed Qt of the same version.
fetch qt6-base qt6-base
if ! built qt; then
  step "building Qt $qt_version for $target"
  # MinGW's GCC 12 frees a thread_local's storage before its destructor runs (GCC bug 80816);
  # PCRE2's JIT stack is one, so every thread that matched a regular expression crashed on its
  # exit. Without the JIT the stack is never made.
  sed -i 's/CONDITION QNX OR UIKIT$/CONDITION QNX OR UIKIT OR MINGW/' \
    "$sources/qt6-base/src/3rdparty/pcre2/CMakeLists.txt"
  grep -q 'QNX OR UIKIT OR MINGW' "$sources/qt6-base/src/3rdparty/pcre2/CMakeLists.txt"
  rm -rf "$work/qt"
  mkdir -p "$work/qt"
  (cd "$work/qt" && "$sources/qt6-base/configure" -prefix "$prefix/qt" -release \
     -qt-host-path /usr -xplatform win32-g++ -nomake examples -nomake tests \
     -no-opengl -no-dbus -icu -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype -qt-libpng -qt-libjpeg \
     -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml \
     -no-feature-tabletevent -no-feature-vulkan -- -G Ninja \
     -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
     -DICU_ROOT="$prefix" >configure.log 2>&1 \
   && cmake --build . --parallel "$jobs" >build.log 2>&1 \
   && cmake --install . >install.log 2>&1)
  mark_built qt
  done_step
fi

# pugixml: a static library, so the program needs no DLL of it.
fetch pugixml pugixml
if ! built pugixml; then
  step "building pugixml $pugixml_version for $target"
  rm -rf "$work/pugixml"
  cmake -S "$sources/pugixml" -B "$work/pugixml" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF >"$work/pugixml.log" 2>&1
  cmake --build "$work/pugixml" --parallel "$jobs" >>"$work/pugixml.log" 2>&1
  cmake --install "$work/pugixml" >>"$work/pugixml.log" 2>&1
  mark_built pugixml
  done_step
fi

# OpenSP: the SGML parser under libofx, a static library linked into libofx's DLL.
fetch opensp opensp
if ! built opensp; then
  step "building OpenSP $opensp_version for $target"
  # Its autotools build leaves out the Windows code page coding system the Windows code refers to.
  if ! grep -q 'Win32CodingSystem.lo' "$sources/opensp/lib/Makefile.in"; then
    sed -i 's/UTF8CodingSystem\.lo /UTF8CodingSystem.lo Win32CodingSystem.lo /' \
      "$sources/opensp/lib/Makefile.in"
  fi
  # libofx names the encoding "ms-dos" to have its bytes passed through as they are, which they
  # are elsewhere: "ms-dos" is unknown there and the default, ISO 8859-1, keeps every byte. On
  # Windows it meant the OEM code page, and the default was the ANSI one: both garbled every
  # character past ASCII. Here the name is unknown and the default is ISO 8859-1 too.
  perl -0pi -e 's/  case oem:\n    return &oemCodingSystem_;\n//' "$sources/opensp/lib/CodingSystemKit.cxx"
  sed -i 's/#define SP_DEFAULT_ENCODING SP_T("WINDOWS")/#define SP_DEFAULT_ENCODING SP_T("IS8859-1")/' \
    "$sources/opensp/lib/CmdLineApp.cxx"
  grep -q 'SP_DEFAULT_ENCODING SP_T("IS8859-1")$' "$sources/opensp/lib/CmdLineApp.cxx"
  rm -rf "$work/opensp"
  mkdir -p "$work/opensp"
  (cd "$work/opensp" && "$sources/opensp/configure" --host=$target --prefix="$prefix" \
     --disable-shared --enable-static --disable-doc-build --disable-nls --disable-http \
     CC=$target-gcc-posix CXX=$target-g++-posix CXXFLAGS="-O2 -std=gnu++98 -fpermissive -w" \
     >configure.log 2>&1 \
   && sed -i 's|^#define SP_HAVE_SOCKET 1|/* no URLs: libofx reads local files only */|' config.h \
   && make -j "$jobs" -C lib >make.log 2>&1 \
   && make -C lib install >install.log 2>&1 && make -C generic install >>install.log 2>&1)
  mark_built opensp
  done_step
fi

# iconv for libofx, which converts a statement's text to UTF-8 with it: Debian 12 has no MinGW
# iconv, so scripts/windows/iconv.c does it with Windows' own code page converters.
if ! built iconv; then
  step "building iconv over Windows' code pages for $target"
  rm -rf "$work/iconv"
  mkdir -p "$work/iconv" "$prefix/include" "$prefix/lib"
  $target-gcc-posix -O2 -Wall -Werror -c "$here/scripts/windows/iconv.c" -o "$work/iconv/iconv.o"
  $target-ar rcs "$prefix/lib/libiconv.a" "$work/iconv/iconv.o"
  cp "$here/scripts/windows/iconv.h" "$prefix/include/iconv.h"
  mark_built iconv
  done_step
fi

# libofx: OFX and QFX statements; its DTDs go beside the program (share/libofx/dtd).
fetch libofx libofx
if ! built libofx-4; then
  step "building libofx $libofx_version for $target"
  # Its Windows temporary file takes its name from rand() unseeded, the same in every process,
  # and opens it without O_EXCL: two imports at once (two programs, or two tests) wrote into one
  # file; and mode 0444 made it read-only on Windows, so it could not be written again by name
  # nor removed. The name now mixes in the process id and is made exclusively and writable; the
  # descriptor, which nothing reads, is closed so that the file can be removed afterwards.
  win32=$sources/libofx/lib/win32.cpp
  preproc=$sources/libofx/lib/ofx_preproc.cpp
  sed -i 's/^    rnd = rand();/    rnd = (int)((_getpid() * 2654435761u + (unsigned)rand() * 40503u) \& 0xffffff);/' "$win32"
  grep -q '^#include <process.h>' "$win32" || sed -i 's|^#include <fcntl.h>$|&\n#include <process.h>|' "$win32"
  sed -i 's/O_RDWR | O_BINARY | O_CREAT, 0444/O_RDWR | O_BINARY | O_CREAT | O_EXCL, 0600/' "$win32"
  # Its template check and fill looked one character too far left, so every name was refused
  # and every process used the template itself, "libofxtmpXXXXXX", as its file.
  sed -i 's/tmpl + (len - 7), "XXXXXX"/tmpl + (len - 6), "XXXXXX"/; s/memmove(nf + (len - 7), numbuf, 6)/memmove(nf + (len - 6), numbuf, 6)/' "$win32"
  sed -i 's/^    if (tmp_file_fd)$/    if (tmp_file_fd >= 0)/' "$preproc"
  grep -q '_close(tmp_file_fd)' "$preproc" \
    || sed -i 's|^    tmp_file_fd = mkstemp_win32(tmp_filename);$|&\n    if (tmp_file_fd >= 0) _close(tmp_file_fd);|' "$preproc"
  grep -q '^# include <io.h>' "$preproc" || sed -i 's|^# include <windows.h> // for GetModuleFileName()$|&\n# include <io.h>|' "$preproc"
  grep -q 'memmove(nf + (len - 6)' "$win32" && grep -q '_getpid()' "$win32" && grep -q 'O_CREAT | O_EXCL, 0600' "$win32" && grep -q '_close(tmp_file_fd)' "$preproc" && grep -q '^# include <io.h>' "$preproc"
  rm -rf "$work/libofx"
  cmake -S "$sources/libofx" -B "$work/libofx" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DENABLE_ICONV=ON -DIconv_INCLUDE_DIR="$prefix/include" \
    -DIconv_LIBRARY="$prefix/lib/libiconv.a" -DENABLE_OFXCONNECT=OFF \
    -DENABLE_OFXDUMP=OFF -DENABLE_OFX2QIF=OFF -DBUILD_SHARED_LIBS=ON >"$work/libofx.log" 2>&1
  cmake --build "$work/libofx" --parallel "$jobs" >>"$work/libofx.log" 2>&1
  cmake --install "$work/libofx" >>"$work/libofx.log" 2>&1
  # Its CMake build names the import library liblibofx.dll.a; its pkg-config file says -lofx.
  ln -sf liblibofx.dll.a "$prefix/lib/libofx.dll.a"
  mark_built libofx-4
  done_step
fi

say "toolchain complete in $cache: $(( $(date +%s) - started )) s in all"
