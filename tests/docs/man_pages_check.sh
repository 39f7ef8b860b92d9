#!/usr/bin/env bash
# man_pages_check.sh BUILT_DIR SOURCE_DIR
# Every page built from SOURCE_DIR/*.scd into BUILT_DIR must pass
# `groff -man -ww -z` without a word of output and hold the usual sections;
# every installed program must have its page, whose NAME line apropos finds
# under "quillpost".
set -euo pipefail
built=$1
sources=$2
command -v groff >/dev/null || { echo "groff is not installed (./dev test installs it)"; exit 77; }

sections=(NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO")
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

for program in kwqinst quipper kwansi kwinfo kwset kwsample; do
  [ -f "$sources/$program.1.scd" ] || fail "no manual page for $program"
done
for source in "$sources"/*.scd; do
  page=$(basename "$source" .scd)
  roff=$built/$page
  if [ ! -f "$roff" ]; then
    fail "$page was not built"
    continue
  fi
  warnings=$(groff -man -ww -z "$roff" 2>&1) || fail "$page: groff failed"
  [ -z "$warnings" ] || fail "$page: groff says: $warnings"
  # What apropos and whatis show: the program's name, and the set it belongs
  # to, so that "apropos quillpost" lists every program.
  name_line=$(sed -n '/^\.SH NAME$/,/^\.SH SYNOPSIS$/p' "$roff" | grep -v '^\.' | tr '\n' ' ')
  case "$name_line" in
    "${page%.*} - "*Quillpost*) ;;
    *) fail "$page: the NAME line does not name the program and Quillpost: $name_line" ;;
  esac
  wanted=("${sections[@]}")
  [ "$page" != kwqinst.1 ] || wanted+=(KEYS)
  for section in "${wanted[@]}"; do
    grep -qx "\.SH $section" "$roff" || fail "$page has no $section section"
  done
done
[ $failed = 0 ] || exit 1
echo "manual pages: passed"
