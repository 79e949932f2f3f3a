#!/bin/sh
# The tests of the Windows build under Wine: the test programs offscreen, the real program they
# start on Qt's windows platform, drawn by Wine on an Xvfb display of this run's own.
#   scripts/windows-test-run.sh <build folder> <jobs>
set -eu
build=$1
jobs=$2
wine64=/usr/lib/wine/wine64
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/tarvo-windows/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scratch=$(mktemp -d)
xvfb_pid=""
finish() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# Wine's desktop process keeps the display of the server it started with: a server left from an
# earlier run goes first, so that this run's starts reach this run's display.
/usr/lib/wine/wineserver -k 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
i=0
until [ -s "$scratch/display" ]; do
  i=$((i + 1)); [ "$i" -le 100 ] || { echo "windows-test-run: Xvfb did not start"; exit 1; }; sleep 0.1
done
export DISPLAY=:$(cat "$scratch/display")

# The prefix is made before the tests start side by side, and its server stays up for the run.
"$wine64" wineboot --init
/usr/lib/wine/wineserver -p 2>/dev/null || true
cd "$build"
QT_QPA_PLATFORM=offscreen TARVO_PROGRAM_PLATFORM=windows ctest --output-on-failure -j "$jobs" --timeout 300
