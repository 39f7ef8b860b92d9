#!/usr/bin/env bash
# quipper.exe and kwansi.exe under wine: tag lines into KW.TAG and back out
# with /X, the same lines in CR LF text; kwansi.exe clears the console, shows
# the sample message from its first escape in colour through console calls,
# keeps the tag line back and ends on a key; without a name it asks for one.
source "$(dirname "$0")/../lib.sh"
: "${QP_WINE:?QP_WINE must name the command that runs a Windows program}"

demo="$E2E_SCRATCH/reader"
qp kwsample --no-config "$demo" >/dev/null
cd "$demo"
qp quipper >/dev/null || e2e_fail "quipper.exe failed"
[ -s KW.TAG ] || e2e_fail "no KW.TAG was written"
qp quipper /X KW.TAG BACK.TXT >/dev/null || e2e_fail "quipper.exe /X failed"
# Every non-empty line of the text comes back, in order, with CR LF.
grep -vE $'^\r?$' KWTAG.TXT | tr -d '\r' | cut -c1-55 >want.txt
tr -d '\r' <BACK.TXT >got.txt
diff want.txt got.txt >/dev/null || e2e_fail "the lines came back otherwise: $(diff want.txt got.txt | head)"
[ "$(grep -c $'\r$' BACK.TXT)" = "$(wc -l <BACK.TXT)" ] || e2e_fail "BACK.TXT lacks CR LF line ends"

tmux_coloured() { tmux -L "$E2E_SESSION" capture-pane -e -p -t main; }
printf 'From: SYSOP\r\n\r\n\033[1;33;44m\311\315\315\273\033[0m\r\n' >MSG.TXT
printf '\033[31mRed\033[0m Caf\202 \004\r\n\033[5;10HAt row 5\r\n\r\n---\r\n * tag line\r\n' >>MSG.TXT
qp_start "$demo" kwansi msg.txt
e2e_wait_for "At row 5" 30
screen=$(e2e_screen)
[ "$(head -n1 <<<"$screen")" = "╔══╗" ] || e2e_fail "the copy does not start at the top left"
grep -qF "Red Café ♦" <<<"$screen" || e2e_fail "the text lacks its CP437 glyphs"
[ "$(sed -n 5p <<<"$screen")" = "         At row 5" ] || e2e_fail "the cursor move was not carried out"
for text in "From: SYSOP" "tag line"; do
  if grep -qF -- "$text" <<<"$screen"; then e2e_fail "should not show: $text"; fi
done
line=$(tmux_coloured | head -n1)
[[ ${line%%╔*} == *$'\033[93m\033[44m'* ]] || e2e_fail "the box is not bright yellow on blue"
red=$(tmux_coloured | grep -F "Red" | head -n1)
[[ ${red%%Red*} == *$'\033[31m'* ]] || e2e_fail "Red is not red"
sleep 0.5
[ ! -s "$E2E_STATUS" ] || e2e_fail "kwansi.exe ended before a key was pressed"
e2e_keys x
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "kwansi.exe ended with $status"

tmux -L "$E2E_SESSION" kill-server
rm -f "$E2E_STATUS"
qp_start "$demo" kwansi
e2e_wait_for "Filename:?" 30
e2e_type "msg.txt"
e2e_keys Enter
e2e_wait_for "At row 5"
e2e_keys Up
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "kwansi.exe ended with $status after the prompt"
echo "wine tools e2e: passed"
