#!/usr/bin/env bash
# kwansi copying an ANSI-coloured CP437 message to a file in UTF-8, as a
# whole process, against iconv -f CP437 -t UTF-8 of the same message and
# against the I/O floor (cat of iconv's output), for three kinds of message
# at two sizes (warm page cache): the benchmark's own mix of coloured lines,
# ANSI art (a colour change every few characters, block and shade glyphs,
# cursor moves) and coloured plain text (a reply with a colour or two a
# line). kwansi's output is checked against iconv's from the first ESC on.
#
#   bench/kwansi_bench.sh [MIB...]     (default: 20 100; settings in bench/lib.sh)
#
# kwansi runs the way a script runs it: UTF-8 locale, no controlling
# terminal, standard input closed. The whole script runs in a session of its
# own, so that no timed run pays for a setsid of its own (iconv and cat run
# bare).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# (The session is the fourth field after the name in /proc/PID/stat.)
stat=$(</proc/$$/stat)
read -r _ _ _ session _ <<<"${stat##*) }"
[ "$session" = $$ ] || exec setsid -w "$0" "$@"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20 100)
largest=0
for s in "${sizes[@]}"; do [ "$s" -gt "$largest" ] && largest=$s; done
bench_work $((largest * 8 + 16))
kwansi="$bench_bin/kwansi"
[ -x "$kwansi" ] || { echo "no kwansi in $bench_bin" >&2; exit 2; }
command -v iconv >/dev/null || { echo "iconv is not installed" >&2; exit 2; }
command -v perl >/dev/null || { echo "perl is needed to cut the messages" >&2; exit 2; }
cd "$bench_dir"
# kwansi's locale, set here rather than by one more program in its timed runs
# (iconv and cat take none from it).
export LC_ALL=C.UTF-8

# Blocks of 64 lines of each kind. None holds a tear line, a tag line, a
# Ctrl+Z or a control other than ESC, CR and LF (which iconv would not
# write as kwansi's glyphs), and every sequence passes the filter, so the
# whole message is copied.
block_mixed() {
  for i in $(seq 1 64); do
    printf '\033[1;33;44m\311\315\315\315\315\315\315\315\315\273\033[0m \033[0;36mLine %02d: \202t\202 \204 \224 \201 \341\033[0m\r\n' "$i"
    printf '\033[31m\260\261\262\333\033[32m The quick brown fox jumps over the lazy dog - 100%% \033[0m\r\n'
    printf '\033[1;37mQuote:\033[0m > plain text of a reply, no colour at all on this line, just words.\r\n'
  done
}
block_art() {
  # Runs of a colour: a sequence every 25 bytes or so.
  for i in $(seq 1 64); do
    printf '\033[0;1;3%dm\333\333\333\262\262\261\261\260\260\260\260\261\261\262\262\333\333\333' $((i % 8))
    printf '\033[0;3%d;4%dm\260\260\261\261\262\262\261\261\260\260\334\337\334\337\334\033[%dC' \
      $(((i + 3) % 8)) $(((i + 5) % 8)) $((i % 5 + 1))
    printf '\033[1;36m\311\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\273'
    printf '\033[0;32;40m\262\262\262\262\261\261\261\260\260\260\372\372\372\372 \376 \376 \033[0m\r\n'
  done
}
block_plain() {
  for i in $(seq 1 64); do
    printf '\033[0;32m> On %02d Dec, SYSOP wrote about the new message base and the echo areas.\033[0m\r\n' "$i"
    printf 'Thanks for the note. I will move the old threads over this weekend and post a\r\n'
    printf 'summary in the \033[1;33mgeneral\033[0m area when it is done; nothing else changes for now.\r\n'
  done
}
header=$'From: SYSOP\r\nTo: ALL\r\nSubj: Benchmark\r\n\r\n'

for kind in mixed art plain; do
  case $kind in
    mixed) label="mixed message" ;;
    art) label="ANSI art" ;;
    plain) label="coloured plain text" ;;
  esac
  "block_$kind" >block
  for mib in "${sizes[@]}"; do
    target=$((mib << 20))
    cp block body
    while [ "$(stat -c %s body)" -lt "$target" ]; do cat body body >grow && mv grow body; done
    # Whole lines, and plain text at the end, so that no sequence is cut.
    {
      printf '%s' "$header"
      head -c "$target" body | perl -0777 -pe 's/[^\n]*\z//'
      printf 'End of message.\r\n'
    } >big.msg
    rm -f body
    # The reference: iconv's conversion from the first ESC on, short of the
    # three characters that kwansi's window holds back at the end.
    # (awk reads all that grep writes: a writer cut off by a closed pipe
    # would end the script, under pipefail, without a word.)
    first_esc=$(LC_ALL=C grep -obUa -m 1 $'\033' big.msg | awk -F: 'NR == 1 { print $1 }')
    tail -c +$((first_esc + 1)) big.msg | head -c -3 | iconv -f CP437 -t UTF-8 >ref.utf8
    bench_settle big.msg ref.utf8
    run_kwansi="'$kwansi' big.msg >out.kwansi <&-"
    bench_pair "$run_kwansi" "iconv -f CP437 -t UTF-8 big.msg >out.iconv" \
      "rm -f out.kwansi out.iconv"
    cmp -s out.kwansi ref.utf8 || { echo "kwansi's output is not iconv's ($kind, $mib MiB)" >&2; exit 1; }
    bench_row "kwansi, $label" "$mib MiB" warm "iconv" 0.40
    bench_pair "$run_kwansi" "cat ref.utf8 >copy.out" "rm -f out.kwansi copy.out"
    bench_row "  against the I/O floor" "$mib MiB" warm "cat of the output" 3
    rm -f big.msg ref.utf8 out.kwansi out.iconv copy.out
  done
done
