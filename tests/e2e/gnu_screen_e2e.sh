#!/usr/bin/env bash
# kwqinst inside GNU screen, in an 80 x 24 window: an Esc typed on its own
# counts at once, on the option screen (which takes mouse clicks elsewhere)
# and in the main menu. Inside screen a held-back Esc would only arrive with
# the next key, and the two would read as Alt plus that key. Screen is asked
# in three ways: its own TERM for the window (screen.<outer TERM>), a
# screenrc's `term screen-256color`, and a window where STY (and the TMUX
# this test's own tmux left in the environment) did not reach the program,
# as after sudo or ssh.
source "$(dirname "$0")/lib.sh"
command -v screen >/dev/null || { echo "GNU screen is not installed"; exit 77; }

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null
export SCREENDIR="$E2E_SCRATCH/screens"
mkdir -m 700 "$SCREENDIR"

# NAME, a screenrc line (or none), then the command screen runs.
screen_case() {
  local name=$1 rc_line=$2
  shift 2
  local rc="$E2E_SCRATCH/screenrc-$name"
  # autodetach off: a failed run must not leave screen running on its own.
  printf "startup_message off\nautodetach off\n" >"$rc"
  [ -z "$rc_line" ] || echo "$rc_line" >>"$rc"
  rm -f "$E2E_STATUS"
  echo "case $name"
  E2E_LINES=24 e2e_start "$demo" screen -c "$rc" "$@"
  e2e_wait_for "Save configuration to KWMAIN.CFG" 30

  for round in 1 2; do
    e2e_type "o"
    e2e_wait_for " Configuration Options "
    e2e_wait_for "Enter Drive:Path to support files"
    sleep 0.3
    e2e_keys Escape
    # Nothing else is typed: the Esc alone must close the option screen.
    e2e_wait_for "Edit configuration options" 3
    e2e_screen | grep -qF "Configuration Options " &&
      e2e_fail "$name, round $round: the option screen stayed"
    sleep 0.3
  done

  # In the main menu Esc starts the menu again; the q that follows later is a
  # key of its own and quits (held back, the two would be Alt+Q and nothing
  # would happen).
  e2e_keys Escape
  sleep 0.5
  e2e_type "q"
  local status
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "$name: kwqinst ended with $status"
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
}

screen_case default "" "$QP_BIN/kwqinst"
screen_case screen-256color "term screen-256color" "$QP_BIN/kwqinst"
screen_case no-sty "" env -u STY -u TMUX "$QP_BIN/kwqinst"
echo "gnu screen e2e: passed"
