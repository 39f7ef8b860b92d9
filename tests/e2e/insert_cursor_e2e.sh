#!/usr/bin/env bash
# kwqinst's text entry shows its cursor on every terminal: in the first field
# of Options and in the colour editor's set name entry (Tab), the cursor is
# visible where the text goes, and hidden again in the menu. Terminals whose
# "very visible" cursor only makes a shown cursor taller (tmux, screen) are
# the ones that matter; xterm is the control.
source "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8

pane() { tmux -L "$E2E_SESSION" display -p -t main "$1"; }

# Waits until the pane's cursor is shown (1) or hidden (0), and when shown,
# stands at the 0-based column and row given.
expect_cursor() {
  local flag=$1 where=${2:-} i
  for ((i = 0; i < 100; i++)); do
    if [ "$(pane '#{cursor_flag}')" = "$flag" ] &&
      { [ -z "$where" ] || [ "$(pane '#{cursor_x},#{cursor_y}')" = "$where" ]; }; then
      return 0
    fi
    sleep 0.02
  done
  e2e_fail "$TERM: cursor_flag $(pane '#{cursor_flag}') at $(pane '#{cursor_x},#{cursor_y}'), wanted $flag${where:+ at $where}"
}

for term in tmux-256color screen-256color xterm-256color; do
  export TERM=$term
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  reader="$E2E_SCRATCH/reader-$term"
  "$QP_BIN/kwsample" --no-config "$reader" >/dev/null
  e2e_start "$reader" "$QP_BIN/kwqinst"
  e2e_wait_for "Quillpost Installation Program 1.04"
  expect_cursor 0

  # Options opens on the support path, in insert mode.
  e2e_type "o"
  e2e_wait_for "Enter Drive:Path to support files"
  expect_cursor 1 36,6
  # Overwrite mode has the normal cursor, and back to insert.
  e2e_keys IC
  expect_cursor 1 36,6
  e2e_keys IC
  expect_cursor 1 36,6
  e2e_keys Escape
  e2e_wait_for "Edit configuration options"
  expect_cursor 0
  sleep 0.1 # Esc and the next key at once would be one Alt key

  # The colour editor's set name entry: row 21, column 26.
  e2e_type "c"
  e2e_wait_for "Current color set name"
  expect_cursor 0
  e2e_keys Tab
  expect_cursor 1 25,20
  e2e_type "AB"
  expect_cursor 1 27,20
  e2e_keys Escape
  expect_cursor 0
done
echo "insert cursor e2e: passed"
