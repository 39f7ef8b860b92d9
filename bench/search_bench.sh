#!/usr/bin/env bash
# The start-up search as a whole process: kwinfo on a KW.EXE whose areas lie
# near its start (every byte must be looked at) or near its end, against cat
# and dd bs=1M of the same file, warm and cold, at two sizes; warm after a
# cold read (the file read from the disk by kwinfo, then timed warm, against
# cat after cat: a file left in single pages is slower for every reader);
# and how much kwinfo reads of a 100 MiB file. Where bench/search_floor is
# built (next to the programs, in ../bench), the floor under the search as
# well, for the areas at the front: a C++ program started as kwinfo is that
# reads the file as the search does and looks at none of it, against cat,
# and kwinfo against it, warm and after a cold read.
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
floor="$bench_bin/../bench/search_floor"
[ -x "$floor" ] || floor=
configuration() { "$kwinfo" "$1" | sed '/^\[Paths on this machine\]$/,$d'; }

# The sample reader's areas, at the front of a file of its filler bytes.
"$bench_bin/kwsample" "$bench_dir/sample" >/dev/null
exe="$bench_dir/sample/KW.EXE"
# (No reader here stops before its writer has written all: under pipefail a
# writer cut off by a closed pipe would end the script without a word.)
main_at=$(grep -obUa "MAIN INST_82_TION AREA" "$exe" | awk -F: 'NR == 1 { print $1 }')
head -c $((main_at - 1)) "$exe" >"$bench_dir/filler"
# The areas' bytes: the main and screen areas, then the keyboard area.
dd if="$exe" of="$bench_dir/areas" bs=8192 skip=$((main_at - 1)) count=1 iflag=skip_bytes status=none
make_reader() { # MIB FILE front|end
  local mib=$1 file=$2 where=${3:-front} areas_size
  areas_size=$(stat -c %s "$bench_dir/areas")
  if [ "$where" = front ]; then
    {
      head -c 512 "$exe"
      cat "$bench_dir/areas"
      while cat "$bench_dir/filler"; do :; done 2>/dev/null
    } | head -c $((mib << 20)) >"$file" || true # the endless filler ends on a broken pipe
  else
    {
      head -c 512 "$exe"
      while cat "$bench_dir/filler"; do :; done 2>/dev/null
    } | head -c $(((mib << 20) - areas_size)) >"$file" || true
    cat "$bench_dir/areas" >>"$file"
  fi
  bench_settle "$file"
  # The report must be the sample's: the areas were found. (Up to the paths
  # section, which tells where each path lies on this machine, and so
  # differs between two folders.)
  configuration "$file" | cmp -s - <(configuration "$exe") ||
    { echo "kwinfo does not find the sample's areas in $file" >&2; exit 1; }
}

for mib in "${sizes[@]}"; do
  f="$bench_dir/KW$mib.EXE"
  for where in front end; do
    make_reader "$mib" "$f" "$where"
    work="kwinfo, areas at the $where"
    for cache in warm cold; do
      prepare=:
      if [ "$cache" = cold ]; then prepare="bench_uncache '$f'"; else cat "$f" >/dev/null; fi
      goal=1.15
      [ "$cache" = cold ] && goal=1.4
      bench_pair "'$kwinfo' '$f' >/dev/null" "cat '$f' >/dev/null" "$prepare"
      bench_row "$work" "$mib MiB" "$cache" "cat" "$goal"
      bench_pair "'$kwinfo' '$f' >/dev/null" "dd if='$f' of=/dev/null bs=1M status=none" "$prepare"
      bench_row "$work" "$mib MiB" "$cache" "dd bs=1M" "-"
    done
    # Warm, each side after its own cold read.
    bench_pair "'$kwinfo' '$f' >/dev/null" "cat '$f' >/dev/null" \
      "bench_uncache '$f'; '$kwinfo' '$f' >/dev/null" "bench_uncache '$f'; cat '$f' >/dev/null"
    bench_row "$work" "$mib MiB" "after cold" "cat after cat" 1.15
    if [ -n "$floor" ] && [ "$where" = front ]; then
      cat "$f" >/dev/null
      bench_pair "'$floor' '$f' >/dev/null" "cat '$f' >/dev/null"
      bench_row "  floor: start-up, the reads" "$mib MiB" warm "cat" "-"
      bench_pair "'$kwinfo' '$f' >/dev/null" "'$floor' '$f' >/dev/null"
      bench_row "  kwinfo against it" "$mib MiB" warm "the floor" "-"
      bench_pair "'$floor' '$f' >/dev/null" "cat '$f' >/dev/null" \
        "bench_uncache '$f'; '$floor' '$f' >/dev/null" "bench_uncache '$f'; cat '$f' >/dev/null"
      bench_row "  floor: start-up, the reads" "$mib MiB" "after cold" "cat after cat" "-"
      bench_pair "'$kwinfo' '$f' >/dev/null" "'$floor' '$f' >/dev/null" \
        "bench_uncache '$f'; '$kwinfo' '$f' >/dev/null" "bench_uncache '$f'; '$floor' '$f' >/dev/null"
      bench_row "  kwinfo against it" "$mib MiB" "after cold" "floor after floor" "-"
    fi
  done
  rm -f "$f"
done

# Read volume: every byte once.
f="$bench_dir/KW100.EXE"
make_reader 100 "$f"
size=$(stat -c %s "$f")
pair_a=- pair_b=- pair_peak_a=- pair_peak_b=-
for cache in warm cold; do
  if [ "$cache" = cold ]; then bench_uncache "$f"; else cat "$f" >/dev/null; fi
  read=$(bench_read_bytes "'$kwinfo' '$f'")
  pair_ratio=$(awk -v r="$read" -v s="$size" 'BEGIN { printf "%.4f", r / s }')
  bench_row "kwinfo: bytes read / size" "100 MiB" "$cache" "the file's size" 1.02
done

# kwqinst up to its main menu, in a terminal of its own.
if command -v tmux >/dev/null && [ -x "$bench_bin/kwqinst" ]; then
  mkdir "$bench_dir/run"
  ln "$f" "$bench_dir/run/KW.EXE"
  socket="qp-bench-$$"
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$bench_dir/run" "exec '$bench_bin/kwqinst'"
  for ((i = 0; i < 100; i++)); do
    [[ $(tmux -L "$socket" capture-pane -p 2>/dev/null) == *Quit* ]] && break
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
