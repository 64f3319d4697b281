#!/usr/bin/env bash
# Takes the user guide's pictures (docs/images/*.png) from the real program:
# installs the build into a scratch prefix (so that the file dialog knows the
# ".STR" type and the examples are where a user finds them), starts it on a
# virtual X server and drives it with xdotool as a user would, through the
# menus' keys and mouse clicks; ImageMagick's import saves each window.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/install-deps.sh --with-x
[ -x "$BUILD_DIR/quelbrix" ] || BUILD_DIR=$BUILD_DIR scripts/build.sh
out=docs/images
mkdir -p "$out"

prefix=/tmp/quelbrix
rm -rf "$prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
update-mime-database "$prefix/share/mime"

export DISPLAY=:${SCREENSHOT_DISPLAY:-93}
Xvfb "$DISPLAY" -screen 0 1280x800x24 -noreset >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export XDG_DATA_DIRS="$prefix/share:/usr/share"
export LANG=de_DE.UTF-8
HOME=$(mktemp -d) "$prefix/bin/quelbrix" >/dev/null 2>&1 &
app=$!

# A window whose title starts with the text, once it is shown.
window() { xdotool search --sync --onlyvisible --name "^$1" | head -n 1; }
shot() { sleep 1; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }
keys() { xdotool windowfocus --sync "$main"; xdotool key --clearmodifiers "$@"; sleep 0.5; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }

main=$(window 'Quelbrix$')
sleep 1

# "Datei › Beispiele…": the file dialog on the installed examples.
keys alt+d l
dialog=$(window 'Öffnen')
click "$dialog" 140 30 # the list: the examples by name
shot "$dialog" beispiele
xdotool type --delay 50 fakultaet.STR
xdotool key Return
sleep 1

# The text tool on the first statement: "Block beschriften".
click "$main" 18 98   # palette: "Text eingeben"
click "$main" 273 366 # the first statement of the diagram
dialog=$(window 'Block beschriften')
shot "$dialog" block-beschriften
xdotool key --clearmodifiers Escape # "Abbruch": the text as it was
sleep 0.5

# "Format › Struktogramm…" on its first page.
click "$main" 18 70   # palette: "Auswählen"
keys alt+t s
dialog=$(window 'Struktogramm-Format')
click "$dialog" 35 24 # the page "Titel"
shot "$dialog" struktogramm-format
xdotool key --clearmodifiers Escape
sleep 0.5

# Two examples side by side at 75 %: the main window.
keys alt+d l
window 'Öffnen' >/dev/null
xdotool type --delay 50 menue.STR
xdotool key Return
sleep 1
keys alt+f n          # "Fenster › Nebeneinander"
click "$main" 248 35  # the zoom box
xdotool key --clearmodifiers ctrl+a
xdotool type 75
xdotool key Return
shot "$main" hauptfenster

# The help on its contents page.
keys F1
shot "$(window 'Quelbrix-Hilfe')" hilfe
