#!/usr/bin/env bash
# kwqinst in a real terminal: the start-up, the menu read from the pane, help on
# F1, Store, Quit with Y, and the files afterwards.
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
"$QP_BIN/kwsample" --no-config "$demo" >/dev/null
touch -d "2001-02-03 04:05:06" "$demo/KW.EXE"
cp "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before"

e2e_start "$demo" "$QP_BIN/kwqinst"
e2e_wait_for "Quillpost Installation Program 1.04"
e2e_wait_for "Press <F1> at any time for help"
screen=$(e2e_screen)
for item in "│ Load          │" "│ Store         │" "│ Colors        │" "│ Editor        │" \
            "│ Keyboard      │" "│ Options       │" "│ Quit          │"; do
  grep -qF -- "$item" <<<"$screen" || e2e_fail "menu item missing: $item"
done
# No KWMAIN.CFG yet: Load is disabled and Store is the first item highlighted.
e2e_wait_for "Save configuration to KWMAIN.CFG"

# F1 shows the help of the highlighted item; Esc puts the menu back.
e2e_keys F1
e2e_wait_for "PgDn for more"
e2e_keys Escape
e2e_wait_for "│ Store         │"
sleep 0.1  # Esc and the next key at once would be one Alt key

# Store: the question, then an 877-byte KWMAIN.CFG.
e2e_keys Enter
e2e_wait_for "Save changes to KWMAIN.CFG? [Y]"
e2e_type "y"
for _ in $(seq 1 100); do [ -f "$demo/KWMAIN.CFG" ] && break; sleep 0.05; done
[ "$(stat -c %s "$demo/KWMAIN.CFG")" = 877 ] || e2e_fail "KWMAIN.CFG is not 877 bytes"

# Load is enabled now; loading marks the configuration changed, so Quit asks.
e2e_keys Up
e2e_wait_for "Read configuration from KWMAIN.CFG"
e2e_type "l"
e2e_wait_for "Read KWMAIN.CFG? [Y]"
e2e_keys Enter
e2e_type "q"
e2e_wait_for "Save changes to KW.EXE? [Y]"
e2e_type "Y"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"

# The records written back are the ones loaded, so the bytes are unchanged;
# the stamp is today's date with the old time of day.
cmp -s "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before" || e2e_fail "KW.EXE bytes changed"
[ "$(date -r "$demo/KW.EXE" +%F)" = "$(date +%F)" ] || e2e_fail "KW.EXE not stamped today"
[ "$(date -r "$demo/KW.EXE" +%T)" = "04:05:06" ] || e2e_fail "KW.EXE lost its time of day"
# The terminal is given back: the shell prompt's screen, not the menu.
sleep 0.2
e2e_screen | grep -qF "Quillpost Installation Program" && e2e_fail "screen not restored"
echo "kwqinst menu e2e: passed"
