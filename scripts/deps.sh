#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, and any packages named as
# arguments (the run command adds what shows the results); skips what is there.
set -euo pipefail
# zlib1g-dev: minizip's headers include zlib.h and libxlsxwriter's pkg-config links -lz; neither
# -dev package depends on it. libcups2-dev: the header of the CUPS client library that printing
# opens at its first print-out. fontconfig: fc-match, which the tests ask how the font aliases of
# the run command are taken.
packages=(cmake g++ make pkg-config qt6-base-dev libqt6sql6-sqlite fonts-wqy-zenhei fontconfig libfreexl-dev libxlsxwriter-dev libminizip-dev zlib1g-dev libxcb1-dev libgl-dev libcups2-dev poppler-utils cmark-gfm "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
