# Sourced by the scripts that run the Windows build under Wine on a display of their own: a
# scratch folder, an Xvfb display in DISPLAY, and their removal (with Wine's server) on exit.
#   . scripts/windows/display.sh; start_display <width>x<height>
scratch=$(mktemp -d)
xvfb_pid=""
finish() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# Wine's desktop process, started with the first Wine process, keeps the display it found: the
# display is there before any of them.
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" 3>"$scratch/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  i=0
  until [ -s "$scratch/display" ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || { echo "$(basename "$0"): Xvfb did not start"; exit 1; }
    sleep 0.1
  done
  export DISPLAY=:$(cat "$scratch/display")
}
