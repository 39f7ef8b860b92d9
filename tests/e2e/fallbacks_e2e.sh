#!/usr/bin/env bash
# What the programs do where the terminal or the locale offers less: kwqinst
# refuses a terminal that cannot position its cursor, an empty NO_COLOR keeps
# the colour display, and kwansi outside a UTF-8 locale draws its frames with
# ASCII look-alikes instead of stray Latin-1 letters.
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
"$QP_BIN/kwsample" "$demo" >/dev/null
cp "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before"

# TERM=dumb: one line on standard error, status 1, nothing written.
e2e_start "$demo" env TERM=dumb "$QP_BIN/kwqinst"
status=$(e2e_wait_exit)
[ "$status" = 1 ] || e2e_fail "TERM=dumb: exit status $status"
e2e_screen | grep -qxF 'kwqinst needs a terminal: the terminal type "dumb" cannot position the cursor' ||
  e2e_fail "TERM=dumb: the refusal is not shown"
cmp -s "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before" || e2e_fail "TERM=dumb: KW.EXE changed"
tmux -L "$E2E_SESSION" kill-server

# NO_COLOR set but empty counts as unset: the banner keeps its background
# colour, which NO_COLOR=1 takes away.
banner_sgr() {
  rm -f "$E2E_STATUS"
  e2e_start "$demo" env "$1" LANG=C.UTF-8 LC_ALL=C.UTF-8 "$QP_BIN/kwqinst"
  e2e_wait_for "Quillpost Installation Program 1.04"
  tmux -L "$E2E_SESSION" capture-pane -e -p -t main | head -n 1
  tmux -L "$E2E_SESSION" kill-server
}
has_background() { grep -qE $'\e\\[([0-9;]*;)?(4[0-7]|10[0-7])(;[0-9;]*)?m' <<<"$1"; }
has_background "$(banner_sgr NO_COLOR=)" || e2e_fail "NO_COLOR=: the banner has no colour"
if has_background "$(banner_sgr NO_COLOR=1)"; then e2e_fail "NO_COLOR=1: the banner has a colour"; fi

# kwansi under LC_ALL=C: the sample's frame in look-alikes, the text in place.
rm -f "$E2E_STATUS"
e2e_start "$demo" env LANG=C LC_ALL=C "$QP_BIN/kwansi" SAMPLE.MSG
e2e_wait_for "+===================+"
screen=$(e2e_screen)
for text in "|  Welcome aboard!  |" "New files this week: 42  .:##" \
            "The board is down for upkeep on Sunday."; do
  grep -qF -- "$text" <<<"$screen" || e2e_fail "kwansi in C: missing $text"
done
e2e_keys x
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwansi in C: exit status $status"
