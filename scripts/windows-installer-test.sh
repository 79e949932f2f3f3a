#!/bin/sh
# The installer under Wine, in a Wine prefix of its own: a silent install, a start of the installed
# program (on an Xvfb display of its own) that writes its database into the install folder, and a
# silent uninstall that removes the program and keeps the database.
#   scripts/windows-installer-test.sh <TarvoSetup-x.y.exe>
set -eu
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
wine64=/usr/lib/wine/wine64
. "$(dirname "$0")/windows/display.sh"
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
fail() { echo "windows-installer-test: FAIL: $*"; exit 1; }
# Waits up to $1 seconds for the shell test $2.
wait_for() {
  i=0
  while ! eval "$2"; do
    i=$((i + 1)); [ "$i" -le "$(($1 * 10))" ] || return 1; sleep 0.1
  done
}

# A display of its own, for every Wine process.
start_display 1024x768

"$wine64" wineboot --init >/dev/null 2>&1
# Windows has Times New Roman, which the windows use; Wine sets it in its metric twin.
"$wine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1
folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Tarvo"
link="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tarvo.lnk"

"$wine64" "$setup" /S
for file in Tarvo.exe tarvo-cli.exe Uninstall.exe Qt6Widgets.dll platforms/qwindows.dll help/welcome.html share/libofx/dtd/ofx160.dtd; do
  [ -f "$folder/$file" ] || fail "the install has no $file"
done
[ -f "$link" ] || fail "no Start menu entry"
echo "windows-installer-test: installed into the user's Programs folder, with a Start menu entry"

# The installed program comes up and writes the sample account.
"$wine64" "$folder/Tarvo.exe" >/dev/null 2>&1 &
wait_for 60 'grep -q "Mrs A Citizen" "$folder/TarvoDb.xml" 2>/dev/null' || fail "the installed program wrote no database"
echo "windows-installer-test: the installed program started and wrote TarvoDb.xml beside itself"
# A picture of its main window for a person to look at, where ImageMagick is there.
# The window comes some seconds after the start-up save under Wine; an empty black screen packs
# into a few kilobytes.
if [ -n "${SCREENSHOT:-}" ] && command -v import >/dev/null 2>&1; then
  wait_for 40 'import -window root "$SCREENSHOT" && [ "$(stat -c %s "$SCREENSHOT")" -gt 20000 ]' \
    && echo "windows-installer-test: the main window is in $SCREENSHOT" \
    || echo "windows-installer-test: no window to take a picture of"
fi
/usr/lib/wine/wineserver -k
/usr/lib/wine/wineserver -w
# The command-line front end reads the database the program wrote.
"$wine64" "$folder/tarvo-cli.exe" list "$folder/TarvoDb.xml" 2>/dev/null | grep -q "Mrs A Citizen" \
  || fail "the installed tarvo-cli.exe did not list the sample account"
echo "windows-installer-test: the installed tarvo-cli.exe lists the sample account"
cp "$folder/TarvoDb.xml" "$scratch/TarvoDb.before"
mkdir -p "$folder/backup" && echo kept > "$folder/backup/TarvoDb.xml.copy"

# The uninstaller copies itself away and runs from there: wait for it to remove itself.
"$wine64" "$folder/Uninstall.exe" /S
wait_for 60 '[ ! -f "$folder/Uninstall.exe" ]' || fail "the uninstaller did not finish"
for file in Tarvo.exe tarvo-cli.exe Qt6Widgets.dll platforms help share; do
  [ ! -e "$folder/$file" ] || fail "the uninstall left $file"
done
[ ! -e "$link" ] || fail "the uninstall left the Start menu entry"
cmp -s "$folder/TarvoDb.xml" "$scratch/TarvoDb.before" || fail "the uninstall did not keep TarvoDb.xml as it was"
[ -f "$folder/backup/TarvoDb.xml.copy" ] || fail "the uninstall did not keep backup"
echo "windows-installer-test: the silent uninstall removed the program and kept TarvoDb.xml and backup"
echo "windows-installer-test: passed"
