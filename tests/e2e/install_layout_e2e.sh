#!/usr/bin/env bash
# The installed layout: `cmake --install` puts the programs in bin/, the help
# file in share/quillpost/, the manual pages in share/man/man1/ and the README
# and licence in share/doc/quillpost/; the installed kwsample writes a reader
# directory, and the installed kwqinst finds its help from there, which has none.
source "$(dirname "$0")/lib.sh"
: "${QP_BUILD:?QP_BUILD must name the build directory}"

prefix="$E2E_SCRATCH/prefix"
# The user's own build/install_manifest.txt (the list that removes their
# install) is put back afterwards, or stays absent. It is read before and
# after inside the lock every install from the tree takes, so that another
# one (the package test's) cannot change it in between.
manifest_state() { md5sum <"$QP_BUILD/install_manifest.txt" 2>/dev/null || echo absent; }
exec 9>"$QP_BUILD/.install-manifest.lock"
flock 9
manifest_before=$(manifest_state)
QP_MANIFEST_LOCK_HELD=1 "$QP_SOURCE/tools/keep_install_manifest.sh" "$QP_BUILD" \
  cmake --install "$QP_BUILD" --prefix "$prefix" >/dev/null
[ "$(manifest_state)" = "$manifest_before" ] || e2e_fail "build/install_manifest.txt was not put back"
flock -u 9
exec 9>&-
for program in kwqinst quipper kwansi kwinfo kwset kwsample; do
  [ -x "$prefix/bin/$program" ] || e2e_fail "not installed: bin/$program"
  [ -f "$prefix/share/man/man1/$program.1.gz" ] || e2e_fail "not installed: $program.1.gz"
done
for file in quillpost/KWQINST.HLP doc/quillpost/README.md doc/quillpost/copyright; do
  [ -f "$prefix/share/$file" ] || e2e_fail "not installed: share/$file"
done

reader="$E2E_SCRATCH/reader"
"$prefix/bin/kwsample" "$reader" >/dev/null
e2e_help_and_quit "$reader" "$prefix/bin/kwqinst"
echo "install layout e2e: passed"
