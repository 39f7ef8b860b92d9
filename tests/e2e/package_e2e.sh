#!/usr/bin/env bash
# The Debian package that `./dev package` built with dpkg-buildpackage, which
# runs this test on it (QP_DEB names the .deb), unpacked with dpkg-deb -x
# and never installed: its control fields, its files (README and changelog
# compressed as dh does it, the machine-readable copyright), every program
# hardened and stripped of unneeded sections, lintian's pedantic report
# empty, and kwqinst run from the unpacked tree in tmux against a sample
# installation made by the packaged kwsample, finding its help file in the
# package's share/quillpost. Without QP_DEB there is nothing to check: a
# package left in build/ may be older than the sources.
: "${QP_BIN:=unused}"  # the programs checked here are the package's own
source "$(dirname "$0")/lib.sh"
: "${QP_SOURCE:?QP_SOURCE must name the source directory}"
[ -n "${QP_DEB:-}" ] || { echo "no QP_DEB: ./dev package runs this test on the package it builds"; exit 77; }
deb=$QP_DEB
[ -f "$deb" ] || e2e_fail "there is no $deb"
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed"; exit 77; }

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || e2e_fail "control field $1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package quillpost
expect_field Version 1.04-1
expect_field Section misc
expect_field Priority optional
expect_field Architecture amd64
case "$(field Maintainer)" in
  "Quillpost support programs authors <"*@*">") ;;
  *) e2e_fail "control field Maintainer is \"$(field Maintainer)\"" ;;
esac
# Depends comes from the libraries the programs link, with versions.
depends=$(field Depends | tr ',' '\n')
for library in libc6 libncursesw6 libstdc++6; do
  awk -v lib="$library" '$1 == lib && $2 == "(>="' <<<"$depends" | grep -q . ||
    e2e_fail "Depends lacks a versioned $library: $(field Depends)"
done
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "support programs of the Quillpost offline mail reader" ] ||
  e2e_fail "the short description is \"$(head -n 1 <<<"$description")\""
programs="kwqinst quipper kwansi kwinfo kwset kwsample"
for program in $programs; do
  grep -qw "$program" <<<"$description" || e2e_fail "the description does not name $program"
done

packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
expected="usr/bin/kwansi
usr/bin/kwinfo
usr/bin/kwqinst
usr/bin/kwsample
usr/bin/kwset
usr/bin/quipper
usr/share/doc/quillpost/README.md.gz
usr/share/doc/quillpost/changelog.Debian.gz
usr/share/doc/quillpost/copyright
usr/share/lintian/overrides/quillpost
usr/share/man/man1/kwansi.1.gz
usr/share/man/man1/kwinfo.1.gz
usr/share/man/man1/kwqinst.1.gz
usr/share/man/man1/kwsample.1.gz
usr/share/man/man1/kwset.1.gz
usr/share/man/man1/quipper.1.gz
usr/share/quillpost/KWQINST.HLP"
[ "$packaged" = "$expected" ] || {
  diff <(echo "$expected") <(echo "$packaged") || true
  e2e_fail "the package does not hold the expected files (< expected, > package)"
}

root=$E2E_SCRATCH/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/quillpost
for gz in "$doc"/*.gz "$root"/usr/share/man/man1/*.gz; do
  gzip -t "$gz" || e2e_fail "$gz is not gzipped"
done
cmp -s <(zcat "$doc/README.md.gz") "$QP_SOURCE/README.md" || e2e_fail "README.md.gz is not the README"
changelog=$(zcat "$doc/changelog.Debian.gz")
for program in $programs; do
  grep -qw "$program" <<<"$changelog" || e2e_fail "changelog.Debian does not name $program"
done
# The machine-readable copyright, with the licence's own text.
head -n 1 "$doc/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  e2e_fail "the copyright file is not in the machine-readable format"
grep -q "^License: Expat$" "$doc/copyright" || e2e_fail "the copyright file names no licence"
licence_text=$(sed -n '/^Permission/,$p' "$QP_SOURCE/LICENSE" | tr -s ' \n' ' ')
copyright_text=$(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ \.$//' | tr -s ' \n' ' ')
[ "$copyright_text" = " $licence_text" ] || [ "$copyright_text" = "$licence_text" ] ||
  e2e_fail "the copyright file does not carry the licence's text"

# Hardened and stripped: hardening-check says yes to each of its classic
# five checks for every program, and no program keeps a .comment section.
# Stack clash and control flow stay unchecked: Debian 12's hardening-check misses GCC's probes and its crt files lack CET.
hardened=("Position Independent Executable" "Stack protected" "Fortify Source functions"
  "Read-only relocations" "Immediate binding")
for program in $programs; do
  binary=$root/usr/bin/$program
  if readelf -S -W "$binary" | grep -qF " .comment "; then
    e2e_fail "$program keeps a .comment section"
  fi
  if command -v hardening-check >/dev/null; then
    report=$(hardening-check "$binary" 2>&1 || true)
    for check in "${hardened[@]}"; do
      grep -q "^ $check: yes" <<<"$report" && continue
      e2e_fail "hardening-check on $program: $report"
    done
  fi
done
command -v hardening-check >/dev/null ||
  echo "note: hardening-check is not installed (./dev package installs devscripts); not run"

if command -v lintian >/dev/null; then
  report=$(lintian -I --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [ -z "$report" ] || e2e_fail "lintian -I --pedantic reports: $report"
else
  echo "note: lintian is not installed (./dev package installs it); not run"
fi

# The unpacked tree runs: kwsample makes the reader, kwqinst finds its help.
reader=$E2E_SCRATCH/reader
"$root/usr/bin/kwsample" "$reader" >/dev/null
[ ! -e "$reader/KWQINST.HLP" ] || e2e_fail "the sample holds a help file of its own"
e2e_help_and_quit "$reader" "$root/usr/bin/kwqinst"

# ... and it was that help file: without it, kwqinst finds none. (A help file
# installed on this machine under the configured prefix would answer instead.)
if [ -e /usr/share/quillpost/KWQINST.HLP ]; then
  echo "note: /usr/share/quillpost/KWQINST.HLP exists, so the check without the packaged help is left out"
else
  rm "$root/usr/share/quillpost/KWQINST.HLP"
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -f "$E2E_STATUS"
  e2e_start "$reader" "$root/usr/bin/kwqinst"
  e2e_wait_for "Help file KWQINST.HLP not found"
  status=$(e2e_wait_exit)
  [ "$status" = 1 ] || e2e_fail "kwqinst without its help file ended with $status"
fi
echo "package e2e: passed"
