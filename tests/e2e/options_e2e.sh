#!/usr/bin/env bash
# kwqinst in a real terminal: "Options", a new right margin typed into its
# field, Esc back to the menu, Quit with Y, and the new value in KW.EXE.
# The Windows build runs it as well, under wine (tests/windows.cmake).
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null

# The main record starts right after the last copy of its ID; Right margin is
# the 16-bit word at offset 708 of the record.
right_margin() {
  local id_at
  id_at=$(grep -obUa "MAIN INST_82_TION AREA" "$demo/KW.EXE" | tail -n 1 | cut -d: -f1)
  [ -n "$id_at" ] || e2e_fail "no main installation area in KW.EXE"
  od -An -tu2 -j $((id_at + 22 + 708)) -N 2 "$demo/KW.EXE" | tr -d ' '
}
[ "$(right_margin)" != 72 ] || e2e_fail "the sample already has a right margin of 72"
size_before=$(stat -c %s "$demo/KW.EXE")

qp_start "$demo" kwqinst
e2e_wait_for "Quillpost Installation Program 1.04" 30
e2e_type "o"
e2e_wait_for " Configuration Options "
e2e_wait_for "<F1> for help"
e2e_wait_for "Enter Drive:Path to support files"

# Right margin is the 53rd option; the page scrolls along.
for _ in $(seq 1 52); do e2e_keys Down; done
e2e_wait_for "Enter right margin for word wrap"
e2e_screen | grep -qF "Right margin" || e2e_fail "the current option is not in view"
e2e_type "72"
e2e_keys Down
e2e_wait_for "Enter default file extension"
e2e_screen | grep -E "Right margin +72 " >/dev/null || e2e_fail "the field does not show 72"

e2e_keys Escape
e2e_wait_for "Edit configuration options"
e2e_screen | grep -qF "Configuration Options " && e2e_fail "the options window is still shown"
e2e_type "q"
e2e_wait_for "Save changes to KW.EXE? [Y]"
e2e_type "Y"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"

[ "$(right_margin)" = 72 ] || e2e_fail "KW.EXE has right margin $(right_margin), not 72"
[ "$(stat -c %s "$demo/KW.EXE")" = "$size_before" ] || e2e_fail "KW.EXE changed its size"
echo "options e2e: passed"
