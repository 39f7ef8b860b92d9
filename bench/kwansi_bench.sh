#!/usr/bin/env bash
# kwansi copying an ANSI-coloured CP437 message to a file in UTF-8, as a
# whole process, against iconv -f CP437 -t UTF-8 of the same message and cat
# of iconv's output, at two sizes (warm page cache).
#
#   bench/kwansi_bench.sh [MIB...]     (default: 20 100; settings in bench/lib.sh)
#
# kwansi runs the way a script runs it: UTF-8 locale, no controlling
# terminal, standard input closed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20 100)
largest=0
for s in "${sizes[@]}"; do [ "$s" -gt "$largest" ] && largest=$s; done
bench_work $((largest * 6 + 16))
kwansi="$bench_bin/kwansi"
[ -x "$kwansi" ] || { echo "no kwansi in $bench_bin" >&2; exit 2; }
command -v iconv >/dev/null || { echo "iconv is not installed" >&2; exit 2; }
cd "$bench_dir"

# A block of coloured lines with box characters and accented letters; it
# holds no tear line, tag line or Ctrl+Z, so the whole message is copied.
for i in $(seq 1 64); do
  printf '\033[1;33;44m\311\315\315\315\315\315\315\315\315\273\033[0m \033[0;36mLine %02d: \202t\202 \204 \224 \201 \341\033[0m\r\n' "$i"
  printf '\033[31m\260\261\262\333\033[32m The quick brown fox jumps over the lazy dog - 100%% \033[0m\r\n'
  printf '\033[1;37mQuote:\033[0m > plain text of a reply, no colour at all on this line, just words.\r\n'
done >block
header=$'From: SYSOP\r\nTo: ALL\r\nSubj: Benchmark\r\n\r\n'

for mib in "${sizes[@]}"; do
  target=$((mib << 20))
  cp block body
  while [ "$(stat -c %s body)" -lt "$target" ]; do cat body body >grow && mv grow body; done
  { printf '%s' "$header"; head -c "$target" body; } >big.msg
  rm -f body
  iconv -f CP437 -t UTF-8 big.msg >ref.utf8
  run_kwansi="setsid -w env LC_ALL=C.UTF-8 '$kwansi' big.msg >out.kwansi <&-"
  bench_pair "$run_kwansi" "iconv -f CP437 -t UTF-8 big.msg >out.iconv" "rm -f out.kwansi out.iconv"
  # The copy must be the converted message after its header (all of its
  # sequences pass), short only of the end that the window holds back.
  kwansi_size=$(stat -c %s out.kwansi)
  iconv_size=$(stat -c %s ref.utf8)
  if ! tail -c +$((${#header} + 1)) ref.utf8 | cmp -s -n "$kwansi_size" - out.kwansi ||
    [ $((iconv_size - ${#header} - kwansi_size)) -gt 16 ]; then
    echo "kwansi's output is not the converted message" >&2
    exit 1
  fi
  bench_row "kwansi: CP437 to UTF-8" "$mib MiB" warm "iconv" 0.40
  bench_pair "$run_kwansi" "cat ref.utf8 >copy.out" "rm -f out.kwansi copy.out"
  bench_row "kwansi: CP437 to UTF-8" "$mib MiB" warm "cat of the output" "-"
  rm -f big.msg ref.utf8 out.kwansi out.iconv copy.out
done
