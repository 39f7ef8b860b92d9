# Shared helpers for the tmux end-to-end tests. Source it, then:
#   e2e_start DIR COMMAND...   start COMMAND in a detached 80x25 tmux session, in DIR
#                              (E2E_LINES=24 for the 80x24 of most desktop terminals)
#   e2e_keys KEYS...           tmux send-keys (key names as tmux knows them)
#   e2e_type TEXT              send literal text
#   e2e_wait_for TEXT [SECS]   wait until the pane shows TEXT (fails the test on timeout)
#   e2e_screen                 print the pane as it stands
#   e2e_wait_exit [SECS]       wait until the program has ended; prints its exit status
#   e2e_fail MESSAGE           print the pane and fail
#   e2e_help_and_quit DIR KWQINST  run that kwqinst in DIR: its help on Load
#                              must show, and Quit must end it with status 0
#   e2e_colour_step_right      from kwqinst's main menu: Colors, Ctrl+E, the first
#                              role one foreground step right, saved with Y
#   qp PROGRAM ARGS...         run a program of the build here, outside tmux
#   qp_start DIR PROGRAM ARGS... e2e_start of a program of the build
# With QP_WINE set (the command that runs a Windows program), QP_BIN holds the
# Windows build's programs and qp/qp_start run PROGRAM.exe through it.
set -euo pipefail

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
: "${QP_BIN:?QP_BIN must name the directory of the built programs}"

E2E_SESSION="qp-e2e-$$-$RANDOM"
E2E_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/qp-e2e.XXXXXX")
E2E_STATUS="$E2E_SCRATCH/.exit-status"
export TERM=${E2E_TERM:-tmux-256color}

e2e_cleanup() {
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -rf "$E2E_SCRATCH"
}
trap e2e_cleanup EXIT

e2e_start() {
  local dir=$1
  shift
  local cmd
  printf -v cmd '%q ' "$@"
  tmux -L "$E2E_SESSION" -f /dev/null new-session -d -s main -x 80 -y "${E2E_LINES:-25}" \
    "cd $(printf '%q' "$dir") && TERM=$TERM $cmd; echo \$? > $(printf '%q' "$E2E_STATUS"); sleep 30"
  tmux -L "$E2E_SESSION" set-option -g status off >/dev/null
}

qp_command() {
  local program=$1
  if [ -n "${QP_WINE:-}" ]; then
    local -a wine_run
    read -r -a wine_run <<<"$QP_WINE"
    qp_argv=("${wine_run[@]}" "$QP_BIN/$program.exe")
  else
    qp_argv=("$QP_BIN/$program")
  fi
}
qp() {
  qp_command "$1"
  shift
  "${qp_argv[@]}" "$@"
}
qp_start() {
  local dir=$1
  qp_command "$2"
  shift 2
  e2e_start "$dir" "${qp_argv[@]}" "$@"
}

e2e_keys() { tmux -L "$E2E_SESSION" send-keys -t main "$@"; }
e2e_type() { tmux -L "$E2E_SESSION" send-keys -t main -l "$1"; }
e2e_screen() { tmux -L "$E2E_SESSION" capture-pane -p -t main; }

e2e_fail() {
  echo "FAIL: $1"
  echo "---- pane ----"
  e2e_screen || true
  echo "--------------"
  exit 1
}

e2e_wait_for() {
  local text=$1 secs=${2:-10} i
  for ((i = 0; i < secs * 20; i++)); do
    if e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "the screen never showed: $text"
}

e2e_wait_exit() {
  local secs=${1:-10} i
  for ((i = 0; i < secs * 20; i++)); do
    if [ -s "$E2E_STATUS" ]; then cat "$E2E_STATUS"; return 0; fi
    sleep 0.05
  done
  e2e_fail "the program did not end"
}

# Runs kwqinst in the installation DIR, stores its configuration into
# KWMAIN.CFG with Store and quits (nothing else changed, so without a question).
e2e_store_config() {
  local dir=$1 i
  e2e_start "$dir" "$QP_BIN/kwqinst"
  e2e_wait_for "Save configuration to KWMAIN.CFG"
  e2e_keys Enter
  e2e_wait_for "Save changes to KWMAIN.CFG? [Y]"
  e2e_type y
  for ((i = 0; i < 100; i++)); do [ -s "$dir/KWMAIN.CFG" ] && break; sleep 0.05; done
  e2e_type q
  e2e_wait_exit >/dev/null
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
}

# At kwqinst's main menu: Load, its question answered, back at the menu.
e2e_load_config() {
  e2e_wait_for "Read configuration from KWMAIN.CFG"
  e2e_type l
  e2e_wait_for "Read KWMAIN.CFG? [Y]"
  e2e_keys Enter
  sleep 0.2
}

e2e_help_and_quit() {
  e2e_start "$1" "$2"
  e2e_wait_for "Read configuration from KWMAIN.CFG"
  e2e_keys F1
  e2e_wait_for "Load: read configuration from KWMAIN.CFG"
  e2e_keys Escape
  e2e_wait_for "│ Load          │"
  sleep 0.1  # Esc and a letter at once would be Alt plus the letter
  e2e_type "q"
  local status
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "$2 ended with $status"
}

e2e_colour_step_right() {
  e2e_type "c"
  e2e_wait_for "Current color set name"
  e2e_wait_for "<Ctrl E> edit this set      <Ctrl I> insert to library"
  e2e_keys C-e
  e2e_wait_for "Input window frame"
  e2e_keys Enter
  e2e_wait_for "Choices"
  e2e_keys Right
  e2e_keys Enter
  # The sample text under the grid comes back once the grid has closed.
  e2e_wait_for "This is the standard text color"
  e2e_keys Escape
  # ... and the text under the list once the list has closed.
  e2e_wait_for "<- Block cursor and error message color"
  e2e_keys Enter
  e2e_wait_for "Save the displayed colors? [Y]"
  e2e_type "Y"
}
