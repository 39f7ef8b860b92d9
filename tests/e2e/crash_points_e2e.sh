#!/usr/bin/env bash
# Every save that changes several files is all or nothing. kwset, kwqinst's
# Quit and the keyboard editor's W run under strace, which ends the process
# with SIGKILL (then, in a second pass, fails with EIO) at the Nth write,
# pwrite, fsync, rename or unlink, for every N until the run gets through
# untouched. After each run the next start of a program (kwinfo) puts an
# interrupted save right; then every file must be wholly old or wholly new,
# all of them the same, and no journal or temporary file may be left. The
# new values differ from the old in every area a save writes, so that a
# part written alone shows; and some kill must have left the files mixed
# for that start to undo, or the kills came only where nothing was at stake.
# One part may be named (kwset, quit, keyboard-kill, keyboard-eio), so that
# the parts run side by side as tests of their own; none runs them all.
part=${1:-all}
FAULTS=(signal=KILL error=EIO)
case "$part" in
  all | kwset | quit) ;;
  keyboard-kill) FAULTS=(signal=KILL) ;;
  keyboard-eio) FAULTS=(error=EIO) ;;
  *) echo "unknown part $part" >&2; exit 2 ;;
esac
wants() { [ "$part" = all ] || [ "${part%-*}" = "$1" ]; }
source "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || { echo "strace is not installed (./dev installs it)"; exit 77; }
strace -f -o /dev/null -e inject=fsync:error=EIO:when=1000 true 2>/dev/null ||
  { echo "strace cannot inject faults here"; exit 77; }

# Each call is counted on its own: when=N is the Nth call of that one.
POINTS=(write pwrite64 fsync rename unlink)
SYSCALLS=$(IFS=,; echo "${POINTS[*]}")
FILES=(KW.EXE KW.HLP KWEXTED.CFG KWMAIN.CFG)
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The state of an installation: each file's checksum, or "-" when absent.
state() {
  local f
  for f in "${FILES[@]}"; do
    if [ -e "$1/$f" ]; then cksum <"$1/$f" | cut -d' ' -f1; else echo -; fi
  done | tr '\n' ' '
}

# Checks one run's folder against the old and new states; counts outcomes,
# and the runs that left the files mixed until the next start.
declare -A outcome undone
check() {
  local name=$1 dir=$2 old=$3 new=$4 what=$5 now left
  now=$(state "$dir")
  [ "$now" = "$old" ] || [ "$now" = "$new" ] || undone[$name]+=u
  qp kwinfo "$dir/KW.EXE" >/dev/null 2>"$dir/../recovery.txt" ||
    e2e_fail "$name: kwinfo after $what: $(cat "$dir/../recovery.txt")"
  now=$(state "$dir")
  rm -f "$dir/pid"
  left=$(cd "$dir" && ls -A | grep -vxE 'KW\.EXE|KW\.HLP|KWEXTED\.CFG|KWMAIN\.CFG|KWTAG\.TXT|SAMPLE\.MSG|pid' || true)
  [ -z "$left" ] || e2e_fail "$name: after $what these are left: $left"
  if [ "$now" = "$old" ]; then
    outcome[$name]+=o
  elif [ "$now" = "$new" ]; then
    outcome[$name]+=n
  else
    e2e_fail "$name: after $what the files are mixed: old [$old] new [$new] now [$now]"
  fi
}

summary() {
  local name=$1 tally=${outcome[$1]:-} mixed=${undone[$1]:-} old new
  old=${tally//[^o]/}
  new=${tally//[^n]/}
  if [ "${name##* }" = signal=KILL ] && [ -z "$mixed" ]; then
    e2e_fail "$name: no kill left the files mixed, so none tested the journal"
  fi
  echo "$name: ${#tally} points: ${#old} all old, ${#new} all new, 0 mixed, nothing left" \
    "(${#mixed} mixed before the next start)"
}

# One value of each area of KW.EXE: the margin (main area), the colour
# table's Normal Text (screen area) and Character left's key (keyboard area).
areas() {
  qp kwinfo "$1" | sed -n -e 's/^ Right margin  *//p' \
    -e '/^\[Colours: colour table\]/,/^\[/s/^ Normal Text  *//p' \
    -e 's/^ Character left  *\([^ ]*\).*/\1/p' | tr '\n' /
}

base=$E2E_SCRATCH/base
qp kwsample "$base" >/dev/null
cat >"$E2E_SCRATCH/settings.conf" <<'CONF'
[Options]
 Right margin  60
[Colours: colour table]
 Normal Text  1F
[Keys: command, primary, secondary]
 Character left  <CtrlF12>  <Lft>
[External editor: KWEXTED.CFG]
 Address first  N
CONF

# True when the fault of the last run was met (a kill, or a failed call).
fired() { grep -qE 'INJECTED|killed by SIGKILL' "$E2E_SCRATCH/run/trace"; }

# ---- kwset: KW.HLP, KW.EXE and KWEXTED.CFG in one save ------------------
if wants kwset; then
kwset_old=$(state "$base")
rm -rf "$E2E_SCRATCH/ref" && cp -a "$base" "$E2E_SCRATCH/ref"
qp kwset "$E2E_SCRATCH/settings.conf" "$E2E_SCRATCH/ref/KW.EXE" >/dev/null
kwset_new=$(state "$E2E_SCRATCH/ref")
[ "$(areas "$base/KW.EXE")" = 70/7E/'<CtrlS>'/ ] ||
  e2e_fail "the sample holds $(areas "$base/KW.EXE")"
[ "$(areas "$E2E_SCRATCH/ref/KW.EXE")" = 60/1F/'<CtrlF12>'/ ] ||
  e2e_fail "kwset made $(areas "$E2E_SCRATCH/ref/KW.EXE")"
# KW.EXE, KW.HLP and KWEXTED.CFG all change; KWMAIN.CFG stays.
read -r -a was <<<"$kwset_old"
read -r -a now <<<"$kwset_new"
for i in 0 1 2; do [ "${was[i]}" != "${now[i]}" ] || e2e_fail "kwset left ${FILES[i]} alone"; done

for fault in signal=KILL error=EIO; do
  name="kwset $fault"
  for call in "${POINTS[@]}"; do
    for ((n = 1; ; n++)); do
      run=$E2E_SCRATCH/run/r
      rm -rf "$E2E_SCRATCH/run" && mkdir "$E2E_SCRATCH/run" && cp -a "$base" "$run"
      # A shell of its own, so that the kill is not reported here.
      bash -c '"$@" >/dev/null 2>&1 || true' _ strace -f -o "$E2E_SCRATCH/run/trace" \
        -e trace="$SYSCALLS" -e inject="$call:$fault:when=$n" \
        "$QP_BIN/kwset" "$E2E_SCRATCH/settings.conf" "$run/KW.EXE" 2>/dev/null
      fired || break
      check "$name" "$run" "$kwset_old" "$kwset_new" "$call $n"
    done
  done
  [ "${#outcome[$name]}" -gt 20 ] || e2e_fail "$name: only ${#outcome[$name]} points"
  summary "$name"
done
fi

# ---- kwqinst: Quit writes the main and the screen area ------------------
# A KWMAIN.CFG whose options and colours both differ from the reader's.
if wants quit; then
other=$E2E_SCRATCH/other
cp -a "$base" "$other" && rm "$other/KWMAIN.CFG"
qp kwset "$E2E_SCRATCH/settings.conf" "$other/KW.EXE" >/dev/null
e2e_store_config "$other"
# KWMAIN.CFG is the main record (831 bytes), then the colours: both differ.
! cmp -s -n 831 "$other/KWMAIN.CFG" "$base/KWMAIN.CFG" || e2e_fail "the options are the sample's"
! cmp -s -i 831 "$other/KWMAIN.CFG" "$base/KWMAIN.CFG" || e2e_fail "the colours are the sample's"
quit_base=$E2E_SCRATCH/quit-base
cp -a "$base" "$quit_base" && cp "$other/KWMAIN.CFG" "$quit_base/KWMAIN.CFG"
fi

# Starts kwqinst in a copy of $1 as $run, takes it to the point where the
# save is one key away (by the keys of the function $2), then attaches strace
# with the fault and presses the key $3. Leaves the program's status in
# $status ("" when it was ended by the fault and never told).
pane_has() { tmux -L "$E2E_SESSION" capture-pane -p -t main | grep -qF -- "$1"; }
to_quit() {
  e2e_load_config
  e2e_type q
  e2e_wait_for "Save changes to KW.EXE? [Y]"
}
to_keyboard_write() {
  e2e_wait_for "Read configuration from KWMAIN.CFG"
  e2e_type k
  e2e_wait_for "Perform fast entry"
  e2e_keys Enter
  e2e_wait_for "Character left"
  e2e_keys Enter
  e2e_type C
  e2e_keys F11
  e2e_keys Enter
  sleep 0.2
  e2e_keys Escape
  e2e_wait_for "W to update KW.EXE and KW.HLP files"
}
drive() {
  local from=$1 steps=$2 key=$3 fault=$4 n=$5 i
  rm -rf "$E2E_SCRATCH/run" && mkdir "$E2E_SCRATCH/run" && cp -a "$from" "$E2E_SCRATCH/run/r"
  run=$E2E_SCRATCH/run/r
  rm -f "$E2E_STATUS"
  e2e_start "$run" sh -c 'echo $$ >pid; exec "$0"' "$QP_BIN/kwqinst"
  "$steps"
  strace -f -p "$(cat "$run/pid")" -o "$E2E_SCRATCH/run/trace" -e trace="$SYSCALLS" \
    -e inject="$fault:when=$n" 2>"$E2E_SCRATCH/run/strace.err" &
  local tracer=$!
  for ((i = 0; i < 100; i++)); do
    grep -q attached "$E2E_SCRATCH/run/strace.err" 2>/dev/null && break
    sleep 0.02
  done
  e2e_type "$key"
  # Whatever a failed save shows is answered so that the program ends
  # without saving again.
  for ((i = 0; i < 100; i++)); do
    [ -s "$E2E_STATUS" ] && break
    if pane_has "Press any key"; then e2e_type " "
    elif pane_has "nothing written" || pane_has "Error writing"; then e2e_type " "
    elif pane_has "Save changes to KW.EXE? [Y]"; then e2e_type n
    elif pane_has "W to update KW.EXE"; then e2e_type q
    # The main menu (a failed write to the terminal may have left only a
    # part of it drawn): the bottom line tells the highlighted item.
    elif pane_has "Press <F1> at any time for help" || pane_has "Customize key assignments" ||
      pane_has "Save changes and quit"; then e2e_type q
    fi
    sleep 0.15
  done
  [ -s "$E2E_STATUS" ] || e2e_fail "kwqinst did not end (fault $fault at $n)"
  wait "$tracer" 2>/dev/null || true
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
}

kwqinst_points() {
  local label=$1 from=$2 steps=$3 key=$4 made=$5 old new n fault
  old=$(state "$from")
  [ "$(areas "$from/KW.EXE")" = 70/7E/'<CtrlS>'/ ] ||
    e2e_fail "$label starts from $(areas "$from/KW.EXE")"
  drive "$from" "$steps" "$key" fsync:error=EIO 100000
  new=$(state "$run")
  [ "$new" != "$old" ] || e2e_fail "$label changed nothing"
  [ "$(areas "$run/KW.EXE")" = "$made" ] || e2e_fail "$label made $(areas "$run/KW.EXE")"
  for fault in "${FAULTS[@]}"; do
    for call in "${POINTS[@]}"; do
      for ((n = 1; ; n++)); do
        drive "$from" "$steps" "$key" "$call:$fault" "$n"
        fired || break
        check "$label $fault" "$run" "$old" "$new" "$call $n"
      done
    done
    [ "${#outcome[$label $fault]}" -gt 5 ] || e2e_fail "$label $fault: too few points"
    summary "$label $fault"
  done
}

# The last argument: the areas (as `areas` shows them) after the save.
if wants quit; then kwqinst_points "kwqinst Quit" "$quit_base" to_quit Y 60/1F/'<CtrlS>'/; fi
if wants keyboard; then
  kwqinst_points "keyboard editor W" "$base" to_keyboard_write w 70/7E/'<F11>'/
fi
echo "crash points e2e ($part): passed"
