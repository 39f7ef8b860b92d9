#!/usr/bin/env bash
# Saves that meet another writer or a file-size limit: a KW.EXE overwritten in
# place while kwqinst runs, kwset while kwqinst has the file open, two kwsets
# at once, and `ulimit -f` for kwqinst, kwset, kwsample and quipper.
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

changed="was changed by another program while the installation program ran; nothing written"
base=$E2E_SCRATCH/base
qp kwsample "$base" >/dev/null
# The sample has margin 70 and Normal Text 7E: a.conf changes both areas,
# b.conf the options once more.
printf '[Options]\n Right margin  60\n[Colours: colour table]\n Normal Text  1F\n' >"$E2E_SCRATCH/a.conf"
printf '[Options]\n Right margin  65\n' >"$E2E_SCRATCH/b.conf"
margin() { qp kwinfo "$1" | sed -n 's/^ Right margin  *//p'; }
# The margin and the colour table's Normal Text: one value of each area.
areas() {
  qp kwinfo "$1" | sed -n -e 's/^ Right margin  *//p' \
    -e '/^\[Colours: colour table\]/,/^\[/s/^ Normal Text  *//p' | tr '\n' /
}
fresh() { rm -rf "$1" && cp -a "$base" "$1"; }
[ "$(areas "$base/KW.EXE")" = 70/7E/ ] || e2e_fail "the sample holds $(areas "$base/KW.EXE")"

# kwqinst in $1 with the configuration loaded (both areas pending), at the
# main menu.
start_loaded() {
  rm -f "$E2E_STATUS"
  e2e_start "$1" "$QP_BIN/kwqinst"
  e2e_load_config
}
quit_and_answer() {
  e2e_type q
  e2e_wait_for "Save changes to KW.EXE? [Y]"
  e2e_type "$1"
}
# A KWMAIN.CFG whose options and colours differ from the sample's.
other=$E2E_SCRATCH/other
fresh "$other" && rm "$other/KWMAIN.CFG"
qp kwset "$E2E_SCRATCH/a.conf" "$other/KW.EXE" >/dev/null
cp "$other/KW.EXE" "$E2E_SCRATCH/KW.EXE.other"
e2e_store_config "$other"
[ "$(areas "$other/KW.EXE")" = 60/1F/ ] || e2e_fail "a.conf made $(areas "$other/KW.EXE")"
# KWMAIN.CFG is the main record (831 bytes), then the colours: both differ.
! cmp -s -n 831 "$other/KWMAIN.CFG" "$base/KWMAIN.CFG" || e2e_fail "the options are the sample's"
! cmp -s -i 831 "$other/KWMAIN.CFG" "$base/KWMAIN.CFG" || e2e_fail "the colours are the sample's"
cp "$other/KWMAIN.CFG" "$base/KWMAIN.CFG"

# ---- KW.EXE overwritten in place (same inode) while kwqinst runs ---------
dir=$E2E_SCRATCH/inplace
fresh "$dir"
inode=$(stat -c %i "$dir/KW.EXE")
start_loaded "$dir"
qp kwset "$E2E_SCRATCH/b.conf" "$E2E_SCRATCH/other/KW.EXE" >/dev/null
cp "$E2E_SCRATCH/other/KW.EXE" "$E2E_SCRATCH/KW.EXE.new"
cp "$E2E_SCRATCH/KW.EXE.new" "$dir/KW.EXE" # in place: cp keeps the inode
[ "$(stat -c %i "$dir/KW.EXE")" = "$inode" ] || e2e_fail "cp made a new file"
quit_and_answer Y
e2e_wait_for "KW.EXE was changed by another program while the installation program ran;"
e2e_type " "
quit_and_answer N
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "kwqinst did not end with 0"
cmp -s "$dir/KW.EXE" "$E2E_SCRATCH/KW.EXE.new" || e2e_fail "the overwritten KW.EXE was written"
tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
echo "in-place overwrite: refused, nothing written"

# ---- kwset while kwqinst has KW.EXE open, then Quit ----------------------
dir=$E2E_SCRATCH/open
fresh "$dir"
start_loaded "$dir"
qp kwset "$E2E_SCRATCH/b.conf" "$dir/KW.EXE" >/dev/null || e2e_fail "kwset failed"
quit_and_answer Y
e2e_wait_for "KW.EXE was changed by another program while the installation program ran;"
e2e_type " "
quit_and_answer N
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "kwqinst did not end with 0"
[ "$(margin "$dir/KW.EXE")" = 65 ] || e2e_fail "kwset's change was lost"
tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
echo "kwset under an open kwqinst: kept, and kwqinst's Quit refused"

# ---- two kwsets at once, 100 times -------------------------------------
# Each changes another option of the same area (the sample has margin 70 and
# no beep). Both may apply, one after the other; or one is refused, having
# found the area changed under it. Never may both end with 0 and one change
# be missing. Started together, they meet often enough that the refusal is
# seen in every hundred runs: if it never is, they no longer race.
printf '[Options]\n Right margin  60\n' >"$E2E_SCRATCH/m.conf"
printf '[Options]\n Beep on personal  Yes\n' >"$E2E_SCRATCH/p.conf"
beep() { qp kwinfo "$1" | sed -n 's/^ Beep on personal  *//p'; }
both=0 margin_only=0 beep_only=0
for i in $(seq 1 100); do
  dir=$E2E_SCRATCH/pair
  fresh "$dir"
  qp kwset "$E2E_SCRATCH/m.conf" "$dir/KW.EXE" >"$E2E_SCRATCH/m.out" 2>&1 &
  pm=$!
  qp kwset "$E2E_SCRATCH/p.conf" "$dir/KW.EXE" >"$E2E_SCRATCH/p.out" 2>&1 &
  pp=$!
  sm=0 sp=0
  wait $pm || sm=$?
  wait $pp || sp=$?
  ! grep -qF "nothing to change" "$E2E_SCRATCH/m.out" "$E2E_SCRATCH/p.out" ||
    e2e_fail "run $i: a kwset had nothing to change"
  got="$(margin "$dir/KW.EXE")/$(beep "$dir/KW.EXE")"
  case "$sm$sp" in
    00) [ "$got" = 60/Yes ] || e2e_fail "run $i: both ended with 0 but KW.EXE holds $got"
        both=$((both + 1)) ;;
    01) [ "$got" = 60/No ] || e2e_fail "run $i: the margin applied, KW.EXE holds $got"
        grep -qF "KW.EXE $changed" "$E2E_SCRATCH/p.out" || e2e_fail "run $i: $(cat "$E2E_SCRATCH/p.out")"
        margin_only=$((margin_only + 1)) ;;
    10) [ "$got" = 70/Yes ] || e2e_fail "run $i: the beep applied, KW.EXE holds $got"
        grep -qF "KW.EXE $changed" "$E2E_SCRATCH/m.out" || e2e_fail "run $i: $(cat "$E2E_SCRATCH/m.out")"
        beep_only=$((beep_only + 1)) ;;
    *) e2e_fail "run $i: statuses $sm and $sp" ;;
  esac
done
refused=$((margin_only + beep_only))
[ "$refused" -gt 0 ] || e2e_fail "2 x 100 kwsets: none was refused, so they never raced"
echo "2 x 100 kwsets: both applied $both times, one refused $refused times" \
  "(the beep $margin_only, the margin $beep_only), no change lost"

# ---- a signal to end kwset during a slow save ------------------------------
# strace slows every write and sync down; the signal comes once the journal
# is there, so in the middle of the save. It waits for the commit: the files
# are all new, the journal is gone, and then the signal ends kwset.
if command -v strace >/dev/null; then
  ref=$E2E_SCRATCH/ref
  fresh "$ref"
  qp kwset "$E2E_SCRATCH/a.conf" "$ref/KW.EXE" >/dev/null
  for sig in TERM HUP USR1 ALRM; do
    dir=$E2E_SCRATCH/slow
    fresh "$dir"
    strace -f -o "$E2E_SCRATCH/slow.trace" -e trace=pwrite64,fsync,unlink \
      -e inject=pwrite64,fsync:delay_enter=100000 \
      "$QP_BIN/kwset" "$E2E_SCRATCH/a.conf" "$dir/KW.EXE" >/dev/null 2>&1 &
    tracer=$!
    for _ in $(seq 1 200); do [ -e "$dir/KW.EXE-journal" ] && break; sleep 0.01; done
    [ -e "$dir/KW.EXE-journal" ] || e2e_fail "SIG$sig: the save never began"
    pkill -"$sig" -P "$tracer" || e2e_fail "SIG$sig: no kwset to signal"
    wait "$tracer" 2>/dev/null || true
    grep -qF "+++ killed by SIG$sig +++" "$E2E_SCRATCH/slow.trace" ||
      e2e_fail "SIG$sig did not end kwset: $(tail -n 2 "$E2E_SCRATCH/slow.trace")"
    [ ! -e "$dir/KW.EXE-journal" ] || e2e_fail "SIG$sig: the journal is left"
    for f in KW.EXE KW.HLP; do
      cmp -s "$dir/$f" "$ref/$f" || e2e_fail "SIG$sig: $f is not the new one"
    done
  done
  echo "TERM, HUP, USR1, ALRM during a save: each waited for the commit, then ended kwset"

  # kwqinst's Quit, slowed the same way, and its terminal closed meanwhile.
  ref=$E2E_SCRATCH/quit-ref
  fresh "$ref"
  start_loaded "$ref"
  quit_and_answer Y
  [ "$(e2e_wait_exit)" = 0 ] || e2e_fail "the reference Quit failed"
  [ "$(areas "$ref/KW.EXE")" = 60/1F/ ] || e2e_fail "the reference Quit made $(areas "$ref/KW.EXE")"
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  dir=$E2E_SCRATCH/slow-quit
  fresh "$dir"
  rm -f "$E2E_STATUS"
  e2e_start "$dir" sh -c 'echo $$ >pid; exec "$0"' "$QP_BIN/kwqinst"
  e2e_load_config
  e2e_type q
  e2e_wait_for "Save changes to KW.EXE? [Y]"
  strace -p "$(cat "$dir/pid")" -o "$E2E_SCRATCH/quit.trace" -e trace=pwrite64,fsync,unlink \
    -e inject=pwrite64,fsync:delay_enter=200000 2>"$E2E_SCRATCH/quit.err" &
  tracer=$!
  for _ in $(seq 1 100); do grep -q attached "$E2E_SCRATCH/quit.err" && break; sleep 0.02; done
  e2e_type Y
  for _ in $(seq 1 200); do [ -e "$dir/KW.EXE-journal" ] && break; sleep 0.01; done
  [ -e "$dir/KW.EXE-journal" ] || e2e_fail "the slow Quit never began"
  tmux -L "$E2E_SESSION" kill-server # the terminal goes: SIGHUP
  wait "$tracer" 2>/dev/null || true
  grep -qF "+++ killed by SIGHUP +++" "$E2E_SCRATCH/quit.trace" ||
    e2e_fail "SIGHUP did not end kwqinst: $(tail -n 2 "$E2E_SCRATCH/quit.trace")"
  [ ! -e "$dir/KW.EXE-journal" ] || e2e_fail "the journal is left after the closed terminal"
  cmp -s "$dir/KW.EXE" "$ref/KW.EXE" || e2e_fail "the closed terminal left KW.EXE not the new one"
  echo "kwqinst's terminal closed during a slow Quit: the save was finished first"
fi

# ---- ulimit -f ------------------------------------------------------------
# 200 KiB: the journal and KW.HLP fit, KW.EXE's areas lie beyond.
dir=$E2E_SCRATCH/limit
fresh "$dir"
before=$(cksum "$dir"/KW.EXE "$dir"/KW.HLP)
status=0
out=$(ulimit -f 200; qp kwset "$E2E_SCRATCH/a.conf" "$dir/KW.EXE" 2>&1) || status=$?
[ "$status" = 1 ] || e2e_fail "kwset under ulimit -f ended with $status: $out"
grep -qF "kwset: Error writing to EXE file $dir/KW.EXE; the old bytes are put back" <<<"$out" ||
  e2e_fail "kwset under ulimit -f: $out"
[ "$(cksum "$dir"/KW.EXE "$dir"/KW.HLP)" = "$before" ] || e2e_fail "kwset under ulimit -f changed a file"
[ "$(ls -A "$dir" | wc -l)" = 5 ] || e2e_fail "kwset under ulimit -f left: $(ls -A "$dir")"

# kwsample's KW.EXE (320 KiB) does not fit 100 KiB: told, and no part left.
status=0
out=$(ulimit -f 100; qp kwsample "$E2E_SCRATCH/limited" 2>&1) || status=$?
[ "$status" = 1 ] || e2e_fail "kwsample under ulimit -f ended with $status: $out"
grep -qxF "kwsample: cannot write KW.EXE: Disk full" <<<"$out" ||
  e2e_fail "kwsample under ulimit -f: $out"
[ -z "$(ls -A "$E2E_SCRATCH/limited")" ] ||
  e2e_fail "kwsample under ulimit -f left: $(ls -lA "$E2E_SCRATCH/limited")"
echo "kwsample under ulimit -f: status 1, nothing left"

for i in $(seq 1 3000); do echo "Tag line number $i of a long list"; done >"$dir/TAGS.TXT"
status=0
out=$(cd "$dir" && ulimit -f 16 && qp quipper TAGS.TXT KW.TAG 2>&1) || status=$?
[ "$status" != 0 ] && [ "$status" != 153 ] || e2e_fail "quipper under ulimit -f ended with $status"
[ -n "$out" ] || e2e_fail "quipper under ulimit -f said nothing"
echo "quipper under ulimit -f: status $status, \"$(tail -n 1 <<<"$out")\""

fresh "$dir"
before=$(cksum "$dir"/KW.EXE)
rm -f "$E2E_STATUS"
e2e_start "$dir" bash -c "ulimit -f 200; exec $(printf '%q' "$QP_BIN/kwqinst")"
e2e_load_config
quit_and_answer Y
e2e_wait_for "Error writing to EXE file"
e2e_type " "
e2e_wait_for "Save changes and quit"
quit_and_answer N
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "kwqinst under ulimit -f ended with $status"
[ "$(cksum "$dir"/KW.EXE)" = "$before" ] || e2e_fail "kwqinst under ulimit -f changed KW.EXE"
[ "$(ls -A "$dir" | wc -l)" = 5 ] || e2e_fail "kwqinst under ulimit -f left: $(ls -A "$dir")"
echo "save races e2e: passed"
