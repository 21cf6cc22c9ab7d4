#!/bin/bash
# Start-up beside a Qt window showing one line of Chinese text: from exec to a viewable main
# window, polled every millisecond in the X window tree, in interleaved rounds; prints the
# minimum and the median of each. Needs a display (an Xvfb will do) and an installed suite.
#   DISPLAY=:40 benchmarks/start_runs.sh BUILD INSTALLED [ROUNDS]
# BUILD: the build folder (benchmarks/window_start_time, peer_window); INSTALLED: what
# `cmake --install BUILD --prefix INSTALLED` wrote. With BEFORE_INSTALLED=OTHER the programs of
# another installation are measured beside them ("before").
set -euo pipefail
build=$(realpath "$1")
installed=$(realpath "$2")
rounds=${3:-20}
times=$(mktemp -d)
export QUILLET_MACHINE_ROOT="$times/machine"
poll="$build/benchmarks/window_start_time"

installs=("now:$installed")
[ -n "${BEFORE_INSTALLED:-}" ] && installs+=("before:$(realpath "$BEFORE_INSTALLED")")

# start LABEL TITLE PROGRAM: one start, its milliseconds appended to the label's file.
start() {
    WINDOW_TITLE=$2 "$poll" "$3" >>"$times/$1" 2>/dev/null || echo "no window: $1" >&2
}

for ((round = 1; round <= rounds; round++)); do
    start "peer Qt window" peer_window "$build/benchmarks/peer_window"
    for i in "${installs[@]}"; do
        name=${i%%:*} dir=${i#*:}
        start "Ledrin ($name)" Ledrin "$dir/手工帐Ledrin/Ledrin"
        start "Stockel ($name)" Stockel "$dir/Stockel/Stockel"
    done
done
peer=$(sort -n "$times/peer Qt window" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
for f in "$times"/*; do
    [ -f "$f" ] || continue
    sort -n "$f" | awk -v label="$(basename "$f")" -v peer="$peer" \
        '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; printf "%-20s min %6.1f ms  median %6.1f ms  ", label, v[1], m
             # No peer time (every start of the peer window failed): no ratio, the times still stand.
             if (peer > 0) printf "(%.2f x the peer'"'"'s median, %d runs)\n", m / peer, NR; else printf "(%d runs)\n", NR }'
done
rm -rf "$times"
