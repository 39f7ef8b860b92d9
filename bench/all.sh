#!/usr/bin/env bash
# Every whole-process benchmark, as one table: bench/search_bench.sh,
# bench/quipper_bench.sh and bench/kwansi_bench.sh at their default sizes.
# Settings as in bench/lib.sh (QP_BIN, QP_BENCH_PAIRS, QP_BENCH_CPUS, TMPDIR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

echo "Medians of $bench_pairs paired, interleaved runs; ratio = program / yardstick" \
  "(the median of the pairs' ratios); peak resident memory of the program (of the yardstick)."
[ -n "${QP_BENCH_CPUS:-}" ] && echo "Pinned to CPUs $QP_BENCH_CPUS."
echo
bench_header
for script in search_bench.sh quipper_bench.sh kwansi_bench.sh; do
  "$bench_here/$script"
done
