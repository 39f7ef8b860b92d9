#!/usr/bin/env bash
# kwansi against iconv on one large ANSI-coloured CP437 message, in one run.
#
#   bench/kwansi_bench.sh [megabytes]      (default 100; QP_BIN: the programs' directory)
#
# Both read the same file from the page cache and write UTF-8 to a file.
# kwansi runs the way a script runs it: UTF-8 locale, no controlling terminal,
# standard input closed. Each is timed RUNS times (default 3); the best of each
# counts. Prints both times and kwansi's time as a ratio to iconv's.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${QP_BIN:-$here/../build/bin}
megabytes=${1:-100}
runs=${RUNS:-3}
kwansi="$bin/kwansi"
[ -x "$kwansi" ] || { echo "no kwansi in $bin (set QP_BIN)" >&2; exit 1; }
command -v iconv >/dev/null || { echo "iconv is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kwansi-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
msg="$work/big.msg"

# A block of coloured lines with box characters and accented letters; it
# holds no tear line, tag line or Ctrl+Z, so the whole file is copied.
block="$work/block"
for i in $(seq 1 64); do
  printf '\033[1;33;44m\311\315\315\315\315\315\315\315\315\273\033[0m \033[0;36mLine %02d: \202t\202 \204 \224 \201 \341\033[0m\r\n' "$i"
  printf '\033[31m\260\261\262\333\033[32m The quick brown fox jumps over the lazy dog - 100%% \033[0m\r\n'
  printf '\033[1;37mQuote:\033[0m > plain text of a reply, no colour at all on this line, just words.\r\n'
done >"$block"
target=$((megabytes * 1024 * 1024))
cp "$block" "$work/body"
while [ "$(stat -c %s "$work/body")" -lt "$target" ]; do
  cat "$work/body" "$work/body" >"$work/grow" && mv "$work/grow" "$work/body"
done
header=$'From: SYSOP\r\nTo: ALL\r\nSubj: Benchmark\r\n\r\n'
{ printf '%s' "$header"; head -c "$target" "$work/body"; } >"$msg"
rm -f "$work/body"
cat "$msg" >/dev/null

now() { date +%s.%N; }
best_kwansi=""
best_iconv=""
for ((run = 1; run <= runs; run++)); do
  t0=$(now)
  setsid -w env LC_ALL=C.UTF-8 "$kwansi" "$msg" >"$work/out.kwansi" <&-
  t1=$(now)
  iconv -f CP437 -t UTF-8 "$msg" >"$work/out.iconv"
  t2=$(now)
  best_kwansi=$(awk -v a="$t0" -v b="$t1" -v best="$best_kwansi" \
    'BEGIN { t = b - a; print (best == "" || t < best) ? t : best }')
  best_iconv=$(awk -v a="$t1" -v b="$t2" -v best="$best_iconv" \
    'BEGIN { t = b - a; print (best == "" || t < best) ? t : best }')
done

# The copy must be the converted message after its header (all of its
# sequences pass), short only of the end that the window holds back.
kwansi_size=$(stat -c %s "$work/out.kwansi")
iconv_size=$(stat -c %s "$work/out.iconv")
if ! tail -c +$((${#header} + 1)) "$work/out.iconv" | cmp -s -n "$kwansi_size" - "$work/out.kwansi" ||
  [ $((iconv_size - ${#header} - kwansi_size)) -gt 16 ]; then
  echo "kwansi's output is not the converted message" >&2
  exit 1
fi

printf 'input:  %s bytes of ANSI-coloured CP437 text\n' "$(stat -c %s "$msg")"
printf 'kwansi: %.3f s  (%s bytes out)\n' "$best_kwansi" "$kwansi_size"
printf 'iconv:  %.3f s  (%s bytes out)\n' "$best_iconv" "$iconv_size"
awk -v k="$best_kwansi" -v c="$best_iconv" 'BEGIN { printf "ratio kwansi/iconv: %.3f\n", k / c }'
