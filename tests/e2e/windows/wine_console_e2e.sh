#!/usr/bin/env bash
# The console backend under wine, through console_probe.exe: keys arrive with
# the PC's scan codes (Down 80, F5 63, Ctrl+C 3/46, Alt+X 0/45, Shift+Tab 0/15,
# Ctrl+Right 0/116), Alt+numpad gives its character on the Alt release, the
# user's own screen buffer keeps its text while the probe draws in its own
# buffer, a click comes with its cell, a window too small shows
# the notice until it is large again and takes no key but its own (Esc leaves,
# first asking while changes are pending), the blinking cells blink by the
# timer while the steady ones stay, and the console shows again what it held
# before, after Esc, after leaving from the notice and after a crash; ended
# from outside, the probe leaves the user's buffer with its text and cursor.
source "$(dirname "$0")/../lib.sh"
: "${QP_WINE:?QP_WINE must name the command that runs a Windows program}"
: "${QP_PROBE:?QP_PROBE must name console_probe.exe}"
read -r -a wine_run <<<"$QP_WINE"

e2e_start "$E2E_SCRATCH" "${wine_run[@]}" "$QP_PROBE"
e2e_wait_for "STEADY" 30
e2e_screen | grep -qF "before the probe" && e2e_fail "the screen was not taken over"

# The word is drawn in its colours, or in the background colour when the
# blink is in its off phase; in a second both must have been seen, and the
# steady word never changes. (tmux writes an attribute only where it changes.)
seen_on="" seen_off=""
for _ in $(seq 1 20); do
  rows=$(tmux -L "$E2E_SESSION" capture-pane -e -p -t main | head -n2)
  case "$(head -n1 <<<"$rows")" in
    *$'\033[93m\033[44mBLINKING'*) seen_on=1 ;;
    *$'\033[34m\033[44mBLINKING'*) seen_off=1 ;;
  esac
  steady=$(tail -n1 <<<"$rows")
  [[ $steady == *STEADY* && $steady != *$'\033[34m'*STEADY* ]] ||
    e2e_fail "the steady word changed: $(cat -v <<<"$rows")"
  sleep 0.06
done
[ -n "$seen_on" ] || e2e_fail "the blinking word was never shown in its colours"
[ -n "$seen_off" ] || e2e_fail "the blinking word never blinked"

# Row 4 names the last key read, as exactly these numbers.
expect_key() {
  local i
  e2e_keys "$1"
  for ((i = 0; i < 100; i++)); do
    [ "$(e2e_screen | sed -n 4p | sed 's/ *$//')" = "key $2" ] && return 0
    sleep 0.05
  done
  e2e_fail "$1 did not arrive as key $2"
}
expect_key Down "0 80"
expect_key F5 "0 63"
expect_key C-c "3 46"
expect_key M-x "0 45"
expect_key BTab "0 15"
expect_key C-Right "0 116"
expect_key a "97 30"
# Wine's console passes on neither clicks nor a terminal's new size; the
# probe puts them into the console's input itself, and the backend takes them.
expect_key m "0 254 at 3 10"
# Scroll Lock is the real key: its state is the shift state's bit 0x10.
expect_key s "115 31 shift 16"
# The probe draws in a screen buffer of its own: the user's keeps its text.
expect_key b "98 48 user kept"
# Alt+numpad: the digits give no key, the Alt release gives e acute (130).
e2e_keys u
for ((i = 0; i < 100; i++)); do
  [ "$(e2e_screen | sed -n 4p | sed 's/ *$//')" = "key 130 0" ] && break
  sleep 0.05
done
[ "$(e2e_screen | sed -n 4p | sed 's/ *$//')" = "key 130 0" ] || e2e_fail "Alt+numpad 130 did not arrive"
e2e_keys n
e2e_wait_for "Terminal too small: need 80 x 25, have 60 x 20."
e2e_wait_for "STEADY" 5
e2e_screen | grep -qF "Terminal too small" && e2e_fail "the notice stayed"
e2e_keys Escape
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "console_probe.exe ended with $status"
screen=$(e2e_screen)
[ "$(head -n1 <<<"$screen")" = "before the probe" ] || e2e_fail "the console's old contents did not come back"
grep -qF "key 0 63" <<<"$screen" || e2e_fail "the plain text after the release is missing"

# The probe once more, in a fresh session (the arguments go before wine's
# command: env and its settings).
restart_probe() {
  tmux -L "$E2E_SESSION" kill-server
  rm -f "$E2E_STATUS"
  e2e_start "$E2E_SCRATCH" "$@" "${wine_run[@]}" "$QP_PROBE"
  e2e_wait_for "STEADY" 30
}

# A crash gives the console back too (wine's debugger kept out of the way).
restart_probe env WINEDLLOVERRIDES=winedbg.exe=d
e2e_keys z
status=$(e2e_wait_exit 20)
[ "$status" != 0 ] || e2e_fail "the crash ended the probe with status 0"
[ "$(e2e_screen | head -n1)" = "before the probe" ] || e2e_fail "the crash left the console taken over"

# A window that stays too small: only Esc on the notice ends the probe, at
# once with nothing to lose, and the console is given back.
notice_shows() {
  e2e_wait_for "$1"
  sleep 0.3
  e2e_screen | grep -qF "$1" || e2e_fail "$2"
  [ ! -s "$E2E_STATUS" ] || e2e_fail "$2: the probe ended"
}
# The console given back holds its old line, then the keys the probe read
# (the ones given, the last being the t that made the window small: none
# typed on the notice) and how it ended.
expect_left() {
  local status expected
  status=$(e2e_wait_exit 20)
  [ "$status" = 0 ] || e2e_fail "leaving from the notice ended the probe with $status"
  printf -v expected '%s\n' "before the probe" "$@" "left from the notice"
  expected=${expected%$'\n'}
  [ "$(e2e_screen | sed 's/ *$//' | head -n $(($# + 2)))" = "$expected" ] ||
    e2e_fail "after leaving from the notice the console does not hold: ${expected//$'\n'/ | }"
}
restart_probe
e2e_keys t
notice_shows "press Esc to leave" "the notice did not show"
e2e_keys q
notice_shows "press Esc to leave" "q on the notice"
e2e_keys Escape
expect_left "key 116 20"

# With changes pending Esc asks first; N (and Esc) go back to the notice, Y leaves.
restart_probe
expect_key c "99 46 changes pending"
e2e_keys t
notice_shows "press Esc to leave" "the notice did not show"
e2e_keys Escape
notice_shows "Leave without saving the changes? (y/n)" "Esc did not ask"
e2e_keys n
notice_shows "press Esc to leave" "N did not go back to the notice"
e2e_screen | grep -qF "Leave without saving" && e2e_fail "the question stayed after N"
e2e_keys Escape
notice_shows "Leave without saving the changes? (y/n)" "Esc did not ask again"
e2e_keys Escape
notice_shows "press Esc to leave" "Esc did not take the question back"
e2e_keys Escape
notice_shows "Leave without saving the changes? (y/n)" "Esc did not ask a third time"
e2e_keys y
expect_left "key 99 46 changes pending" "key 116 20"

# Ended from outside by TerminateProcess (what taskkill /F does), with no
# code of its own left to run: the user's buffer keeps every cell and its
# cursor.
# Wine's console goes on showing the ended probe's buffer, so which buffer
# Windows shows then is not seen here.
tmux -L "$E2E_SESSION" kill-server
rm -f "$E2E_STATUS"
e2e_start "$E2E_SCRATCH" "${wine_run[@]}" "$QP_PROBE" killed
status=$(e2e_wait_exit 40)
e2e_wait_for "after the kill: the user's buffer kept, every cell and its cursor" 5
[ "$status" = 0 ] || e2e_fail "the killed probe left the user's buffer otherwise (status $status)"
echo "wine console e2e: passed"
