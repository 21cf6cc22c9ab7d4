#!/usr/bin/env bash
# Sets up the packages, builds, installs the suite into a folder of the user's and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build="${QUILLET_BUILD_DIR:-build}"
prefix="${QUILLET_INSTALL_DIR:-$HOME/Quillet}"
cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" >/dev/null
echo "installed into $prefix"
if [ -x "$prefix/Quillet" ]; then
  exec "$prefix/Quillet"
elif [ -x "$prefix/手工帐Ledrin/Ledrin" ]; then
  exec "$prefix/手工帐Ledrin/Ledrin"
fi
