# Shared by the whole-process benchmarks: paired, interleaved runs of a
# program and its yardstick, the median of the pairs, peak memory, and the
# table rows that ./dev bench prints. Sourced, not run.
#
# Settings (environment):
#   QP_BIN          the programs' directory (default: build/bin)
#   QP_BENCH_PAIRS  pairs per measurement (default 7, at least 7 for the table)
#   QP_BENCH_CPUS   CPUs to pin every run to, as taskset takes them (default: none)
#   TMPDIR          where the large scratch files go (default /tmp)

bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bench_bin=$(cd "${QP_BIN:-$bench_here/../build/bin}" 2>/dev/null && pwd) ||
  { echo "no programs in ${QP_BIN:-build/bin}: build first (./dev build)" >&2; exit 2; }
bench_pairs=${QP_BENCH_PAIRS:-7}
# The whole script runs pinned, so that no run pays for a taskset of its own.
if [ -n "${QP_BENCH_CPUS:-}" ] && [ "${QP_BENCH_PINNED:-}" != "$QP_BENCH_CPUS" ]; then
  export QP_BENCH_PINNED=$QP_BENCH_CPUS
  exec taskset -c "$QP_BENCH_CPUS" "$0" "$@"
fi
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed: apt-get install time" >&2; exit 2; }

# A scratch folder removed on exit. Needs room for `bench_work_mb` megabytes.
bench_work() {
  local need_mb=$1 free_mb
  bench_dir=$(mktemp -d "${TMPDIR:-/tmp}/qp-bench.XXXXXX")
  trap 'rm -rf "$bench_dir"' EXIT
  free_mb=$(df -Pm "$bench_dir" | awk 'NR == 2 { print $4 }')
  if [ "$free_mb" -lt "$need_mb" ]; then
    echo "$bench_dir has $free_mb MB free, the benchmark needs $need_mb MB" >&2
    exit 2
  fi
}

# Drops a file's pages from the page cache, so that the next read comes from
# the disk (its own pages only: the cache of everything else is left alone).
# A page not yet written out cannot be dropped: the file is synced first.
bench_uncache() { sync "$1"; dd if="$1" iflag=nocache count=0 status=none; }

# Writes out the pages of files just made, untimed, so that no timed run
# shares the machine with their writeback (a few seconds after they were
# written the kernel would start it, in the middle of some run). Their pages
# stay in the page cache.
bench_settle() { sync "$@"; }

# bench_once COMMAND: runs the shell command (redirections allowed);
# sets bench_seconds.
bench_once() {
  local t0 t1
  t0=$EPOCHREALTIME
  eval "$1" || { echo "failed: $1" >&2; exit 1; }
  t1=$EPOCHREALTIME
  bench_seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
}

# bench_peak_kb COMMAND: the command's peak resident memory in kB, from a run
# of its own under GNU time (which would slow the timed runs).
bench_peak_kb() {
  eval "/usr/bin/time -f %M -o \"$bench_dir/.peak\" $1" || { echo "failed: $1" >&2; exit 1; }
  tail -n 1 "$bench_dir/.peak"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# bench_pair PROGRAM YARDSTICK [PREPARE [PREPARE_YARDSTICK]]: bench_pairs
# pairs of runs, the order swapped every other pair so that neither side
# always runs on a machine the other has just warmed; PREPARE runs untimed
# before every run of the program, PREPARE_YARDSTICK (PREPARE when not
# given) before every run of the yardstick: that is where earlier output is
# removed, never inside a timed run. The scripts remove both sides' output
# before every run, so that no run shares the machine with the writeback of
# what the run before it wrote (removing a file drops its pages not yet
# written, and waits for those being written). Sets pair_a, pair_b (median
# seconds), pair_ratio (median of the pairs' ratios), pair_peak_a,
# pair_peak_b (peak memory, kB). The last run of all is the program's.
bench_pair() {
  local a=$1 b=$2 prepare=${3:-:} i ta tb
  local prepare_b=${4:-$prepare}
  local times_a=() times_b=() ratios=()
  for ((i = 0; i < bench_pairs; i++)); do
    if ((i % 2 == 0)); then
      eval "$prepare"; bench_once "$a"; ta=$bench_seconds
      eval "$prepare_b"; bench_once "$b"; tb=$bench_seconds
    else
      eval "$prepare_b"; bench_once "$b"; tb=$bench_seconds
      eval "$prepare"; bench_once "$a"; ta=$bench_seconds
    fi
    times_a+=("$ta") times_b+=("$tb")
    ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f", a / b }')")
  done
  pair_a=$(printf '%s\n' "${times_a[@]}" | median)
  pair_b=$(printf '%s\n' "${times_b[@]}" | median)
  pair_ratio=$(printf '%s\n' "${ratios[@]}" | median)
  # The program's run comes last, so that its output is there to be checked.
  eval "$prepare_b"; pair_peak_b=$(bench_peak_kb "$b")
  eval "$prepare"; pair_peak_a=$(bench_peak_kb "$a")
}

# Bytes the command reads through read calls, less what a shell that runs
# nothing reads: a process's count includes its waited-for children's.
bench_read_bytes() {
  local with without
  with=$(bash -c 'eval "$1" >/dev/null; exec cat /proc/$$/io' _ "$1" | awk '$1 == "rchar:" { print $2 }')
  without=$(bash -c ':; exec cat /proc/$$/io' | awk '$1 == "rchar:" { print $2 }')
  echo $((with - without))
}

# One row of the table: work, size, cache, program s, yardstick, yardstick s,
# ratio, goal, met?, peak MB of both.
bench_header() {
  printf '| %-28s | %-10s | %-10s | %9s | %-22s | %9s | %6s | %-7s | %-4s | %-15s |\n' \
    work size cache "time s" yardstick "its s" ratio goal met "peak MB (its)"
  printf '|%s|\n' "------------------------------|------------|------------|-----------|------------------------|-----------|--------|---------|------|-----------------"
}
bench_row() {
  local work=$1 size=$2 cache=$3 yardstick=$4 goal=$5 met peaks="-"
  met=-
  [ "$goal" != - ] && met=$(awk -v r="$pair_ratio" -v g="$goal" 'BEGIN { print (r <= g) ? "yes" : "NO" }')
  if [ "$pair_peak_a" != - ]; then
    peaks=$(awk -v a="$pair_peak_a" -v b="$pair_peak_b" 'BEGIN { printf "%6.1f (%5.1f)", a / 1024, b / 1024 }')
  fi
  printf '| %-28s | %-10s | %-10s | %9s | %-22s | %9s | %6.3f | <= %-4s | %-4s | %-15s |\n' \
    "$work" "$size" "$cache" "$(bench_seconds_text "$pair_a")" "$yardstick" \
    "$(bench_seconds_text "$pair_b")" "$pair_ratio" "$goal" "$met" "$peaks"
}
bench_seconds_text() { if [ "$1" = - ]; then echo -; else printf '%.4f' "$1"; fi; }
