#!/usr/bin/env bash
# batch_symbols_check.sh NM KWQINST PROGRAM...
# The batch programs hold no screen: no symbol of the PC screen, the window
# toolkit, a terminal backend, kwqinst's screens or the keyboard installer's
# screen layer. And kwset, which only reads and writes files, stays smaller
# than kwqinst, which holds every screen.
set -euo pipefail
nm=$1 kwqinst=$2
shift 2
screen_names='(^| )(pc|toolkit|term|headless|wincon|webcon)::|keyboard::(ScreenLayer|Target|FatalExit)|installer::(EditOptions|ExternalEditorSetup|ShowStatusLine|StatusConfirm|StatusNotice|InstallerPalette|ColourEditor|MainMenu|InstallEntryScreenHooks)'
failed=0
for program in "$@"; do
  found=$("$nm" -C "$program" | grep -E "$screen_names" || true)
  if [ -n "$found" ]; then
    echo "$(basename "$program") holds screen symbols:"
    echo "$found" | head -n 20
    failed=1
  fi
done
stripped_size() {
  local copy
  copy=$(mktemp)
  strip -o "$copy" "$1"
  stat -c %s "$copy"
  rm -f "$copy"
}
kwqinst_size=$(stripped_size "$kwqinst")
for program in "$@"; do
  size=$(stripped_size "$program")
  echo "$(basename "$program"): $size bytes stripped (kwqinst $kwqinst_size)"
  if [ "$(basename "$program")" = kwset ] && [ "$size" -ge "$kwqinst_size" ]; then
    echo "kwset is not smaller than kwqinst"
    failed=1
  fi
done
exit $failed
