#!/usr/bin/env bash
# kwansi in a real terminal: a message file with a header, colours, box
# characters and a tear line is shown from its first escape on, in colour,
# up to the tear line; hostile sequences in it have no effect; a key ends it.
source "$(dirname "$0")/lib.sh"

msg="$E2E_SCRATCH/msg.txt"
{
  printf 'From: SYSOP\r\nTo: ALL\r\nSubj: Colours\r\n\r\n'
  printf '\033[1;33;44m\311\315\315\315\315\315\315\273\033[0m\r\n'
  printf '\033[1;33;44m\272 Hi \001 \272\033[0m\r\n'
  printf '\033[1;33;44m\310\315\315\315\315\315\315\274\033[0m\r\n'
  printf '\033[31mRed line\033[0m \033]2;PWNED\007title kept\r\n'
  printf 'asks \033[6n\033[c nothing\r\n'
  printf 'Caf\202 \004 100%%\r\n'
  printf '\r\n---\r\n * PCRelay:SYSOP BBS -> tag line never shown\r\n'
} >"$msg"

e2e_start "$E2E_SCRATCH" env LANG=C.UTF-8 LC_ALL=C.UTF-8 "$QP_BIN/kwansi" msg.txt
e2e_wait_for "Café ♦ 100%"

screen=$(e2e_screen)
for text in "╔══════╗" "║ Hi ☺ ║" "╚══════╝" "Red line title kept" "asks  nothing"; do
  grep -qF -- "$text" <<<"$screen" || e2e_fail "missing: $text"
done
for text in "From: SYSOP" "Subj" "---" "PCRelay" "PWNED"; do
  if grep -qF -- "$text" <<<"$screen"; then e2e_fail "should not show: $text"; fi
done
[ "$(head -n1 <<<"$screen")" = "╔══════╗" ] || e2e_fail "the copy does not start at the top left"

# The colours reached the terminal: each SGR given must stand before TEXT on
# its line of the coloured dump (tmux writes one sequence per attribute).
coloured=$(tmux -L "$E2E_SESSION" capture-pane -e -p -t main)
shown_with() {
  local text=$1 line before sgr
  shift
  line=$(grep -F -- "$text" <<<"$coloured" | head -n1)
  before=${line%%"$text"*}
  for sgr in "$@"; do
    [[ $before == *$'\033['"$sgr"m* ]] || e2e_fail "$text is not shown with SGR $sgr"
  done
}
shown_with "╔" 1 33 44
shown_with "Red line" 31
# After the resets the rest is plain again.
cafe_line=$(grep -F -- "Café" <<<"$coloured" | head -n1)
[[ ${cafe_line%%Café*} != *$'\033['*m* ]] || e2e_fail "Café is not shown plain"

title=$(tmux -L "$E2E_SESSION" display-message -p -t main '#{pane_title}')
[ "$title" != "PWNED" ] || e2e_fail "the file set the window title"

# Had the status request reached the terminal, its answer would have been
# taken as the key and the program would be gone by now.
sleep 0.5
[ ! -s "$E2E_STATUS" ] || e2e_fail "kwansi ended before a key was pressed"

e2e_keys x
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"

# Without a name it asks for one on the cleared screen; the typed name is
# found whatever its case, and an arrow key, several bytes long, is one key.
tmux -L "$E2E_SESSION" kill-server
rm -f "$E2E_STATUS"
e2e_start "$E2E_SCRATCH" env LANG=C.UTF-8 LC_ALL=C.UTF-8 "$QP_BIN/kwansi"
e2e_wait_for "Filename:?"
[ "$(e2e_screen | head -n1)" = "Filename:?" ] || e2e_fail "the prompt is not alone on a cleared screen"
e2e_type "MSG.TXT"
e2e_keys Enter
e2e_wait_for "Café ♦ 100%"
e2e_keys Up
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status after the prompt"

echo "kwansi e2e: ok"
