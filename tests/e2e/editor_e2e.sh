#!/usr/bin/env bash
# kwqinst in a real terminal: "Editor" on a reader without KWEXTED.CFG, the
# editor's file spec typed in lower case, Esc, "Save this information?" Y,
# and the new 269-byte KWEXTED.CFG beside KW.EXE with the editor file spec in capitals.
# The reader lies as an emulator's drive C: would hold it (dos/KW, support
# path C:\KW\), so its DOS editor spec is looked for under dos/: a missing
# editor gets the "not found" notice, a present one none.
source "$(dirname "$0")/lib.sh"

demo="$E2E_SCRATCH/dos/KW"
mkdir -p "$E2E_SCRATCH/dos"
"$QP_BIN/kwsample" --no-config "$demo" >/dev/null
[ ! -e "$demo/KWEXTED.CFG" ] || e2e_fail "the sample already has KWEXTED.CFG"
mkdir -p "$E2E_SCRATCH/dos/edit"
: >"$E2E_SCRATCH/dos/edit/q.exe"

# No emulator configuration or QP_DRIVES of the user's may take part.
e2e_start "$demo" env HOME="$E2E_SCRATCH" QP_DRIVES= "$QP_BIN/kwqinst"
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
# An editor that is not on drive C: the notice, and the value stays.
e2e_type 'c:\edit\gone.exe'
e2e_wait_for 'Ed. spec : C:\EDIT\GONE.EXE '
e2e_keys Down
e2e_wait_for 'C:\EDIT\GONE.EXE not found.. Press any key...'
e2e_keys Space
e2e_wait_for "File spec to use for referenced message"
e2e_keys Up
e2e_wait_for "Enter the full file spec (including extension) for your editor"
# One that is there, typed in lower case: no "not found" notice follows.
e2e_keys C-y
e2e_type 'c:\edit\q.exe'
e2e_wait_for 'Ed. spec : C:\EDIT\Q.EXE '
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
[ "$(od -An -tu1 -j 196 -N 1 "$cfg" | tr -d ' ')" = 13 ] || e2e_fail "the editor spec's length is wrong"
[ "$(dd if="$cfg" bs=1 skip=197 count=13 2>/dev/null)" = 'C:\EDIT\Q.EXE' ] ||
  e2e_fail "the editor spec at offset 196 is not C:\EDIT\Q.EXE"

# Nothing in KW.EXE changed, so Quit leaves without a question.
e2e_type "q"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst ended with $status"
echo "editor e2e: passed"
