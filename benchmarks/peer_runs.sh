#!/bin/bash
# Whole runs beside the programs a user would pick instead, in interleaved rounds on the books
# peer_books writes; prints the minimum and the median of each, in milliseconds, and the peak
# memory of the year-end year-to-date workbook.
#   benchmarks/peer_runs.sh BUILD BOOKS [ROUNDS]
# BUILD: the build folder (its tests/runner/ledrin-run, tests/inventory/stockel-run and
# benchmarks/peer_books); BOOKS: an empty folder for the books. With BEFORE=OTHER_BUILD the runs
# of another build are measured beside them ("before"), after a check that both builds' runs,
# each on a copy of the same books, leave the same bytes in every file.
set -euo pipefail
build=$(realpath "$1")
books=$(realpath -m "$2")
rounds=${3:-7}
export QT_QPA_PLATFORM=offscreen QUILLET_MACHINE_ROOT="$books/machine"
out="$books/out"
times="$books/times"
mkdir -p "$books"
[ -d "$books/ledrin" ] || "$build/benchmarks/peer_books" "$books" >/dev/null
rm -rf "$times"
mkdir -p "$times" "$out"
shipped_db="$(dirname "$(dirname "$(realpath "$0")")")/data/ledrin/代码/应收应付汇总.mdb"

builds=("now:$build")
[ -n "${BEFORE:-}" ] && builds+=("before:$(realpath "$BEFORE")")

# run LABEL COMMAND...: times one run, appends its milliseconds to the label's file.
run() {
    local label=$1
    shift
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >>"$times/$label"
}

# The books the runs work on: BOOKS itself, or a copy of them for the check of the outputs.
on="$books"
ledrin() { "$1/tests/runner/ledrin-run" --folder "$on/ledrin" --all-ok --out "$out" "${@:2}"; }

statements() { ledrin "$1" --date 2027-04-20 --item 2.9; }

# A year of receivable and payable ledgers from an empty database, month by month.
year_of_ledgers() {
    rm -f "$on"/ledrin/2027年*/YSK "$on"/ledrin/2027年*/YFK
    # Called on the left of run's ||, where set -e does not hold: each step says its own failure.
    cp "$shipped_db" "$on/ledrin/代码/应收应付汇总.mdb" || return 1
    chmod u+w "$on/ledrin/代码/应收应付汇总.mdb" || return 1
    for month in $(seq 1 12); do
        ledrin "$1" --date "2027-$(printf %02d "$month")-20" --item 2.1 || return 1
        ledrin "$1" --date "2027-$(printf %02d "$month")-20" --item 2.4 || return 1
    done
}

year_end() { ledrin "$1" --date 2027-12-20 --item 2.12; }

costing() {
    "$1/tests/inventory/stockel-run" --folder "$on/stockel" --date 2024-05-20 --press Check1 --press 上月结存汇总 \
        --press 本月购入汇总 --press 本月耗用汇总 --press 本月耗用计算 --press 本月结存计算 --all-ok --out "$out"
}

# The outputs first: every build runs the four items on its own copy of the books, and the
# copies must then hold the same bytes.
if [ ${#builds[@]} -gt 1 ]; then
    check="$books/check"
    rm -rf "$check"
    for b in "${builds[@]}"; do
        name=${b%%:*} dir=${b#*:}
        on="$check/$name"
        mkdir -p "$on"
        cp -a "$books/ledrin" "$books/stockel" "$on/"
        for step in statements year_of_ledgers year_end costing; do
            "$step" "$dir" >/dev/null 2>&1 || { echo "failed: $step ($name)" >&2; exit 1; }
        done
    done
    for b in "${builds[@]:1}"; do
        diff -r "$check/now" "$check/${b%%:*}" >/dev/null || { echo "outputs differ: now and ${b%%:*} ($check)" >&2; exit 1; }
    done
    echo "outputs: byte-identical across ${#builds[@]} builds"
    rm -rf "$check"
    on="$books"
fi

for ((round = 1; round <= rounds; round++)); do
    for b in "${builds[@]}"; do
        name=${b%%:*} dir=${b#*:}
        run "statements ($name)" statements "$dir"
        run "year of ledgers ($name)" year_of_ledgers "$dir"
        run "year-to-date at year end ($name)" year_end "$dir"
        run "costing, five buttons ($name)" costing "$dir"
    done
    run "ledger bal (statements month)" ledger -f "$books/statements.ledger" bal
    run "hledger bal (statements month)" hledger -f "$books/statements.ledger" bal
    run "ledger reg (year)" ledger -f "$books/year.ledger" reg
    run "hledger reg (year)" hledger -f "$books/year.ledger" reg
    run "ledger bal --flat (stock month)" ledger -f "$books/stockel.ledger" bal --flat
    run "hledger bal --flat (stock month)" hledger -f "$books/stockel.ledger" bal --flat
done

for f in "$times"/*; do
    sort -n "$f" | awk -v label="$(basename "$f")" \
        '{ v[NR] = $1 } END { printf "%-40s min %6d ms  median %6d ms  (%d runs)\n", label, v[1], v[int((NR + 1) / 2)], NR }'
done
for b in "${builds[@]}"; do
    name=${b%%:*} dir=${b#*:}
    /usr/bin/time -f "year-to-date at year end ($name): peak memory %M KB" \
        "$dir/tests/runner/ledrin-run" --folder "$books/ledrin" --all-ok --out "$out" --date 2027-12-20 --item 2.12 >/dev/null
done
