#!/usr/bin/env bash
# kwqinst inside GNU screen, in an 80 x 24 window: an Esc typed on its own
# counts at once, on the option screen (which takes mouse clicks elsewhere)
# and in the main menu. Inside screen a held-back Esc would only arrive with
# the next key, and the two would read as Alt plus that key.
source "$(dirname "$0")/lib.sh"
command -v screen >/dev/null || { echo "GNU screen is not installed"; exit 77; }

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null
rc="$E2E_SCRATCH/screenrc"
echo "startup_message off" >"$rc"
export SCREENDIR="$E2E_SCRATCH/screens"
mkdir -m 700 "$SCREENDIR"

E2E_LINES=24 e2e_start "$demo" screen -c "$rc" "$QP_BIN/kwqinst"
e2e_wait_for "Save configuration to KWMAIN.CFG" 30

for round in 1 2; do
  e2e_type "o"
  e2e_wait_for " Configuration Options "
  e2e_wait_for "Enter Drive:Path to support files"
  sleep 0.3
  e2e_keys Escape
  # Nothing else is typed: the Esc alone must close the option screen.
  e2e_wait_for "Edit configuration options" 3
  e2e_screen | grep -qF "Configuration Options " && e2e_fail "round $round: the option screen stayed"
  sleep 0.3
done

# In the main menu Esc starts the menu again; the q that follows later is a
# key of its own and quits (held back, the two would be Alt+Q and nothing
# would happen).
e2e_keys Escape
sleep 0.5
e2e_type "q"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"
echo "gnu screen e2e: passed"
