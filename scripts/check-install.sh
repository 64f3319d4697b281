#!/usr/bin/env bash
# Installs the build in build/ (or BUILD_DIR) into a temporary prefix and
# checks the tree: every file in its place, the desktop entry, the file type
# and the AppStream metadata accepted by their validators, the manual pages
# readable, the installed program finding its examples.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "check-install: $*" >&2; failed=1; }

expected=(
  bin/quelbrix
  share/applications/de.quelbrix.Quelbrix.desktop
  share/mime/packages/de.quelbrix.Quelbrix.xml
  share/metainfo/de.quelbrix.Quelbrix.metainfo.xml
  share/icons/hicolor/scalable/apps/de.quelbrix.Quelbrix.svg
  share/icons/hicolor/scalable/mimetypes/application-x-quelbrix-struktogramm.svg
  share/man/man1/quelbrix.1.gz
  share/man/de/man1/quelbrix.1.gz
  share/doc/quelbrix/LICENSE
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/de.quelbrix.Quelbrix.png"
             "share/icons/hicolor/${size}x${size}/mimetypes/application-x-quelbrix-struktogramm.png")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "missing: $f"
done
[ -x "$prefix/bin/quelbrix" ] || fail "bin/quelbrix is not executable"

examples=("$prefix"/share/quelbrix/examples/*.STR)
[ "${#examples[@]}" -ge 8 ] || fail "only ${#examples[@]} examples installed"

# The icons have the size their folder names.
for size in 16 48 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/de.quelbrix.Quelbrix.png"
  [ -s "$png" ] || continue
  actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$actual" = "${size}x${size}" ] || fail "$png is $actual"
done

desktop-file-validate "$prefix/share/applications/de.quelbrix.Quelbrix.desktop" || fail "desktop entry rejected"
appstreamcli validate --no-net "$prefix/share/metainfo/de.quelbrix.Quelbrix.metainfo.xml" \
  || fail "metainfo rejected"
xmllint=$(command -v xmllint || true)
if [ -n "$xmllint" ]; then
  "$xmllint" --noout "$prefix/share/mime/packages/de.quelbrix.Quelbrix.xml" || fail "MIME type file is not well-formed"
fi
if command -v update-mime-database >/dev/null; then
  mime_out=$(update-mime-database "$prefix/share/mime" 2>&1) || fail "MIME type file rejected: $mime_out"
  grep -q "application/x-quelbrix-struktogramm:\*\.str" "$prefix/share/mime/globs" || fail "no glob for .str"
fi
for page in share/man/man1/quelbrix.1.gz share/man/de/man1/quelbrix.1.gz; do
  warnings=$(zcat "$prefix/$page" | LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The installed program exports an installed example without a display.
out="$prefix/check.svg"
QT_QPA_PLATFORM=offscreen "$prefix/bin/quelbrix" --export "${examples[0]}" "$out" || fail "export of an installed example failed"
[ -s "$out" ] || fail "no picture written"

[ "$failed" -eq 0 ] && echo "install tree: ${#expected[@]} files, ${#examples[@]} examples, all checked"
exit "$failed"
