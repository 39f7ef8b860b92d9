#!/usr/bin/env bash
# The scripted session of qp_scenario run by the native and by the Windows
# build (under wine); every file either writes must be the same bytes, and
# so must the help file each build compiled.
#   QP_NATIVE_BUILD  the native build folder (skipped when it has no qp_scenario)
#   QP_WIN_BUILD     the Windows build folder
#   QP_WINE          the command that runs a Windows program
set -euo pipefail
native=$QP_NATIVE_BUILD/tests/qp_scenario
windows=$QP_WIN_BUILD/tests/qp_scenario.exe
[ -x "$native" ] || { echo "no native build at $QP_NATIVE_BUILD: nothing to compare with"; exit 77; }
read -r -a wine_run <<<"$QP_WINE"

work=$(mktemp -d "${TMPDIR:-/tmp}/qp-scenario.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$native" "$work/native" "$QP_NATIVE_BUILD/bin"
"${wine_run[@]}" "$windows" "$work/windows" "$QP_WIN_BUILD/bin"

failed=0
names_native=$(cd "$work/native" && ls)
names_windows=$(cd "$work/windows" && ls)
if [ "$names_native" != "$names_windows" ]; then
  echo "the builds wrote different files:"
  diff <(echo "$names_native") <(echo "$names_windows") || true
  failed=1
fi
count=0
for name in $names_native; do
  if ! cmp "$work/native/$name" "$work/windows/$name"; then failed=1; fi
  count=$((count + 1))
done
cmp "$QP_NATIVE_BUILD/bin/KWQINST.HLP" "$QP_WIN_BUILD/bin/KWQINST.HLP" || failed=1
[ "$failed" = 0 ] || exit 1
echo "$count files and KWQINST.HLP the same on both builds"

# The programs themselves, as a script runs them: arguments on the command
# line, output into files, no console. The native build's text is UTF-8 (its
# locale's set, as the Windows build writes for a file) with LF where the
# Windows programs' reports end their lines with CR LF; every file written and
# every other output is the same bytes.
native_bin=$QP_NATIVE_BUILD/bin
win_bin=$QP_WIN_BUILD/bin
[ -x "$native_bin/kwinfo" ] || { echo "no native programs in $native_bin"; exit 1; }
run_native() { (cd "$work/$1" && shift && LANG=C.UTF-8 LC_ALL= "$native_bin/$@"); }
run_windows() {
  local dir=$1 program=$2
  shift 2
  (cd "$work/$dir" && LANG=C.UTF-8 LC_ALL= setsid -w "${wine_run[@]}" "$win_bin/$program.exe" "$@")
}
same() {
  if cmp -s "$1" "$2"; then return 0; fi
  echo "differ: $3"
  cmp "$1" "$2" || true
  failed=1
}
crlf() { sed 's/$/\r/' "$1" >"$1.crlf"; }
# kwinfo's report up to its paths section, which names each host's own folders.
configuration() { sed '/^\[Paths on this machine\]/,$d'; }

programs=0
for side in native windows; do
  mkdir -p "$work/p-$side"
  run_$side "p-$side" kwsample "Jörg Müller" >"$work/p-$side/kwsample.out"
done
same "$work/p-native/kwsample.out" "$work/p-windows/kwsample.out" "kwsample's output"
for side in native windows; do
  d="p-$side"
  run_$side "$d" kwinfo "Jörg Müller/KW.EXE" | configuration >"$work/$d/report.txt"
  run_$side "$d" kwinfo --codepage 437 "Jörg Müller/KW.EXE" | configuration >"$work/$d/report437.txt"
  sed 's/^\( Work path  *\).*/\1C:\\MÜLL\\é\\/' "$work/p-native/report.txt" >"$work/$d/mine.conf"
  run_$side "$d" kwset mine.conf "Jörg Müller/KW.EXE" >"$work/$d/kwset.out" 2>&1
  run_$side "$d/Jörg Müller" quipper KWTAG.TXT KW.TAG >"$work/$d/quipper.out"
  run_$side "$d/Jörg Müller" quipper /X KW.TAG BACK.TXT >>"$work/$d/quipper.out"
  run_$side "$d" kwansi "Jörg Müller/SAMPLE.MSG" </dev/null >"$work/$d/kwansi.out"
  run_$side "$d" kwansi --raw "Jörg Müller/SAMPLE.MSG" </dev/null >"$work/$d/raw.out"
done
crlf "$work/p-native/report.txt"
crlf "$work/p-native/report437.txt"
same "$work/p-native/report.txt.crlf" "$work/p-windows/report.txt" "kwinfo's report"
same "$work/p-native/report437.txt.crlf" "$work/p-windows/report437.txt" "kwinfo --codepage 437"
grep -q $'M\x9aLL' "$work/p-windows/report437.txt" || grep -q 'C:\\KW' "$work/p-windows/report437.txt" ||
  { echo "kwinfo --codepage 437 wrote no report"; failed=1; }
same "$work/p-native/kwset.out" "$work/p-windows/kwset.out" "kwset's output"
grep -q 'MÜLL' "$work/p-windows/kwset.out" || { echo "kwset.exe changed nothing"; failed=1; }
for name in KW.EXE KW.TAG BACK.TXT; do
  same "$work/p-native/Jörg Müller/$name" "$work/p-windows/Jörg Müller/$name" "$name"
done
same "$work/p-native/quipper.out" "$work/p-windows/quipper.out" "quipper's output"
same "$work/p-native/kwansi.out" "$work/p-windows/kwansi.out" "kwansi's copy"
same "$work/p-native/raw.out" "$work/p-windows/raw.out" "kwansi --raw"
[ -s "$work/p-windows/kwansi.out" ] || { echo "kwansi.exe wrote nothing"; failed=1; }
[ "$failed" = 0 ] || exit 1
echo "kwsample, kwinfo, kwset, quipper and kwansi: the same bytes from the .exe files"
