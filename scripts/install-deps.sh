#!/usr/bin/env bash
# Installs the Debian packages Quelbrix needs to build, test and run; does
# nothing when they are all there. Needs root (or sudo).
#   --with-x        also what scripts/screenshots.sh needs (an X server, xdotool)
#   --for-package   also what scripts/package.sh needs (dpkg-shlibdeps, lintian)
set -euo pipefail

packages=(
  g++ gcc make cmake pkg-config python3
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite
  libgtest-dev libbenchmark-dev poppler-utils
  fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  desktop-file-utils appstream
)
for option in "$@"; do
  case "$option" in
    --with-x) packages+=(xvfb xauth xdotool imagemagick x11-utils) ;;
    --for-package) packages+=(dpkg-dev file fakeroot lintian) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
