#!/usr/bin/env bash
# Sets up the packages, builds what the suite installs, installs it into a folder of the user's
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The Chinese Windows font names of the workbooks and windows (宋体, SimSun, 黑体, SimHei, 楷体,
# KaiTi ...) as LibreOffice and every other fontconfig program of this user sees them: aliased to
# the faces the suite shows them in, in this one file of the user's own; nothing system-wide.
font_aliases="${XDG_CONFIG_HOME:-$HOME/.config}/fontconfig/conf.d/60-quillet-windows-fonts.conf"
if [ "${1:-}" = "--remove-font-aliases" ]; then
  rm -f "$font_aliases"
  echo "removed $font_aliases"
  exit 0
fi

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
mkdir -p "$(dirname "$font_aliases")"
"$build/tools/font_aliases/font-aliases" >"$font_aliases.tmp"
mv "$font_aliases.tmp" "$font_aliases"
echo "Chinese font names for LibreOffice: $font_aliases (bash scripts/run.sh --remove-font-aliases removes it)"
if [ -x "$prefix/Quillet" ]; then
  exec "$prefix/Quillet"
elif [ -x "$prefix/手工帐Ledrin/Ledrin" ]; then
  exec "$prefix/手工帐Ledrin/Ledrin"
fi
