#!/usr/bin/env bash
# kwqinst on the 80 x 24 of most desktop terminals: a tour of every screen
# (Load and Store with their prompts, a notice, the Editor screen, Options
# with a value typed, the colour editor, the keyboard editor with a key
# changed and written, Quit with Y) run once on 24 lines and once on 25. The
# screens must show what each step waits for, and both runs must write the
# same bytes. A click on Options lands on the choice shown on the clicked
# line, on 24 lines as on 25, and both write the same KW.EXE. Then the
# too-small notice: Esc leaves, asking first while changes are pending.
source "$(dirname "$0")/lib.sh"

fresh_session() {
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -f "$E2E_STATUS"
}

# Quit from the main menu, saving KW.EXE; kwqinst must end with status 0.
quit_saving() {
  e2e_type "q"
  e2e_wait_for "Save changes to KW.EXE? [Y]"
  e2e_type "Y"
  local status
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "$1 lines: kwqinst ended with $status"
}

tour() {
  local lines=$1 demo=$2
  fresh_session
  E2E_LINES=$lines qp_start "$demo" kwqinst
  e2e_wait_for "Read configuration from KWMAIN.CFG" 30
  e2e_wait_for "│ Load          │"
  e2e_type "l"
  e2e_wait_for "Read KWMAIN.CFG? [Y]"
  e2e_type "Y"
  e2e_wait_for "Read configuration from KWMAIN.CFG"
  e2e_type "s"
  e2e_wait_for "Save changes to KWMAIN.CFG? [Y]"
  e2e_type "Y"
  e2e_wait_for "Save configuration to KWMAIN.CFG"

  e2e_type "e"
  e2e_wait_for "KWEXTED.CFG. Press any key..."
  e2e_keys Enter
  e2e_wait_for "Configure for external editor? [Y]"
  e2e_type "Y"
  e2e_wait_for " External editor setup "
  e2e_keys Escape
  e2e_wait_for "Save this information? [Y]"
  e2e_type "Y"
  e2e_wait_for "Set up external editor"

  e2e_type "o"
  e2e_wait_for " Configuration Options "
  e2e_wait_for "Enter Drive:Path to support files"
  for _ in $(seq 1 52); do e2e_keys Down; done
  e2e_wait_for "Enter right margin for word wrap"
  e2e_type "72"
  e2e_keys Down
  e2e_wait_for "Enter default file extension"
  e2e_keys Escape
  e2e_wait_for "Edit configuration options"

  e2e_colour_step_right
  e2e_wait_for "Choose your favorite colors"

  e2e_type "k"
  e2e_wait_for "Perform fast entry of fully reconfigured keyboard? (Y/N/<Enter> for N)"
  e2e_keys Enter
  e2e_wait_for "PgUp-PgDn-page"
  e2e_keys Down
  e2e_keys Enter
  e2e_wait_for "accept edit"
  e2e_type "C"
  e2e_keys F11
  e2e_keys Enter
  e2e_wait_for "PgUp-PgDn-page"
  e2e_screen | grep -E "^Character right +P: <F11> +S: <Rgt>" >/dev/null ||
    e2e_fail "$lines lines: the editor does not show the new key"
  # Down to the list's last row and beyond: the highlighted row stays in view.
  for _ in $(seq 1 40); do e2e_keys Down; done
  sleep 0.3
  e2e_screen | grep -qF "Jump marker 7" || e2e_fail "$lines lines: the highlighted row is not in view"
  e2e_keys Escape
  e2e_wait_for "W to update KW.EXE and KW.HLP files, Q to quit without writing:"
  e2e_type "w"
  e2e_wait_for "Customize key assignments"

  quit_saving "$lines"
}

qp kwsample "$E2E_SCRATCH/on24" >/dev/null
cp -a "$E2E_SCRATCH/on24" "$E2E_SCRATCH/on25"
cp -a "$E2E_SCRATCH/on24" "$E2E_SCRATCH/untouched"
cp "$E2E_SCRATCH/on24/KW.EXE" "$E2E_SCRATCH/pristine.exe"
tour 24 "$E2E_SCRATCH/on24"
tour 25 "$E2E_SCRATCH/on25"
cmp -s "$E2E_SCRATCH/on24/KW.EXE" "$E2E_SCRATCH/pristine.exe" &&
  e2e_fail "the tour changed nothing in KW.EXE"
for f in KW.EXE KW.HLP KWMAIN.CFG KWEXTED.CFG; do
  [ -f "$E2E_SCRATCH/on24/$f" ] || e2e_fail "the 24-line run wrote no $f"
done
diff -r "$E2E_SCRATCH/on24" "$E2E_SCRATCH/on25" >/dev/null ||
  e2e_fail "the 24-line and 25-line runs wrote different files: $(diff -rq "$E2E_SCRATCH/on24" "$E2E_SCRATCH/on25")"

# A click on the line that shows "Include REPs" on Options: on 24 lines the
# view shows PC rows 2-25, so terminal line 15 is PC row 16, and the click
# must step that choice (Ask to No), not the one above it. The press and the
# release go in as the terminal would send them (X10 encoding, kmous of
# tmux-256color: Esc [ M, then button, column and row, each plus 32).
click_run() {
  local lines=$1 demo=$2 expect_line=$3
  fresh_session
  E2E_LINES=$lines qp_start "$demo" kwqinst
  e2e_wait_for "Read configuration from KWMAIN.CFG" 30
  e2e_type "o"
  e2e_wait_for " Configuration Options "
  e2e_wait_for "Enter Drive:Path to support files"
  local screen line col
  screen=$(e2e_screen)
  line=$(grep -n "Include REPs in saved QWKs" <<<"$screen" | cut -d: -f1)
  [ "$line" = "$expect_line" ] || e2e_fail "$lines lines: Include REPs is on line $line, not $expect_line"
  grep -q "Include KWKs in saved QWKs *Ask " <<<"$screen" || e2e_fail "$lines lines: KWKs is not Ask"
  # On the value's second character, counted in characters (the frame's are
  # several bytes each).
  local LC_ALL=C.UTF-8 text before x y
  text=$(sed -n "${line}p" <<<"$screen")
  before=${text%%" Ask "*}
  col=$((${#before} + 3))
  printf -v x '%b' "\\x$(printf %x $((32 + col)))"
  printf -v y '%b' "\\x$(printf %x $((32 + line)))"
  e2e_type $'\e[M '"$x$y"  # button 1 pressed
  e2e_type $'\e[M#'"$x$y"  # released
  e2e_wait_for "Include REPs in saved QWKs       No "
  e2e_screen | grep -q "Include KWKs in saved QWKs *Ask " ||
    e2e_fail "$lines lines: the click changed Include KWKs as well"
  e2e_keys Escape
  e2e_wait_for "Edit configuration options"
  quit_saving "$lines"
}
cp -a "$E2E_SCRATCH/untouched" "$E2E_SCRATCH/click24"
cp -a "$E2E_SCRATCH/untouched" "$E2E_SCRATCH/click25"
click_run 24 "$E2E_SCRATCH/click24" 15
click_run 25 "$E2E_SCRATCH/click25" 16
cmp -s "$E2E_SCRATCH/click24/KW.EXE" "$E2E_SCRATCH/pristine.exe" &&
  e2e_fail "the click changed nothing in KW.EXE"
cmp -s "$E2E_SCRATCH/click24/KW.EXE" "$E2E_SCRATCH/click25/KW.EXE" ||
  e2e_fail "the clicks on 24 and on 25 lines wrote different KW.EXE files"

# Too small to use, nothing pending: keys other than Esc are dropped, Esc leaves.
demo="$E2E_SCRATCH/untouched"
fresh_session
E2E_LINES=24 qp_start "$demo" kwqinst
e2e_wait_for "Read configuration from KWMAIN.CFG" 30
tmux -L "$E2E_SESSION" resize-window -t main -x 79 -y 24
e2e_wait_for "Terminal too small: need 80 x 24, have 79 x 24. Enlarge it, or press Esc to"
e2e_type "q"
e2e_keys F10 C-c
sleep 0.3
[ -s "$E2E_STATUS" ] && e2e_fail "a key other than Esc ended kwqinst"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc on the notice ended kwqinst with $status"
e2e_wait_for "Initializing ..."  # the terminal's own screen is back

# With changes pending, Esc asks first; N (or Esc) goes back to the notice.
fresh_session
E2E_LINES=24 qp_start "$demo" kwqinst
e2e_wait_for "Read configuration from KWMAIN.CFG" 30
e2e_type "l"
e2e_wait_for "Read KWMAIN.CFG? [Y]"
e2e_type "Y"
e2e_wait_for "Read configuration from KWMAIN.CFG"
tmux -L "$E2E_SESSION" resize-window -t main -x 60 -y 20
e2e_wait_for "Terminal too small: need 80 x 24, have 60 x 20. Enlarge it,"
e2e_keys Escape
e2e_wait_for "Leave without saving the changes? (y/n)"
e2e_type "n"
e2e_wait_for "or press Esc to leave"
e2e_keys Escape
e2e_wait_for "Leave without saving the changes? (y/n)"
e2e_keys Escape
e2e_wait_for "or press Esc to leave"
# Large enough again: the menu is back, changes and all.
tmux -L "$E2E_SESSION" resize-window -t main -x 80 -y 24
e2e_wait_for "│ Load          │"
tmux -L "$E2E_SESSION" resize-window -t main -x 60 -y 20
e2e_wait_for "or press Esc to leave"
e2e_keys Escape
e2e_wait_for "Leave without saving the changes? (y/n)"
e2e_type "y"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "leaving from the question ended kwqinst with $status"
cmp -s "$demo/KW.EXE" "$E2E_SCRATCH/pristine.exe" || e2e_fail "leaving without saving changed KW.EXE"
echo "desktop size e2e: passed"
