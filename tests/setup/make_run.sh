#!/bin/sh
# `make run` builds the program (whose target copies the help pages beside it) and nothing of the
# tests: its recipe, printed by make -n, builds the Tarvo target only before it starts it.
set -u
source_dir="$1"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
recipe=$(make -n -s -C "$source_dir" run BUILD="$build" JOBS=1) || { echo "make -n run failed"; exit 1; }
echo "$recipe"
builds=$(printf '%s\n' "$recipe" | grep -c -- 'cmake --build')
if [ "$builds" -ne 1 ]; then echo "expected one build command, found $builds"; exit 1; fi
printf '%s\n' "$recipe" | grep -q -- "cmake --build $build .*--target Tarvo\$" ||
  { echo "the build command does not build the Tarvo target alone"; exit 1; }
printf '%s\n' "$recipe" | grep -q -- "cd $build && ./Tarvo\$" || { echo "the program is not started"; exit 1; }
