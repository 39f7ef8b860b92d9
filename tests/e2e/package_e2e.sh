#!/usr/bin/env bash
# The Debian package, made by cpack from the build tree into a scratch folder
# and unpacked there with dpkg-deb -x (never installed on this machine): its
# control fields, its files (the same set `cmake --install` installs, and the
# Debian changelog), and kwqinst run from the unpacked tree in tmux against a
# sample installation made by the packaged kwsample, finding its help file in
# the package's share/quillpost. lintian, where installed, must report no error.
source "$(dirname "$0")/lib.sh"
: "${QP_BUILD:?QP_BUILD must name the build directory}"
: "${QP_SOURCE:?QP_SOURCE must name the source directory}"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool is not installed (./dev test installs it)"; exit 77; }
done
keep_manifest=$QP_SOURCE/tools/keep_install_manifest.sh

deb_name=quillpost_1.04-1_amd64.deb
"$keep_manifest" "$QP_BUILD" cpack --config "$QP_BUILD/CPackConfig.cmake" -B "$E2E_SCRATCH/pkg" \
  >"$E2E_SCRATCH/cpack.log" 2>&1 || { cat "$E2E_SCRATCH/cpack.log"; e2e_fail "cpack failed"; }
deb=$E2E_SCRATCH/pkg/$deb_name
[ -f "$deb" ] || e2e_fail "cpack made no $deb_name: $(ls "$E2E_SCRATCH/pkg")"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || e2e_fail "control field $1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package quillpost
expect_field Version 1.04-1
expect_field Section misc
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
[ "$(wc -l <<<"$description")" -ge 4 ] || e2e_fail "the long description is missing"

# The files: those of `cmake --install` under /usr, plus the Debian changelog.
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
prefix=$E2E_SCRATCH/prefix
"$keep_manifest" "$QP_BUILD" cmake --install "$QP_BUILD" --prefix "$prefix" >/dev/null
installed=$( (cd "$prefix" && find . -type f | sed 's|^\./|usr/|'; echo usr/share/doc/quillpost/changelog.Debian.gz) | sort)
[ "$packaged" = "$installed" ] || {
  diff <(echo "$installed") <(echo "$packaged") || true
  e2e_fail "the package and cmake --install hold different files (< install, > package)"
}
expected="usr/bin/kwansi
usr/bin/kwinfo
usr/bin/kwqinst
usr/bin/kwsample
usr/bin/kwset
usr/bin/quipper
usr/share/doc/quillpost/README.md
usr/share/doc/quillpost/changelog.Debian.gz
usr/share/doc/quillpost/copyright
usr/share/man/man1/kwansi.1.gz
usr/share/man/man1/kwinfo.1.gz
usr/share/man/man1/kwqinst.1.gz
usr/share/man/man1/kwsample.1.gz
usr/share/man/man1/quipper.1.gz
usr/share/quillpost/KWQINST.HLP"
[ "$packaged" = "$expected" ] || {
  diff <(echo "$expected") <(echo "$packaged") || true
  e2e_fail "the package does not hold the expected files (< expected, > package)"
}

root=$E2E_SCRATCH/root
dpkg-deb -x "$deb" "$root"
cmp -s "$root/usr/share/doc/quillpost/copyright" "$QP_SOURCE/LICENSE" ||
  e2e_fail "usr/share/doc/quillpost/copyright is not the licence"
for page in "$root"/usr/share/man/man1/*.gz; do
  gzip -t "$page" || e2e_fail "$page is not gzipped"
done

# The unpacked tree runs: kwsample makes the reader, kwqinst finds its help.
reader=$E2E_SCRATCH/reader
"$root/usr/bin/kwsample" "$reader" >/dev/null
[ ! -e "$reader/KWQINST.HLP" ] || e2e_fail "the sample holds a help file of its own"
e2e_help_and_quit "$reader" "$root/usr/bin/kwqinst"

# ... and it was that help file: without it, kwqinst finds none. (A help file
# installed on this machine under the configured prefix would answer instead.)
configured=$(strings "$root/usr/bin/kwqinst" | grep -m 1 '/share/quillpost$' || true)
if [ -n "$configured" ] && [ -e "$configured/KWQINST.HLP" ]; then
  echo "note: $configured/KWQINST.HLP exists, so the check without the packaged help is left out"
else
  rm "$root/usr/share/quillpost/KWQINST.HLP"
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -f "$E2E_STATUS"
  e2e_start "$reader" "$root/usr/bin/kwqinst"
  e2e_wait_for "Help file KWQINST.HLP not found"
  status=$(e2e_wait_exit)
  [ "$status" = 1 ] || e2e_fail "kwqinst without its help file ended with $status"
fi

if command -v lintian >/dev/null; then
  report=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [ -z "$report" ] || echo "$report"
  if grep -q '^E: ' <<<"$report"; then e2e_fail "lintian reports errors"; fi
else
  echo "note: lintian is not installed (./dev package installs it); not run"
fi
echo "package e2e: passed"
