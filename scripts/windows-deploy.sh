#!/bin/sh
# Puts beside a cross-built program every DLL it loads that is not part of Windows, the Qt plugins
# it needs and libofx's DTDs, so that its folder runs as it is on a Windows machine. The DLLs are
# those of the program's own import tables, followed through every DLL and plugin copied. Qt 6
# prints on Windows from Qt6PrintSupport.dll itself: there is no print plugin to copy.
#   scripts/windows-deploy.sh <folder of Tarvo.exe> <toolchain prefix>
set -eu
folder=$1
prefix=$2
objdump=x86_64-w64-mingw32-objdump
# Where the DLLs of the cross build are: Qt, ICU and libofx, then MinGW's C++ and thread runtime.
search="$prefix/qt/bin $prefix/bin /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib"
plugins="platforms/qwindows.dll styles/qwindowsvistastyle.dll
imageformats/qico.dll imageformats/qjpeg.dll imageformats/qgif.dll"

find_dll() {
  for dir in $search; do
    # Import tables name DLLs in any case; the files are spelt as they were built.
    found=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    if [ -n "$found" ]; then echo "$found"; return 0; fi
  done
  return 1
}

# The DLLs one file imports, by name.
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

queue="$folder/Tarvo.exe $folder/tarvo-cli.exe"
for plugin in $plugins; do
  mkdir -p "$folder/$(dirname "$plugin")"
  cp -u "$prefix/qt/plugins/$plugin" "$folder/$plugin"
  queue="$queue $folder/$plugin"
done

copied=""
while [ -n "$queue" ]; do
  set -- $queue
  file=$1; shift; queue="$*"
  for dll in $(imports "$file"); do
    case " $copied " in *" $dll "*) continue ;; esac
    copied="$copied $dll"
    # A DLL that none of the build's folders has is one of Windows' own.
    source=$(find_dll "$dll") || continue
    cp -u "$source" "$folder/$dll"
    queue="$queue $folder/$dll"
  done
done

mkdir -p "$folder/share/libofx"
cp -ru "$prefix/share/libofx/dtd" "$folder/share/libofx/"
echo "windows-deploy: $(find "$folder" -maxdepth 2 -iname '*.dll' | wc -l) DLLs and plugins beside $folder/Tarvo.exe"
