#!/usr/bin/env bash
# kwqinst killed by a signal while it has the screen: for every signal whose
# default action ends a process, the terminal comes back as the shell had it
# (cooked mode, off the alternate screen, cursor shown) and the shell sees
# the signal that ended the program (status 128 + N). One tmux session per
# signal, all at once.
source "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8

# XFSZ is not among them: kwqinst ignores it, and a write past the file-size
# limit fails as a full disk does (see the ulimit -f cases in save_races_e2e.sh).
SIGNALS=(INT QUIT TERM HUP ABRT SEGV BUS FPE ILL PIPE
  USR1 USR2 ALRM VTALRM PROF XCPU SYS TRAP IO PWR STKFLT RTMIN RTMAX) # IO is SIGPOLL

# Runs in each pane: records the terminal's settings, starts kwqinst on a
# fresh sample installation (noting its process id), and afterwards records
# its status and the settings again.
cat >"$E2E_SCRATCH/run.sh" <<'EOF'
cd "$1" || exit 1
ulimit -c 0
stty -g >stty.before
echo BEFORE-RUN
sh -c 'echo $$ >pid; exec "$0"' "$2"
echo $? >status
stty -a >stty.after
stty -g >>stty.after
echo AFTER-RUN
sleep 30
EOF

tmx() { tmux -L "$E2E_SESSION" "$@"; }
in_pane() { tmx display -p -t "$1" "$2"; }

fail_in() {
  echo "FAIL: SIG$1: $2"
  echo "---- pane ----"
  tmx capture-pane -p -t "$1" || true
  echo "--------------"
  exit 1
}

# Waits until every signal's file NAME exists (and the pane shows TEXT).
wait_all() {
  local file=$1 text=${2:-} i sig pending
  for ((i = 0; i < 200; i++)); do
    pending=
    for sig in "${signals[@]}"; do
      if [ ! -s "$E2E_SCRATCH/$sig/$file" ] ||
        { [ -n "$text" ] && ! tmx capture-pane -p -t "$sig" | grep -qF -- "$text"; }; then
        pending=$sig
        break
      fi
    done
    [ -z "$pending" ] && return 0
    sleep 0.05
  done
  fail_in "$pending" "no $file${text:+ or no \"$text\"}"
}

signals=()
for sig in "${SIGNALS[@]}"; do
  kill -l "$sig" >/dev/null 2>&1 || continue # not on this system
  signals+=("$sig")
  mkdir "$E2E_SCRATCH/$sig"
  "$QP_BIN/kwsample" --no-config "$E2E_SCRATCH/$sig/reader" >/dev/null
  tmx -f /dev/null new-session -d -s "$sig" -x 80 -y 25 \
    "TERM=$TERM bash $(printf '%q' "$E2E_SCRATCH/run.sh") $(printf '%q' "$E2E_SCRATCH/$sig/reader") $(printf '%q' "$QP_BIN/kwqinst")"
  tmx set-option -g status off >/dev/null
done

wait_all reader/pid "Quillpost Installation Program 1.04"
for sig in "${signals[@]}"; do
  [ "$(in_pane "$sig" '#{alternate_on}')" = 1 ] || fail_in "$sig" "kwqinst is not on the alternate screen"
  kill -s "$sig" "$(cat "$E2E_SCRATCH/$sig/reader/pid")"
done
wait_all reader/stty.after AFTER-RUN

for sig in "${signals[@]}"; do
  dir=$E2E_SCRATCH/$sig/reader
  number=$(kill -l "$sig")
  [ "$(cat "$dir/status")" = $((128 + number)) ] ||
    fail_in "$sig" "exit status $(cat "$dir/status"), wanted $((128 + number))"
  for mode in icanon echo isig icrnl ixon opost; do
    grep -qE "(^| )$mode( |;|$)" "$dir/stty.after" || fail_in "$sig" "stty -a shows no $mode"
  done
  [ "$(tail -n 1 "$dir/stty.after")" = "$(cat "$dir/stty.before")" ] ||
    fail_in "$sig" "terminal settings differ after the run"
  [ "$(in_pane "$sig" '#{alternate_on}')" = 0 ] || fail_in "$sig" "still on the alternate screen"
  [ "$(in_pane "$sig" '#{cursor_flag}')" = 1 ] || fail_in "$sig" "the cursor is hidden"
  tmx capture-pane -p -t "$sig" | grep -qF BEFORE-RUN || fail_in "$sig" "the shell's screen did not come back"
done
echo "signal restore e2e: passed (${signals[*]})"
