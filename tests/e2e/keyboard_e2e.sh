#!/usr/bin/env bash
# kwqinst in a real terminal: "Keyboard", no fast entry, a new primary key
# for "Character right" captured in the full-screen editor, Esc, W; then
# kwinfo shows the new key and the help file quotes it.
# The Windows build runs it as well, under wine (tests/windows.cmake).
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null

key_line() { qp kwinfo "$demo/KW.EXE" | grep -E "^ Character right " || true; }
# The 20-byte key field at the help file's first place for that key.
help_field() { od -An -tx1 -j 71437 -N 20 "$demo/KW.HLP" | tr -d ' \n'; }

key_line | grep -qF "<CtrlD>" || e2e_fail "the sample does not start with Ctrl+D: $(key_line)"
size_before=$(stat -c %s "$demo/KW.EXE")
help_size_before=$(stat -c %s "$demo/KW.HLP")

qp_start "$demo" kwqinst
e2e_wait_for "Quillpost Installation Program 1.04" 30
e2e_type "k"
e2e_wait_for "Perform fast entry of fully reconfigured keyboard? (Y/N/<Enter> for N)"
e2e_keys Enter
e2e_wait_for "PgUp-PgDn-page"
e2e_wait_for "Character right"
e2e_keys Down
e2e_keys Enter
e2e_wait_for "accept edit"
e2e_wait_for "Command"
e2e_type "C"
e2e_keys F11
e2e_keys Enter
e2e_wait_for "PgUp-PgDn-page"
e2e_screen | grep -E "^Character right +P: <F11> +S: <Rgt>" >/dev/null ||
  e2e_fail "the editor does not show the new key"
e2e_keys Escape
e2e_wait_for "W to update KW.EXE and KW.HLP files, Q to quit without writing:"
e2e_type "w"
e2e_wait_for "Customize key assignments"
e2e_type "q"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"

key_line | grep -E "^ Character right +<F11> +<Rgt>" >/dev/null ||
  e2e_fail "kwinfo shows: $(key_line)"
# 0x02 "<F11>" 0x03, then 0xFF up to 20 bytes.
expected="023c4631313e03$(printf 'ff%.0s' $(seq 1 13))"
[ "$(help_field)" = "$expected" ] || e2e_fail "KW.HLP holds $(help_field), not $expected"
[ "$(stat -c %s "$demo/KW.EXE")" = "$size_before" ] || e2e_fail "KW.EXE changed its size"
[ "$(stat -c %s "$demo/KW.HLP")" = "$help_size_before" ] || e2e_fail "KW.HLP changed its size"
echo "keyboard e2e: passed"
