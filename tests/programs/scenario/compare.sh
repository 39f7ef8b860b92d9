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
