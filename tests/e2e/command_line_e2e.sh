#!/usr/bin/env bash
# --help, --version and wrong usage of the programs, run as a user runs them:
# in a sample installation, which must come out of every run unchanged.
set -euo pipefail
: "${QP_BIN:?QP_BIN must name the directory of the built programs}"
QP_BIN=$(cd "$QP_BIN" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/qp-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
reader=$scratch/reader
"$QP_BIN/kwsample" "$reader" >/dev/null

# Names, sizes, modes, stamps and contents of everything in the installation.
snapshot() {
  (cd "$reader" && find . -printf '%p %s %m %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}
before=$(snapshot)

version_of() { echo "$1 (Quillpost support programs) 1.04"; }

# program | arguments | status | stream the text goes to | its first line
cases=$(
  cat <<TABLE
kwqinst|--version|0|out|$(version_of kwqinst)
kwqinst|--help|0|out|Usage: kwqinst [--]
kwqinst|anything --version|0|out|$(version_of kwqinst)
kwqinst|--help --version|0|out|Usage: kwqinst [--]
kwqinst|--bogus|2|err|kwqinst: unknown option --bogus
kwqinst|-- --bogus|2|err|kwqinst: takes no file name: --bogus
kwqinst|KW.EXE|2|err|kwqinst: takes no file name: KW.EXE
quipper|--version|0|out|$(version_of quipper)
quipper|/X --version|0|out|$(version_of quipper)
quipper|KWTAG.TXT KW.TAG --version|0|out|$(version_of quipper)
quipper|--help|0|out|QUIPPER   utility for Quillpost Tag files.
quipper|/?|0|out|QUIPPER   utility for Quillpost Tag files.
quipper|-q|0|out|QUIPPER   utility for Quillpost Tag files.
kwinfo|--version|0|out|$(version_of kwinfo)
kwinfo|KW.EXE --version|0|out|$(version_of kwinfo)
kwinfo|--help|0|out|Usage: kwinfo [--codepage 437] [--] [KW.EXE]
kwinfo|--bogus|2|err|kwinfo: unknown option --bogus
kwinfo|-- KW.EXE extra|2|err|kwinfo: more than one file named
kwsample|--version|0|out|$(version_of kwsample)
kwsample|--version new|0|out|$(version_of kwsample)
kwsample|--force new --help|0|out|usage: kwsample [--unconfigured] [--no-config] [--force] [--] DIR
kwsample|--bogus new|2|err|kwsample: unknown option --bogus
kwsample|--force|2|err|kwsample: no DIR named
kwansi|--version|0|out|$(version_of kwansi)
kwansi|--help|0|out|Usage: kwansi [FILE]
kwset|--version|0|out|$(version_of kwset)
kwset|--version KW.EXE|0|out|$(version_of kwset)
kwset|--help|0|out|Usage: kwset [--dry-run] [--] SETTINGS KW.EXE
kwset|--bogus KWTAG.TXT KW.EXE|2|err|kwset: unknown option --bogus
kwset|KWTAG.TXT|2|err|kwset: a settings file and KW.EXE are needed
TABLE
)

failed=0
while IFS='|' read -r program args status stream first; do
  read -ra argv <<<"$args"
  got_status=0
  # No terminal at all: the answers must not need one.
  (cd "$reader" && TERM=dumb "$QP_BIN/$program" "${argv[@]}" </dev/null >"$scratch/out" 2>"$scratch/err") ||
    got_status=$?
  other=err
  [ "$stream" = out ] || other=out
  problem=""
  if [ "$got_status" != "$status" ]; then
    problem="status $got_status, not $status"
  elif [ "$(head -n 1 "$scratch/$stream")" != "$first" ]; then
    problem="first line on std$stream is \"$(head -n 1 "$scratch/$stream")\""
  elif [ -s "$scratch/$other" ]; then
    problem="std$other holds \"$(head -n 1 "$scratch/$other")\""
  elif [ "$stream" = err ] && ! grep -q '^usage: ' "$scratch/err"; then
    problem="the usage does not follow the complaint"
  elif [ "$(snapshot)" != "$before" ]; then
    problem="the installation changed"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $program $args: $problem"
    failed=1
  fi
done <<<"$cases"

[ $failed = 0 ] || exit 1
echo "command line e2e: passed"
