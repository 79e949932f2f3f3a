#!/bin/sh
# scripts/setup.sh against stand-ins for dpkg-query, apt-get, id and sudo: what it installs, with
# and without root and sudo, and that it stays silent when everything is there.
set -u
setup="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A PATH of stand-ins only, so a sudo of this machine cannot be found.
stubs() { # uid installed(yes|no) sudo(yes|no)
  rm -rf "$work/bin" "$work/log"
  mkdir "$work/bin"
  ln -s "$(command -v grep)" "$work/bin/grep"
  printf '#!/bin/sh\necho %s\n' "$1" > "$work/bin/id"
  if [ "$2" = yes ]; then
    printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
  else
    printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
  fi
  printf '#!/bin/sh\necho "apt-get $*" >> "%s/log"\n' "$work" > "$work/bin/apt-get"
  [ "$3" = yes ] && printf '#!/bin/sh\necho "sudo" >> "%s/log"\nexec "$@"\n' "$work" > "$work/bin/sudo"
  chmod +x "$work/bin/"*
}

run() { # options...
  PATH="$work/bin" /bin/sh "$setup" "$@" > "$work/out" 2>&1
  echo $? > "$work/rc"
  touch "$work/log"
}

fail() { echo "FAIL: $case: $*"; failures=$((failures + 1)); }
expect_rc() { [ "$(cat "$work/rc")" = "$1" ] || fail "exit code $(cat "$work/rc"), expected $1: $(cat "$work/out")"; }
log_has() { grep -q -- "$1" "$work/log" || fail "apt-get/sudo log lacks '$1': $(cat "$work/log")"; }
log_lacks() { ! grep -q -- "$1" "$work/log" || fail "apt-get/sudo log has '$1': $(cat "$work/log")"; }
says() { grep -q -- "$1" "$work/out" || fail "output lacks '$1': $(cat "$work/out")"; }

case="root without sudo installs the build and test packages"
stubs 0 no no; run
expect_rc 0; log_has "apt-get update"; log_has "apt-get install .* qt6-base-dev "; log_has " appstream"
log_lacks sudo; log_lacks libclang-rt; log_lacks imagemagick; log_has " xdotool"; says "clang: the second compiler"

case="a user with sudo installs through it"
stubs 1000 no yes; run
expect_rc 0; log_has sudo; log_has "apt-get install"

case="a user without sudo is told what is missing"
stubs 1000 no no; run
expect_rc 1; log_lacks apt-get; says "run as root or install sudo"; says "libpugixml-dev"

case="the fuzz and bench groups"
stubs 0 no no; run --with-fuzz --with-bench
expect_rc 0; log_has "libclang-rt-14-dev"; log_has "libbenchmark-dev"; log_has " g++ "

case="everything installed: silent"
stubs 0 yes no; run --with-fuzz
expect_rc 0; log_lacks apt-get; [ -s "$work/out" ] && fail "output: $(cat "$work/out")"

case="an unknown option"
stubs 0 yes no; run --with-everything
expect_rc 2

[ "$failures" -eq 0 ] && echo "setup.sh: all cases passed"
exit "$failures"
