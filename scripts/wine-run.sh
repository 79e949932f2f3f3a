#!/bin/sh
# Runs one program of the Windows build under Wine: CTest's emulator for the cross-built tests.
#   scripts/wine-run.sh <toolchain prefix> <program.exe> [arguments...]
# The DLLs come from the toolchain's folders, the plugins from its Qt. Wine passes no QT_*
# variable into a Windows process, but imports WINE<NAME> as <NAME>: each QT_* one goes that way.
set -eu
prefix=$1
shift

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/tarvo-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompt: nothing here uses .NET or the HTML engine.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="$(windows_path "$prefix/qt/bin");$(windows_path "$prefix/bin");$(windows_path /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(windows_path /usr/x86_64-w64-mingw32/lib)"

# The offscreen platform on Windows reads its fonts from one folder, without fontconfig: the
# folder made here has the faces the windows ask for (scripts/windows/font-folder.py).
fonts="$HOME/.cache/tarvo-windows/fonts"
if [ ! -d "$fonts" ]; then
  made=$(mktemp -d "$fonts.XXXXXX")
  /usr/bin/python3 "$(dirname "$0")/windows/font-folder.py" "$made"
  mv -T "$made" "$fonts" 2>/dev/null || rm -rf "$made"
fi

# QTest logs to the debugger channel on Windows unless told to use stderr.
: "${QT_FORCE_STDERR_LOGGING:=1}"
: "${QT_QPA_FONTDIR:=$(windows_path "$fonts")}"
: "${QT_PLUGIN_PATH:=$(windows_path "$prefix/qt/plugins")}"
export QT_FORCE_STDERR_LOGGING QT_QPA_FONTDIR QT_PLUGIN_PATH
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$name=\"\$$name\""
done

exec /usr/lib/wine/wine64 "$@"
