#!/usr/bin/env bash
# The installed layout: `cmake --install` puts the programs in bin/ and the help
# file in share/quillpost/, and the installed kwqinst finds its help there from
# a reader directory that has none.
source "$(dirname "$0")/lib.sh"
: "${QP_BUILD:?QP_BUILD must name the build directory}"

prefix="$E2E_SCRATCH/prefix"
cmake --install "$QP_BUILD" --prefix "$prefix" >/dev/null
for program in kwqinst quipper kwansi kwinfo; do
  [ -x "$prefix/bin/$program" ] || e2e_fail "not installed: bin/$program"
done
[ -f "$prefix/share/quillpost/KWQINST.HLP" ] || e2e_fail "not installed: share/quillpost/KWQINST.HLP"

reader="$E2E_SCRATCH/reader"
"$QP_BIN/kwsample" "$reader" >/dev/null
e2e_start "$reader" "$prefix/bin/kwqinst"
e2e_wait_for "Read configuration from KWMAIN.CFG"
e2e_keys F1
e2e_wait_for "Load: read configuration from KWMAIN.CFG"
e2e_keys Escape
e2e_wait_for "│ Load          │"
sleep 0.1  # Esc and a letter at once would be Alt plus the letter
e2e_type "q"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "installed kwqinst ended with $status"
echo "install layout e2e: passed"
