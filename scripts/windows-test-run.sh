#!/bin/sh
# The tests of the Windows build under Wine: the test programs offscreen, the real program they
# start on Qt's windows platform, drawn by Wine on an Xvfb display of this run's own.
#   scripts/windows-test-run.sh <build folder> <jobs>
set -eu
build=$1
jobs=$2
wine64=/usr/lib/wine/wine64
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/tarvo-windows/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
. "$(dirname "$0")/windows/display.sh"

# A server left from an earlier run goes first, so that this run's starts reach this run's display.
/usr/lib/wine/wineserver -k 2>/dev/null || true
start_display 1280x1024

# The prefix is made before the tests start side by side, and its server stays up for the run.
"$wine64" wineboot --init
/usr/lib/wine/wineserver -p 2>/dev/null || true
cd "$build"
QT_QPA_PLATFORM=offscreen TARVO_PROGRAM_PLATFORM=windows ctest --output-on-failure -j "$jobs" --timeout 300
