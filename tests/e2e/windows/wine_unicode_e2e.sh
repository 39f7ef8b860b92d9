#!/usr/bin/env bash
# Every program under wine in folders whose names CP437 cannot all write:
# kwsample makes an installation there; kwinfo's report goes into a file as
# UTF-8 with CR LF (CP437 with --codepage 437) and kwset applies it back, a
# work path with Ü and é included; quipper both ways with names from outside
# the folder; kwinfo on the console shows Unicode; kwansi without a console
# writes the message to standard output and shows one of a Unicode name,
# given or typed;
# kwqinst finds KW.EXE in the current folder (and saves it), beside itself,
# and along a PATH entry of such a name, quoted as Windows allows; its own
# messages show such a name on the console and end in LF in a file.
source "$(dirname "$0")/../lib.sh"
: "${QP_WINE:?QP_WINE must name the command that runs a Windows program}"

# Wine takes the command line and the environment in the locale's set: in
# UTF-8 they reach the programs whole, as a Windows console gives them.
export LANG=C.UTF-8
unset LC_ALL

root="$E2E_SCRATCH"
read -r -a wine_run <<<"$QP_WINE"
win() { printf 'Z:%s' "${1//\//\\}"; }
# The option's line, not the paths section's line of the same label.
work_path() { qp kwinfo "$1" | tr -d '\r' | sed -n 's/^ Work path  *//p' | head -n 1; }
# Programs that must find no console: no terminal to take one from.
no_console() { setsid -w "$@"; }
# A new tmux session for the next program on the console.
fresh_session() {
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -f "$E2E_STATUS"
}
# kwansi shows the sample message and ends on a key.
message_shown() {
  e2e_wait_for "Welcome aboard!" 30
  e2e_keys x
  [ "$(e2e_wait_exit 20)" = 0 ] || e2e_fail "kwansi.exe on $1 failed"
}

folders=("Jörg Müller" "Рабочий" "漢字 データ")
for f in "${folders[@]}"; do
  dir="$root/$f"
  cd "$root"
  out=$(qp kwsample "$f") || e2e_fail "kwsample.exe $f failed"
  [ "$out" = "Sample reader installation written to $f" ] || e2e_fail "kwsample.exe said: $out"
  for name in KW.EXE KW.HLP KWTAG.TXT SAMPLE.MSG KWMAIN.CFG; do
    [ -f "$dir/$name" ] || e2e_fail "kwsample.exe made no $f/$name"
  done

  # kwinfo into a file: UTF-8 text with CR LF line ends.
  qp kwinfo "$f\\KW.EXE" >mine.conf || e2e_fail "kwinfo.exe on $f failed"
  [ "$(grep -c $'\r$' mine.conf)" = "$(wc -l <mine.conf)" ] || e2e_fail "kwinfo.exe wrote lines without CR"
  # A work path with CP437 letters from 0x80 to 0x9F, applied by kwset.exe.
  sed 's/^\( Work path  *\).*/\1C:\\MÜLL\\é\\\r/' mine.conf >changed.conf
  said=$(qp kwset changed.conf "$f\\KW.EXE" 2>&1) || e2e_fail "kwset.exe on $f: $said"
  case "$said" in *$'\r'*) e2e_fail "kwset.exe wrote CR LF: $said" ;; esac
  [ "$(work_path "$f\\KW.EXE")" = 'C:\MÜLL\é\' ] || e2e_fail "the work path reads $(work_path "$f\\KW.EXE")"
  qp kwinfo --codepage 437 "$f\\KW.EXE" >old.conf
  grep -qa $' Work path  *C:\\\\M\x9aLL\\\\\x82\\\\\r$' old.conf ||
    e2e_fail "kwinfo.exe --codepage 437 does not write the CP437 bytes"
  qp kwinfo "$f\\KW.EXE" >again.conf
  said=$(qp kwset --dry-run again.conf "$f\\KW.EXE") || e2e_fail "kwset.exe --dry-run failed: $said"
  [ "$said" = "nothing to change" ] || e2e_fail "kwinfo's own report changes: $said"
  said=$(qp kwset again.conf "$f\\NONE.EXE" 2>&1) && e2e_fail "kwset.exe took a missing KW.EXE"
  [ "$said" = "kwset: $f\\NONE.EXE: File not found" ] || e2e_fail "kwset.exe said: $said"

  # On the console kwinfo writes through the wide output: the letters, and a
  # message that names the folder, show as they are.
  fresh_session
  qp_start "$root" kwinfo "$f\\KW.EXE"
  [ "$(e2e_wait_exit 30)" = 0 ] || e2e_fail "kwinfo.exe on the console failed"
  # The report is longer than the window: its start is in the history.
  tmux -L "$E2E_SESSION" capture-pane -p -S -400 -t main | grep -F 'C:\MÜLL\é\' >/dev/null ||
    e2e_fail "the console does not show the work path's letters"
  fresh_session
  qp_start "$root" kwinfo "$f\\NONE.EXE"
  e2e_wait_for "kwinfo: $f\\NONE.EXE: File not found" 30

  # quipper both ways, the folder named on its command line.
  qp quipper "$f\\KWTAG.TXT" "$f\\KW.TAG" >/dev/null || e2e_fail "quipper.exe into $f failed"
  [ -s "$dir/KW.TAG" ] || e2e_fail "quipper.exe wrote no $f/KW.TAG"
  qp quipper /X "$f\\KW.TAG" "$f\\Ёлка.txt" >/dev/null || e2e_fail "quipper.exe /X in $f failed"
  back=$(ls "$dir" | grep -i '^Ёлка\.txt$') || e2e_fail "quipper.exe /X made no Ёлка.txt"
  grep -vE $'^\r?$' "$dir/KWTAG.TXT" | tr -d '\r' | cut -c1-55 >want.txt
  tr -d '\r' <"$dir/$back" | diff want.txt - >/dev/null || e2e_fail "the tag lines came back otherwise"

  # kwansi without a console: the message on standard output.
  no_console "${wine_run[@]}" "$QP_BIN/kwansi.exe" "$f\\SAMPLE.MSG" \
    </dev/null >ansi.out 2>ansi.err || e2e_fail "kwansi.exe without a console: $(cat ansi.err)"
  grep -qa $'\033\\[' ansi.out || e2e_fail "kwansi.exe wrote no message: $(head -c 200 ansi.out)"
  no_console "${wine_run[@]}" "$QP_BIN/kwansi.exe" "$f\\NONE.MSG" \
    </dev/null >/dev/null 2>&1 && e2e_fail "kwansi.exe opened a missing message"

  # kwansi on the console, the message named on the command line and typed
  # at its prompt, under a name of that language.
  cp "$dir/SAMPLE.MSG" "$dir/Привет.msg"
  fresh_session
  qp_start "$root" kwansi "$f\\Привет.msg"
  message_shown "$f\\Привет.msg"
  fresh_session
  qp_start "$dir" kwansi
  e2e_wait_for "Filename:?" 30
  e2e_type "Привет.msg"
  e2e_keys Enter
  message_shown "the typed name"

  # kwqinst in the folder: it finds KW.EXE there, Load and Quit save KWMAIN.CFG's
  # configuration into it (the work path of the sample again).
  fresh_session
  qp_start "$dir" kwqinst
  e2e_wait_for "Read configuration from KWMAIN.CFG" 30
  e2e_type "l"
  e2e_wait_for "Read KWMAIN.CFG? [Y]"
  e2e_type "Y"
  e2e_wait_for "Read configuration from KWMAIN.CFG"
  e2e_type "q"
  e2e_wait_for "Save changes to KW.EXE? [Y]"
  e2e_type "Y"
  status=$(e2e_wait_exit 20)
  [ "$status" = 0 ] || e2e_fail "kwqinst.exe in $f ended with $status"
  [ "$(work_path "$f\\KW.EXE")" = 'C:\KW\WORK\' ] || e2e_fail "kwqinst.exe did not save into $f/KW.EXE"
done

# kwqinst's message for a name given: UTF-8 with LF into a file, the
# name's own letters on the console.
status=0
qp kwqinst "Жук" 2>kwqinst.err || status=$?
[ "$status" = 2 ] || e2e_fail "kwqinst.exe Жук ended with $status"
if grep -q $'\r' kwqinst.err; then e2e_fail "kwqinst.exe wrote CR LF: $(cat -v kwqinst.err)"; fi
[ "$(head -n 1 kwqinst.err)" = "kwqinst: takes no file name: Жук" ] ||
  e2e_fail "kwqinst.exe said: $(head -n 1 kwqinst.err)"
fresh_session
qp_start "$root" kwqinst "Жук"
e2e_wait_for "kwqinst: takes no file name: Жук" 30
[ "$(e2e_wait_exit 20)" = 2 ] || e2e_fail "kwqinst.exe Жук on the console did not end with 2"

# kwqinst beside the reader, started from elsewhere: KW.EXE and its help
# file are found beside the program.
mkdir -p "$root/elsewhere"
f=${folders[1]}
cp "$QP_BIN/kwqinst.exe" "$QP_BIN/KWQINST.HLP" "$root/$f/"
fresh_session
e2e_start "$root/elsewhere" "${wine_run[@]}" "$root/$f/kwqinst.exe"
e2e_wait_for "Read configuration from KWMAIN.CFG" 30
e2e_keys F1
e2e_wait_for "Load: read configuration from KWMAIN.CFG"
e2e_keys Escape
sleep 0.2
e2e_type "q"
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "kwqinst.exe beside KW.EXE in $f ended with $status"

# Along PATH: the folder is a quoted entry of it.
f=${folders[2]}
fresh_session
qp_command kwqinst
e2e_start "$root/elsewhere" env WINEPATH="C:\\nowhere;\"$(win "$root/$f")\"" "${qp_argv[@]}"
e2e_wait_for "Read configuration from KWMAIN.CFG" 30
e2e_type "q"
status=$(e2e_wait_exit 20)
[ "$status" = 0 ] || e2e_fail "kwqinst.exe along PATH ended with $status"
echo "wine unicode e2e: passed"
