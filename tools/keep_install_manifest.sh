#!/usr/bin/env bash
# tools/keep_install_manifest.sh BUILD_DIR COMMAND...
# Runs COMMAND, an install from the build tree into some other place (cpack,
# or cmake --install into a scratch folder), and then puts
# BUILD_DIR/install_manifest.txt back as it was. That file is the record of
# the user's own `cmake --install`, the list that removes it again, and every
# install from the tree writes it anew. One such run at a time per tree, so
# that runs side by side (the test suite's) put back the user's list and not
# each other's. A caller that reads the list itself around the run takes the
# lock first (flock on BUILD_DIR/.install-manifest.lock, as file 9) and says so
# with QP_MANIFEST_LOCK_HELD=1.
set -euo pipefail
build=$1
shift
manifest=$build/install_manifest.txt
if [ "${QP_MANIFEST_LOCK_HELD:-}" != 1 ]; then
  exec 9>"$build/.install-manifest.lock"
  flock 9
fi
saved=$(mktemp "$build/.install-manifest.XXXXXX")
had=0
if [ -e "$manifest" ]; then
  cp -p "$manifest" "$saved"
  had=1
fi
status=0
"$@" || status=$?
if [ $had = 1 ]; then mv -f "$saved" "$manifest"; else rm -f "$manifest" "$saved"; fi
exit $status
