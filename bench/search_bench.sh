#!/usr/bin/env bash
# The start-up search as a whole process: kwinfo on a KW.EXE whose areas lie
# near its start (every byte must be looked at), against cat and dd bs=1M of
# the same file, warm and cold, at two sizes; and how much kwinfo reads of a
# 100 MiB file.
#
#   bench/search_bench.sh [MIB...]     (default: 64 512; settings in bench/lib.sh)
#
# kwqinst's start-up reads the same way; how much it reads is measured with it
# running in a tmux session of its own, at its main menu.
#
# Cold runs drop the file from the page cache before each run, both sides.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(64 512)
largest=100
for s in "${sizes[@]}"; do [ "$s" -gt "$largest" ] && largest=$s; done
bench_work $((largest + 64))
kwinfo="$bench_bin/kwinfo"
[ -x "$kwinfo" ] || { echo "no kwinfo in $bench_bin" >&2; exit 2; }

# The sample reader's areas, at the front of a file of its filler bytes.
"$bench_bin/kwsample" "$bench_dir/sample" >/dev/null
exe="$bench_dir/sample/KW.EXE"
main_at=$(grep -obUa "MAIN INST_82_TION AREA" "$exe" | head -n 1 | cut -d: -f1)
head -c $((main_at - 1)) "$exe" >"$bench_dir/filler"
make_reader() { # MIB FILE
  local mib=$1 file=$2
  {
    head -c 512 "$exe"
    tail -c +"$main_at" "$exe" | head -c 8192
    while cat "$bench_dir/filler"; do :; done 2>/dev/null
  } | head -c $((mib << 20)) >"$file" || true # the endless filler ends on a broken pipe
  # The report must be the sample's: the areas were found.
  "$kwinfo" "$file" | cmp -s - <("$kwinfo" "$exe") ||
    { echo "kwinfo does not find the sample's areas in $file" >&2; exit 1; }
}

for mib in "${sizes[@]}"; do
  f="$bench_dir/KW$mib.EXE"
  make_reader "$mib" "$f"
  for cache in warm cold; do
    prepare=:
    if [ "$cache" = cold ]; then prepare="bench_uncache '$f'"; else cat "$f" >/dev/null; fi
    bench_pair "'$kwinfo' '$f' >/dev/null" "cat '$f' >/dev/null" "$prepare"
    goal=1.15
    [ "$cache" = cold ] && goal=1.4
    bench_row "kwinfo: one backward sweep" "$mib MiB" "$cache" "cat" "$goal"
    bench_pair "'$kwinfo' '$f' >/dev/null" "dd if='$f' of=/dev/null bs=1M status=none" "$prepare"
    bench_row "kwinfo: one backward sweep" "$mib MiB" "$cache" "dd bs=1M" "$goal"
  done
  rm -f "$f"
done

# Read volume: every byte once.
f="$bench_dir/KW100.EXE"
make_reader 100 "$f"
read=$(bench_read_bytes "'$kwinfo' '$f'")
size=$(stat -c %s "$f")
pair_a=- pair_b=- pair_peak_a=- pair_peak_b=-
pair_ratio=$(awk -v r="$read" -v s="$size" 'BEGIN { printf "%.4f", r / s }')
bench_row "kwinfo: bytes read / size" "100 MiB" "warm" "the file's size" 1.02

# kwqinst up to its main menu, in a terminal of its own.
if command -v tmux >/dev/null && [ -x "$bench_bin/kwqinst" ]; then
  mkdir "$bench_dir/run"
  ln "$f" "$bench_dir/run/KW.EXE"
  socket="qp-bench-$$"
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$bench_dir/run" "exec '$bench_bin/kwqinst'"
  for ((i = 0; i < 100; i++)); do
    tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q "Quit" && break
    sleep 0.1
  done
  pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
  read=$(awk '$1 == "rchar:" { print $2 }' "/proc/$pid/io")
  shown=$(tmux -L "$socket" capture-pane -p | grep -c "Quit" || true)
  tmux -L "$socket" kill-server
  [ "$shown" -gt 0 ] || { echo "kwqinst did not reach its main menu" >&2; exit 1; }
  pair_ratio=$(awk -v r="$read" -v s="$size" 'BEGIN { printf "%.4f", r / s }')
  bench_row "kwqinst: bytes read / size" "100 MiB" "warm" "the file's size" 1.02
fi
