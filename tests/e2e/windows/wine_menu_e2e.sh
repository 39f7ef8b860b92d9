#!/usr/bin/env bash
# kwqinst.exe under wine in a real terminal: the console draws the main menu
# with its box glyphs and colours, Down (scan code 80) moves the highlight and
# the bottom row follows it, F1 (scan code 59) opens the item's help and Esc
# closes it; Ctrl+C is a key like any other; Q leaves without a question when
# nothing changed.
source "$(dirname "$0")/../lib.sh"
: "${QP_WINE:?QP_WINE must name the command that runs a Windows program}"

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null
cp "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before"

qp_start "$demo" kwqinst
e2e_wait_for "Quillpost Installation Program 1.04" 30
screen=$(e2e_screen)
for text in "╒═══════════════╕" "│ Keyboard      │" "╘═══════════════╛" "▒▒▒▒"; do
  grep -qF -- "$text" <<<"$screen" || e2e_fail "the menu lacks: $text"
done
# Without KWMAIN.CFG the menu starts on Store.
e2e_wait_for "Save configuration to KWMAIN.CFG"
e2e_keys Down
e2e_wait_for "Choose your favorite colors"
coloured=$(tmux -L "$E2E_SESSION" capture-pane -e -p -t main)
line=$(grep -F -- " Colors " <<<"$coloured" | head -n1)
[[ ${line%% Colors *} == *$'\033[30m\033[47m' ]] || e2e_fail "Colors is not highlighted black on grey"
title=$(head -n1 <<<"$coloured")
[[ $title == $'\033[30m\033[46m'* ]] || e2e_fail "the title row is not black on cyan"
e2e_keys F1
e2e_wait_for "Colors: choose your favorite colors"
e2e_wait_for "PgDn for more"
e2e_keys Escape
e2e_wait_for "Choose your favorite colors"
e2e_screen | grep -qF "PgDn for more" && e2e_fail "the help window is still shown"
# Ctrl+C is an ordinary key: the menu stays (wine signals it all the same).
e2e_keys C-c
sleep 0.5
[ ! -s "$E2E_STATUS" ] || e2e_fail "Ctrl+C ended kwqinst.exe"
e2e_wait_for "Choose your favorite colors"
e2e_type "q"
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "kwqinst.exe ended with $status"
cmp -s "$demo/KW.EXE" "$E2E_SCRATCH/KW.EXE.before" || e2e_fail "KW.EXE changed"
echo "wine menu e2e: passed"
