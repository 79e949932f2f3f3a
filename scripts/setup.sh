#!/bin/sh
# Installs what building and testing Tarvo needs on Debian 12, and nothing that is already there.
set -eu

<<<<<<< HEAD
packages="g++ cmake make pkg-config qt6-base-dev libpugixml-dev libgl-dev fonts-liberation
          xvfb xauth imagemagick poppler-utils e2fsprogs strace"
=======
packages="g++ cmake make pkg-config qt6-base-dev libpugixml-dev libofx-dev libgl-dev fonts-liberation
          xvfb xauth imagemagick poppler-utils e2fsprogs"
>>>>>>> main
[ "${1:-}" = "--with-fuzz" ] && packages="$packages clang libclang-rt-14-dev"
[ "${1:-}" = "--with-bench" ] && packages="$packages libbenchmark-dev valgrind libxtst-dev"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
