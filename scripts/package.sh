#!/usr/bin/env bash
# Builds the Debian package quelbrix_VERSION_ARCH.deb with CPack in a Release
# build of its own (build-package/, or BUILD_DIR), checks it with lintian and
# prints its path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-package}
scripts/install-deps.sh --for-package
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQB_DEBIAN_PACKAGE=ON -DQB_BUILD_TESTS=OFF -DQB_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" >/dev/null
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
package=$(ls -t "$BUILD_DIR"/quelbrix_*.deb | head -n 1)

desktop-file-validate app/desktop/de.quelbrix.Quelbrix.desktop
appstreamcli validate --no-net --explain "$BUILD_DIR"/app/desktop/de.quelbrix.Quelbrix.metainfo.xml >&2
# Errors fail the package; warnings and notes are shown.
lintian --fail-on error "$package" >&2
realpath "$package"
