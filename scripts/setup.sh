#!/bin/sh
# Installs the Debian 12 packages that building and testing Tarvo use, and nothing that is already
# there. Each package is listed with what needs it; the output names every package it installs.
#   ./scripts/setup.sh                 the build and the tests (make run, make test)
#   ./scripts/setup.sh --with-fuzz     also libFuzzer, for the fuzz runs of make test and make fuzz
#   ./scripts/setup.sh --with-bench    also Google Benchmark, valgrind and XTest (make bench)
#   ./scripts/setup.sh --with-screens  also ImageMagick and xauth, to look at the windows by hand
set -eu

build="
g++                 the compiler
cmake               the build
make                the commands of the README
pkg-config          finding libofx
qt6-base-dev        Qt 6 Widgets, PrintSupport and Test
libgl-dev           OpenGL headers that Qt's CMake files ask for
libpugixml-dev      the XML document
libofx-dev          reading OFX and QFX statements
libfontconfig-dev   starting fontconfig ahead of Qt at start-up
"
tests="
fonts-liberation    Times New Roman's metrics for the pages the tests lay out
e2fsprogs           chattr, with which tests make folders unwritable for root too
clang               the second compiler of make test, with its sanitizers
desktop-file-utils  desktop-file-validate, for the install test
appstream           appstreamcli, for the install test
strace              watching the renames and syncs of a save
locales             the de_DE.UTF-8 locale, under which the text rules are tested
xvfb                a display for the test that drives the real program by its keys
xdotool             the keys of that test
poppler-utils       pdftotext, with which the tests read printed pages
"
fuzz="
libclang-rt-14-dev  libFuzzer, for the fuzz runs
"
bench="
libbenchmark-dev    Google Benchmark
valgrind            the benchmarks' memory figures
libxtst-dev         key presses through the X server, for the key round trip
"
screens="
xauth               xvfb-run
imagemagick         import, to take the screenshot
"

wanted="$build$tests"
for option in "$@"; do
  case "$option" in
    --with-fuzz) wanted="$wanted$fuzz" ;;
    --with-bench) wanted="$wanted$bench" ;;
    --with-screens) wanted="$wanted$screens" ;;
    *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=""
report=""
newline='
'
while read -r package why; do
  [ -n "$package" ] || continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && continue
  missing="$missing $package"
  report="$report  $package: $why$newline"
done <<LIST
$wanted
LIST

# The text rules are tested under a locale whose decimal point is ",": generate it when missing.
make_locale() {
  command -v locale >/dev/null 2>&1 && command -v locale-gen >/dev/null 2>&1 || return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ -f /etc/locale.gen ] || return 0
  echo "Generating the locale de_DE.UTF-8"
  $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen >/dev/null
}

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
elif [ -n "$missing" ]; then
  echo "setup.sh: these packages are missing; run as root or install sudo:$newline$report" >&2
  exit 1
else
  exit 0 # nothing to install, and no way to generate a locale
fi
if [ -n "$missing" ]; then
  printf 'Installing with apt-get:\n%s' "$report"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
make_locale
