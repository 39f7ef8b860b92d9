#!/usr/bin/env bash
# The benchmark scripts run, at sizes too small to measure anything and with
# one pair per row, so that a change to the programs' output that breaks a
# script's own checks (each compares what a program wrote with a reference)
# is seen by the suite and not only by the next person to run ./dev bench.
source "$(dirname "$0")/lib.sh"

bench=$QP_SOURCE/bench
export QP_BENCH_PAIRS=1 TMPDIR=$E2E_SCRATCH
for run in "search_bench.sh 8" "quipper_bench.sh 20000" "kwansi_bench.sh 1"; do
  # shellcheck disable=SC2086 # a script and its size
  out=$(bash $bench/$run 2>&1) || e2e_fail "bench/$run failed: $out"
  grep -q '^| ' <<<"$out" || e2e_fail "bench/$run printed no row: $out"
  # Where the benchmarks are built, so is the search's floor: its rows are there.
  if [[ $run == search* ]] && [ -x "$QP_BIN/../bench/search_floor" ] &&
    ! grep -q '^|   kwinfo against it ' <<<"$out"; then
    e2e_fail "bench/$run printed no row against the floor: $out"
  fi
done
echo "bench scripts e2e: passed"
