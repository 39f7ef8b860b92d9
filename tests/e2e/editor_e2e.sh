#!/usr/bin/env bash
# kwqinst in a real terminal: "Editor" on a reader without KWEXTED.CFG, the
# editor's file spec typed in lower case, Esc, "Save this information?" Y,
# and the new 269-byte KWEXTED.CFG beside KW.EXE with the editor file spec in capitals.
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/reader"
"$QP_BIN/kwsample" --no-config "$demo" >/dev/null
[ ! -e "$demo/KWEXTED.CFG" ] || e2e_fail "the sample already has KWEXTED.CFG"

e2e_start "$demo" "$QP_BIN/kwqinst"
e2e_wait_for "Quillpost Installation Program 1.04"
e2e_type "e"
e2e_wait_for "Did not locate KWEXTED.CFG. Press any key..."
e2e_keys Space
e2e_wait_for "Configure for external editor? [Y]"
e2e_type "Y"
e2e_wait_for " External editor setup "
e2e_wait_for "Does your editor accept 2 file names on the command line?"
e2e_screen | grep -qF 'Refer    : C:\KW\WORK\REFER.TXT' || e2e_fail "no refer spec from the work path"

e2e_keys Down
e2e_wait_for "Enter the full file spec (including extension) for your editor"
# A file that exists, typed in lower case: no "not found" notice follows.
e2e_type "/bin/sh"
e2e_wait_for "Ed. spec : /BIN/SH "
e2e_keys Down
e2e_wait_for "File spec to use for referenced message"
e2e_screen | grep -qF "not found" && e2e_fail "an existing editor was reported missing"

e2e_keys Escape
e2e_wait_for "Save this information? [Y]"
e2e_type "Y"
e2e_wait_for "Set up external editor"
e2e_screen | grep -qF " External editor setup " && e2e_fail "the setup window is still shown"

cfg="$demo/KWEXTED.CFG"
[ -f "$cfg" ] || e2e_fail "KWEXTED.CFG was not written beside KW.EXE"
[ "$(stat -c %s "$cfg")" = 269 ] || e2e_fail "KWEXTED.CFG has $(stat -c %s "$cfg") bytes, not 269"
[ "$(od -An -tu1 -j 196 -N 1 "$cfg" | tr -d ' ')" = 7 ] || e2e_fail "the editor spec's length is wrong"
[ "$(dd if="$cfg" bs=1 skip=197 count=7 2>/dev/null)" = "/BIN/SH" ] ||
  e2e_fail "the editor spec at offset 196 is not /BIN/SH"

# Nothing in KW.EXE changed, so Quit leaves without a question.
e2e_type "q"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"
echo "editor e2e: passed"
