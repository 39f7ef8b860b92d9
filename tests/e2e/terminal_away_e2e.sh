#!/usr/bin/env bash
# The terminal taken away from kwqinst and kwansi while they wait for a key:
# - the window closed with SIGHUP ignored (nohup, `trap '' HUP`): each ends
#   within 2 s with status 1, kwqinst naming on standard error the changes it
#   could not save, instead of reading the end of its input for ever;
# - stopped and continued from outside (kill -STOP / -CONT): kwqinst draws its
#   whole screen again, over whatever was written meanwhile;
# - stopped with SIGTSTP from outside under a job-control shell: the shell's
#   terminal comes back while it is stopped, and `fg` gives kwqinst its screen;
#   without one (a pane's own program), it stops all the same, and SIGCONT
#   gives it back its screen.
source "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmx() { tmux -L "$E2E_SESSION" "$@"; }
pane() { tmx capture-pane -p -t "$1"; }
stat_of() { ps -o stat= -p "$1" 2>/dev/null | tr -d ' '; }

wait_file() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "FAIL: no $1"
  exit 1
}

# Waits up to $2 tenths of a second for process $1 to end; fails otherwise.
wait_gone() {
  local i
  for ((i = 0; i < $2; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  echo "FAIL: $3 still running after $(($2 / 10)) s"
  exit 1
}

# Waits until `pid` (read from DIR/pid) has kwqinst's menu on pane SESSION;
# sets pid and menu (the pane as it shows).
wait_menu() {
  wait_file "$2/pid"
  pid=$(cat "$2/pid")
  for ((i = 0; i < 100; i++)); do pane "$1" | grep -qF "Quillpost Installation" && break; sleep 0.05; done
  menu=$(pane "$1")
}

# Sends SIGTSTP to $pid and requires it stopped, the terminal given back.
stop_and_check() {
  kill -TSTP "$pid"
  for ((i = 0; i < 100; i++)); do [[ $(stat_of "$pid") == T* ]] && break; sleep 0.05; done
  [[ $(stat_of "$pid") == T* ]] || { echo "FAIL: SIGTSTP did not stop kwqinst ($1)"; exit 1; }
  for ((i = 0; i < 100; i++)); do [ "$(tmx display -p -t "$1" '#{alternate_on}')" = 0 ] && break; sleep 0.05; done
  [ "$(tmx display -p -t "$1" '#{alternate_on}')" = 0 ] || { echo "FAIL: stopped on the alternate screen ($1)"; exit 1; }
  [ "$(tmx display -p -t "$1" '#{cursor_flag}')" = 1 ] || { echo "FAIL: stopped with the cursor hidden ($1)"; exit 1; }
}

# Requires pane $1 to show $menu again, all of it.
redrawn() {
  for ((i = 0; i < 100; i++)); do [ "$(pane "$1")" = "$menu" ] && break; sleep 0.05; done
  [ "$(pane "$1")" = "$menu" ] || { echo "FAIL: the screen was not drawn again after $2"; pane "$1"; exit 1; }
}

cat >"$E2E_SCRATCH/hup.sh" <<'EOF2'
cd "$1" || exit 1
trap '' HUP
shift
sh -c 'echo $$ >pid; exec "$@"' sh "$@" 2>err
echo $? >status
EOF2

# 1. SIGHUP ignored, the window closed.
reader=$E2E_SCRATCH/gone
"$QP_BIN/kwsample" "$reader" >/dev/null
printf '\033[1mbold\033[0m\r\n' >"$reader/MSG.TXT"
tmx -f /dev/null new-session -d -s kwq -x 80 -y 25 \
  "TERM=$TERM bash $E2E_SCRATCH/hup.sh $reader $QP_BIN/kwqinst"
wait_file "$reader/pid"
kwq=$(cat "$reader/pid")
for ((i = 0; i < 100; i++)); do pane kwq | grep -qF "Quillpost Installation" && break; sleep 0.05; done
tmx send-keys -t kwq L
for ((i = 0; i < 100; i++)); do pane kwq | grep -qF "Read KWMAIN.CFG?" && break; sleep 0.05; done
tmx send-keys -t kwq y
sleep 0.3
tmx kill-session -t kwq
wait_gone "$kwq" 20 "kwqinst without its terminal"
wait_file "$reader/status"
[ "$(cat "$reader/status")" = 1 ] || { echo "FAIL: kwqinst status $(cat "$reader/status"), wanted 1"; exit 1; }
grep -qF "kwqinst: the terminal has gone; the changes to KW.EXE were not saved" "$reader/err" ||
  { echo "FAIL: kwqinst's standard error: $(cat "$reader/err")"; exit 1; }

rm -f "$reader/pid" "$reader/status"
tmx -f /dev/null new-session -d -s ansi -x 80 -y 25 \
  "TERM=$TERM bash $E2E_SCRATCH/hup.sh $reader $QP_BIN/kwansi MSG.TXT"
wait_file "$reader/pid"
ansi=$(cat "$reader/pid")
for ((i = 0; i < 100; i++)); do pane ansi | grep -qF "bold" && break; sleep 0.05; done
sleep 0.2
tmx kill-session -t ansi
wait_gone "$ansi" 20 "kwansi without its terminal"
wait_file "$reader/status"
[ "$(cat "$reader/status")" = 1 ] || { echo "FAIL: kwansi status $(cat "$reader/status"), wanted 1"; exit 1; }

# 2. kill -STOP, something written over the screen, kill -CONT.
reader=$E2E_SCRATCH/stop
"$QP_BIN/kwsample" "$reader" >/dev/null
tmx -f /dev/null new-session -d -s stop -x 80 -y 25 \
  "cd $reader && TERM=$TERM sh -c 'echo \$\$ >pid; exec $QP_BIN/kwqinst'; sleep 30"
tmx set-option -g status off >/dev/null
wait_menu stop "$reader"
kill -STOP "$pid"
printf '\033[H\033[2JSCRIBBLED OVER\r\n' >"$(tmx display -p -t stop '#{pane_tty}')"
for ((i = 0; i < 100; i++)); do pane stop | grep -qF "SCRIBBLED" && break; sleep 0.05; done
kill -CONT "$pid"
redrawn stop SIGCONT

# 3. kill -TSTP under a job-control shell, then fg.
reader=$E2E_SCRATCH/tstp
"$QP_BIN/kwsample" "$reader" >/dev/null
tmx -f /dev/null new-session -d -s tstp -x 80 -y 25 "cd $reader && TERM=$TERM PS1='$ ' bash --norc --noprofile -i"
tmx send-keys -t tstp "sh -c 'echo \$\$ >pid; exec $QP_BIN/kwqinst'" Enter
wait_menu tstp "$reader"
stop_and_check tstp
pane tstp | grep -qF "Stopped" || { echo "FAIL: the shell did not get the terminal back"; pane tstp; exit 1; }
tmx send-keys -t tstp "fg" Enter
redrawn tstp fg
tmx send-keys -t tstp q
wait_gone "$pid" 50 "kwqinst after Quit"
tmx send-keys -t tstp "echo ENDED \$?" Enter
for ((i = 0; i < 100; i++)); do pane tstp | grep -qF "ENDED 0" && break; sleep 0.05; done
pane tstp | grep -qF "ENDED 0" || { echo "FAIL: kwqinst's Quit after fg did not end it with 0"; pane tstp; exit 1; }

# 4. kill -TSTP with no job-control shell above (an orphaned process group,
# whose stop signals the kernel would drop), then kill -CONT.
reader=$E2E_SCRATCH/orphan
"$QP_BIN/kwsample" "$reader" >/dev/null
tmx -f /dev/null new-session -d -s orphan -x 80 -y 25 \
  "cd $reader && TERM=$TERM sh -c 'echo \$\$ >pid; exec $QP_BIN/kwqinst'; sleep 30"
wait_menu orphan "$reader"
stop_and_check orphan
kill -CONT "$pid"
redrawn orphan SIGCONT
[ "$(tmx display -p -t orphan '#{alternate_on}')" = 1 ] || { echo "FAIL: continued off the alternate screen"; exit 1; }
echo "terminal away e2e: passed"
