#!/usr/bin/env bash
# quipper's conversion of a tag-line text file into a new KW.TAG, as a whole
# process, against cp of the same input file, at two sizes (warm page cache).
#
#   bench/quipper_bench.sh [LINES...]   (default: 1000000 10000000; settings in bench/lib.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 10000000)
largest=0
for n in "${sizes[@]}"; do [ "$n" -gt "$largest" ] && largest=$n; done
# The text, its copy and the tag file: about 50 + 50 + 64 bytes a line.
bench_work $((largest * 170 / 1000000 + 16))
quipper="$bench_bin/quipper"
[ -x "$quipper" ] || { echo "no quipper in $bench_bin" >&2; exit 2; }
cd "$bench_dir"

for lines in "${sizes[@]}"; do
  # Tag lines of mixed length, one in ten longer than a tag line may be, CR LF
  # ends as a DOS editor writes them.
  awk -v n="$lines" 'BEGIN {
    for (i = 1; i <= n; i++) {
      s = "Tag " i ": " substr("Some days you are the bug, some days the windshield.", 1, 10 + i % 40)
      if (i % 10 == 0) s = s " and then it goes on well past the end of the record"
      printf "%s\r\n", s
    }
  }' >tags.txt
  cat tags.txt >/dev/null
  bench_pair "'$quipper' tags.txt >/dev/null" "cp tags.txt copy.txt" "rm -f KW.TAG copy.txt"
  # A run that did not do the whole work would make the figure meaningless.
  size=$(stat -c %s KW.TAG)
  [ "$size" -eq $((64 * (lines + 1))) ] || { echo "the tag file has $size bytes" >&2; exit 1; }
  bench_row "quipper: text to KW.TAG" "$((lines / 1000000))M lines" warm "cp of the input" 1.8
  rm -f KW.TAG copy.txt tags.txt
done
