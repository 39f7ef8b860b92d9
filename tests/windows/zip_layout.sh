#!/usr/bin/env bash
# The zip as a Windows user unpacks it, made by cpack as ./dev windows makes
# it: one folder quillpost-<version>/ with the six programs, their help file,
# README.TXT, LICENSE.TXT and doc/ (the manual and the help file format),
# nothing else and nothing twice; README.TXT, in CR LF lines, gives each
# program a line of its own that says what it does.
set -euo pipefail
: "${QP_WIN_BUILD:?}" "${QP_VERSION:?}" "${QP_CPACK:?}" "${QP_CMAKE:?}"
work=$(mktemp -d "${TMPDIR:-/tmp}/qp-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

(cd "$QP_WIN_BUILD" && "$QP_CPACK" -G ZIP -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack made no zip"; }
zip="$work/out/quillpost-$QP_VERSION-win64.zip"
[ -f "$zip" ] || fail "no $(basename "$zip"): $(ls "$work/out")"

top="quillpost-$QP_VERSION"
programs=(kwqinst quipper kwansi kwinfo kwset kwsample)
{
  for p in "${programs[@]}"; do echo "$top/$p.exe"; done
  printf '%s\n' "$top/KWQINST.HLP" "$top/README.TXT" "$top/LICENSE.TXT" \
    "$top/doc/README.md" "$top/doc/help-format.md"
} | sort >"$work/want"
# The names of the files; folders are only the ones the files lie in.
(cd "$work" && "$QP_CMAKE" -E tar tf "$zip") | grep -v '/$' | sort >"$work/got"
diff -u "$work/want" "$work/got" >"$work/diff" || { cat "$work/diff"; fail "the zip holds other names"; }

mkdir "$work/unpacked"
(cd "$work/unpacked" && "$QP_CMAKE" -E tar xf "$zip")
readme="$work/unpacked/$top/README.TXT"
for p in "${programs[@]}"; do
  grep -qE "^  $p\.exe +[a-z]" "$readme" || fail "README.TXT has no line for $p.exe"
done
# Notepad before Windows 10 shows a file without CR as one line.
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.TXT has lines without CR LF"
echo "zip layout: $top/ with ${#programs[@]} programs, README.TXT naming each"
