#!/bin/bash
# Start-up beside a Qt window showing one line of Chinese text: from exec to a viewable main
# window, polled every millisecond in the X window tree, in interleaved rounds; prints the
# minimum and the median of each. Needs a display (an Xvfb will do) and an installed suite.
#   DISPLAY=:40 benchmarks/start_runs.sh BUILD INSTALLED [ROUNDS]
# BUILD: the build folder (benchmarks/window_start_time, peer_window); INSTALLED: what
# `cmake --install BUILD --prefix INSTALLED` wrote. With BEFORE_INSTALLED=OTHER the programs of
# another installation are measured beside them ("before"). With BOOKS=DIR (what peer_books
# wrote) each installation is copied first and given the largest data a start reads: Ledrin the
# books' code tables and a store of 3000 vouchers in today's period, Stockel the 2000-item
# workbook.
set -euo pipefail
build=$(realpath "$1")
installed=$(realpath "$2")
rounds=${3:-20}
times=$(mktemp -d)
export QUILLET_MACHINE_ROOT="$times/machine"
poll="$build/benchmarks/window_start_time"

installs=("now:$installed")
[ -n "${BEFORE_INSTALLED:-}" ] && installs+=("before:$(realpath "$BEFORE_INSTALLED")")

if [ -n "${BOOKS:-}" ]; then
    books=$(realpath "$BOOKS")
    period="$(date +%Y)年$(date +%-m)月"
    for k in "${!installs[@]}"; do
        name=${installs[$k]%%:*} dir=${installs[$k]#*:}
        copy="$times/installed-$name"
        cp -a "$dir" "$copy"
        cp "$books"/ledrin/代码/* "$copy/手工帐Ledrin/代码/"
        mkdir -p "$copy/手工帐Ledrin/$period"
        cp "$books/ledrin/2027年4月/SR" "$copy/手工帐Ledrin/$period/SR"
        cp "$books/stockel/代码/报价.xlsx" "$copy/Stockel/代码/报价.xlsx"
        installs[$k]="$name:$copy"
    done
fi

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
