#!/bin/sh
# Runs a Windows program of the build under wine, in the build's own wine
# prefix (made on first use), without wine's debug chatter:
#   wine_run.sh PREFIX program.exe [arguments...]
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -f "$prefix/system.reg" ]; then
  # Several tests may start at once; one of them makes the prefix.
  mkdir -p "$prefix"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  ) 9>"$prefix.lock"
fi
exec wine "$@"
