#!/usr/bin/env bash
# kwqinst in a real terminal: "Colors", Ctrl+E, Enter on the first role, one
# step right in the grid, Enter, Esc, Enter, Y to save the colours, Quit with
# Y, and the new colour in the screen area of KW.EXE.
# The Windows build runs it as well, under wine (tests/windows.cmake).
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null

# The screen record starts right after the last copy of its ID (24 characters
# behind a length byte); its colour table starts at byte 23 of the record.
screen_byte() {
  local id_at
  id_at=$(grep -obUa "SCREEN INSTALLATION AREA" "$demo/KW.EXE" | tail -n 1 | cut -d: -f1)
  [ -n "$id_at" ] || e2e_fail "no screen installation area in KW.EXE"
  od -An -tx1 -j $((id_at + 24 + $1)) -N 1 "$demo/KW.EXE" | tr -d ' '
}
normal_text_before=$(screen_byte 23)
mono_before=$(screen_byte 0)
[ "$normal_text_before" = 7e ] || e2e_fail "the sample's normal text colour is $normal_text_before"
size_before=$(stat -c %s "$demo/KW.EXE")

qp_start "$demo" kwqinst
e2e_wait_for "Quillpost Installation Program 1.04" 30
e2e_colour_step_right
e2e_wait_for "Quillpost Installation Program 1.04"
e2e_type "q"
e2e_wait_for "Save changes to KW.EXE? [Y]"
e2e_type "Y"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"

# Foreground 14 became 15 on the same background.
[ "$(screen_byte 23)" = 7f ] || e2e_fail "KW.EXE has normal text colour $(screen_byte 23), not 7f"
[ "$(screen_byte 0)" = "$mono_before" ] || e2e_fail "the monochrome table changed"
[ "$(stat -c %s "$demo/KW.EXE")" = "$size_before" ] || e2e_fail "KW.EXE changed its size"
echo "colours e2e: passed"
