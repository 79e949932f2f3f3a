#!/bin/sh
# The program builds on Windows too: POSIX headers appear only under src/platform/, and there only
# in files that choose by platform (Q_OS_WIN or Q_OS_UNIX) so that each call has its other branch.
set -u
src="$1"
posix='#include <(unistd|fcntl|poll|spawn|dirent|pwd|grp|dlfcn|termios|pthread|signal|sys/[a-z_]+)\.h>'
status=0
outside=$(grep -rlE "$posix" "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/")
if [ -n "$outside" ]; then
  echo "POSIX headers outside src/platform/:"; echo "$outside"; status=1
fi
for file in $(grep -rlE "$posix" "$src/platform" --include='*.cpp' --include='*.h'); do
  grep -qE 'Q_OS_(WIN|UNIX)' "$file" || { echo "$file: POSIX headers without a platform choice"; status=1; }
done
[ "$status" -eq 0 ] && echo "POSIX calls only in src/platform/, each file choosing by platform"
exit "$status"
