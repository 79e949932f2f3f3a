#!/bin/sh
# Installs what building and testing Tarvo needs on Debian 12, and nothing that is already there.
set -eu

packages="g++ cmake make pkg-config qt6-base-dev libpugixml-dev libofx-dev libgl-dev fonts-liberation
          xvfb xauth imagemagick poppler-utils e2fsprogs strace locales"
[ "${1:-}" = "--with-fuzz" ] && packages="$packages clang libclang-rt-14-dev"
[ "${1:-}" = "--with-bench" ] && packages="$packages libbenchmark-dev valgrind"

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

# The text rules are tested under a locale whose decimal point is ",".
need_locale() {
  ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'
}
make_locale() {
  if need_locale && [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $sudo locale-gen >/dev/null
  fi
}

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
make_locale
