#!/usr/bin/env bash
# readme_examples_check.sh README BIN_DIR
# Runs, as written, every ```sh block of the README that uses only the
# programs themselves (each command line starts with one of them, or with
# $EDITOR), in a scratch folder holding two sample installations, old/ and
# new/, with BIN_DIR first on PATH. $EDITOR does what the examples tell the
# user to do with the text: it keeps one option, changed, under its
# [section] heading. Every block must succeed.
set -euo pipefail
readme=$1
bin=$(cd "$2" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qp-readme.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

programs=" kwqinst quipper kwansi kwinfo kwset kwsample \$EDITOR "
cat >"$scratch/editor" <<'EDIT'
#!/usr/bin/env bash
# Keeps the right margin, as 72, under the heading of its section.
set -euo pipefail
{ echo "[Options]"; grep '^ Right margin ' "$1" | sed 's/[0-9]*$/72/'; } >"$1.kept"
mv "$1.kept" "$1"
EDIT
chmod +x "$scratch/editor"

blocks=$scratch/blocks
mkdir "$blocks"
awk -v dir="$blocks" '
  /^```sh$/ { inside = 1; n++; file = sprintf("%s/%02d.sh", dir, n); next }
  /^```$/ { inside = 0; next }
  inside { print > file }
' "$readme"

ran=0
failed=0
for block in "$blocks"/*.sh; do
  [ -e "$block" ] || continue
  runnable=1
  while read -r first _; do
    [ -n "$first" ] || continue
    [[ "$programs" == *" $first "* ]] || runnable=0
  done <"$block"
  [ $runnable = 1 ] || continue
  work=$scratch/run-$(basename "$block" .sh)
  mkdir "$work"
  "$bin/kwsample" "$work/old" >/dev/null
  "$bin/kwsample" "$work/new" >/dev/null
  ran=$((ran + 1))
  if ! (cd "$work" && PATH="$bin:$PATH" EDITOR="$scratch/editor" \
        bash -euo pipefail "$block" >"$work/out" 2>&1); then
    echo "FAIL: this README example did not run as written:"
    sed 's/^/    /' "$block"
    echo "  it printed:"
    sed 's/^/    /' "$work/out"
    failed=1
  fi
done
[ $ran -gt 0 ] || { echo "FAIL: no example of the programs found in $readme"; exit 1; }
[ $failed = 0 ] || exit 1
echo "README examples: $ran run, passed"
