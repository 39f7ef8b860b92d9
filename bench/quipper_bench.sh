#!/usr/bin/env bash
# Whole-process benchmark of quipper on a 1,000,000-line text file.
#
#   bench/quipper_bench.sh [QUIPPER]     (default: build/bin/quipper)
#
# Each measurement is the best of a few runs, compared in the same run with
# cp copying the file that quipper produced: the conversion against cp of
# the tag file, the extraction against cp of the text file. A ratio of 1
# means quipper is as fast as copying its own output.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
quipper=${1:-${QP_BIN:-$here/../build/bin}/quipper}
[ -x "$quipper" ] || { echo "quipper not found at $quipper (build it first)" >&2; exit 2; }
quipper=$(cd "$(dirname "$quipper")" && pwd)/$(basename "$quipper")
lines=${QP_BENCH_LINES:-1000000}
rounds=${QP_BENCH_ROUNDS:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/quipper-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Tag lines of mixed length, one in ten longer than a tag line may be, CR LF
# ends as a DOS editor writes them.
awk -v n="$lines" 'BEGIN {
  for (i = 1; i <= n; i++) {
    s = "Tag " i ": " substr("Some days you are the bug, some days the windshield.", 1, 10 + i % 40)
    if (i % 10 == 0) s = s " and then it goes on well past the end of the record"
    printf "%s\r\n", s
  }
}' > tags.txt

now_ns() { date +%s%N; }

# best_of COMMAND...: the fastest of $rounds runs, in nanoseconds. The
# preparation in $prepare runs untimed before each one.
best_of() {
  local best="" start end took r
  for ((r = 0; r < rounds; r++)); do
    eval "$prepare"
    start=$(now_ns)
    "$@" > /dev/null
    end=$(now_ns)
    took=$((end - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f ms", ns / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

prepare='rm -f KW.TAG'
convert=$(best_of "$quipper" tags.txt)
prepare='rm -f copy.tag'
copy_tag=$(best_of cp KW.TAG copy.tag)

prepare='rm -f OUT.TXT'
extract=$(best_of "$quipper" /x KW.TAG out.txt)
prepare='rm -f copy.txt'
copy_text=$(best_of cp OUT.TXT copy.txt)

tag_size=$(stat -c %s KW.TAG)
text_size=$(stat -c %s OUT.TXT)
# A run that did not do the whole work would make any figure meaningless.
[ "$tag_size" -eq $((64 * (lines + 1))) ] || { echo "tag file has $tag_size bytes" >&2; exit 1; }
[ "$(wc -l < OUT.TXT)" -eq "$lines" ] || { echo "extraction lost lines" >&2; exit 1; }
echo "quipper benchmark: $lines text lines, best of $rounds runs"
echo "  input text $(stat -c %s tags.txt) bytes, tag file $tag_size bytes, extracted text $text_size bytes"
printf '  conversion  %-12s  cp of the tag file   %-12s  ratio %s\n' \
  "$(ms "$convert")" "$(ms "$copy_tag")" "$(ratio "$convert" "$copy_tag")"
printf '  extraction  %-12s  cp of the text file  %-12s  ratio %s\n' \
  "$(ms "$extract")" "$(ms "$copy_text")" "$(ratio "$extract" "$copy_text")"
echo "  target: each ratio at most 3"
