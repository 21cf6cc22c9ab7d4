#!/usr/bin/env bash
# Sets up the packages, builds everything and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build="${QUILLET_BUILD_DIR:-build}"
cmake -S . -B "$build" -DQUILLET_WERROR=ON -DQUILLET_TESTS=ON ${QUILLET_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
