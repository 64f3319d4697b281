#!/usr/bin/env bash
# Makes Quelbrix known to the desktop of the current user: the menu entry,
# the program icon and the ".STR" file type, so that a double click on a
# ".STR" file in the file manager opens it in Quelbrix. Builds first if needed.
# Installs below ~/.local (or PREFIX).
set -euo pipefail
cd "$(dirname "$0")/.."
PREFIX=${PREFIX:-$HOME/.local}
[ -x build/quelbrix ] || { scripts/install-deps.sh; scripts/build.sh; }

install -Dm755 build/quelbrix "$PREFIX/bin/quelbrix"
install -Dm644 app/desktop/de.quelbrix.Quelbrix.desktop "$PREFIX/share/applications/de.quelbrix.Quelbrix.desktop"
install -Dm644 app/desktop/quelbrix-mime.xml "$PREFIX/share/mime/packages/quelbrix.xml"
install -Dm644 app/icons/app.svg "$PREFIX/share/icons/hicolor/scalable/apps/quelbrix.svg"

command -v update-mime-database >/dev/null && update-mime-database "$PREFIX/share/mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$PREFIX/share/applications" || true
echo "Quelbrix ist jetzt unter $PREFIX installiert; \"$PREFIX/bin\" sollte im PATH stehen."
