#!/usr/bin/env bash
# Sets up the packages, builds what the suite installs, installs it into a folder of the user's
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# What shows the results: the desktop's opener (xdg-open) and a spreadsheet program with a
# window for the saved workbooks. LibreOffice Calc would replace a LibreOffice built without a
# window (-nogui), which others on this machine may rely on, so that one is left as it is.
show=(xdg-utils)
nogui=""
for p in libreoffice-core-nogui libreoffice-calc-nogui; do
  installed "$p" && nogui="$p"
done
if [ -n "${QUILLET_SPREADSHEET:-}" ]; then
  :
elif [ -n "$nogui" ]; then
  echo "Note: $nogui (LibreOffice without a window) is installed; LibreOffice Calc would replace it," >&2
  echo "so it is left as it is. Workbooks are saved but cannot be shown until a spreadsheet program" >&2
  echo "with a window is installed (libreoffice-calc) or named in QUILLET_SPREADSHEET." >&2
else
  show+=(libreoffice-calc)  # deps.sh passes over what is installed
fi
bash scripts/deps.sh "${show[@]}"

# A build folder of its own, without tests and benchmarks, so that this command and the test
# command do not rebuild each other's builds.
build="${QUILLET_RUN_BUILD_DIR:-build-run}"
prefix="${QUILLET_INSTALL_DIR:-$HOME/Quillet}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --install "$build" >/dev/null
echo "installed into $prefix"
if [ -x "$prefix/Quillet" ]; then
  exec "$prefix/Quillet"
elif [ -x "$prefix/手工帐Ledrin/Ledrin" ]; then
  exec "$prefix/手工帐Ledrin/Ledrin"
fi
