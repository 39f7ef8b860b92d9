#!/usr/bin/env bash
# The terminal backend in tmux: keys as tmux sends them reach the probe
# program as BIOS keys, CP437 glyphs and the monochrome display show, a
# too-small window gets the notice, and the terminal comes back as it was
# after a normal end, a ProgramExit and a crash.
source "$(dirname "$0")/lib.sh"

PROBE=${QP_BUILD:+$QP_BUILD/tests/term_probe}
[ -x "${PROBE:-}" ] || { echo "term_probe is not built"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Starts the probe under the given TERM (and environment), between two
# records of the terminal's settings.
probe_start() {
  local term=$1
  shift
  tmux -L "$E2E_SESSION" kill-server 2>/dev/null || true
  rm -f "$E2E_SCRATCH"/stty.* "$E2E_SCRATCH/probe.status" "$E2E_STATUS"
  TERM=$term e2e_start "$E2E_SCRATCH" bash -c '
    stty -g > stty.before
    echo BEFORE-RUN
    env "$@" "'"$PROBE"'"
    echo $? > probe.status
    stty -g > stty.after
    echo AFTER-RUN' probe "$@"
  e2e_wait_for "term probe:"
  count=0
}

# Sends one tmux key and waits for the probe to echo the BIOS key.
expect_key() {
  local key=$1 code=$2
  e2e_keys "$key"
  count=$((count + 1))
  e2e_wait_for "#$count key $code" 5
}

# Waits for the probe to end; checks its status and the restored terminal.
expect_end() {
  local status=$1 i
  for ((i = 0; i < 200; i++)); do
    [ -s "$E2E_SCRATCH/probe.status" ] && [ -s "$E2E_SCRATCH/stty.after" ] && break
    sleep 0.05
  done
  [ -s "$E2E_SCRATCH/probe.status" ] || e2e_fail "the probe did not end"
  [ "$(cat "$E2E_SCRATCH/probe.status")" = "$status" ] ||
    e2e_fail "exit status $(cat "$E2E_SCRATCH/probe.status"), wanted $status"
  cmp -s "$E2E_SCRATCH/stty.before" "$E2E_SCRATCH/stty.after" ||
    e2e_fail "terminal settings differ after the run"
  e2e_wait_for "AFTER-RUN"
  # Off the alternate screen: the lines from before the run are back.
  e2e_screen | grep -qF "BEFORE-RUN" || e2e_fail "the shell's screen did not come back"
}

KEYS=(
  Up 00:48 Down 00:50 Left 00:4B Right 00:4D Home 00:47 End 00:4F
  PPage 00:49 NPage 00:51 IC 00:52 DC 00:53
  F1 00:3B F5 00:3F F10 00:44 F11 00:85 F12 00:86
  S-F5 00:58 C-F1 00:5E M-F2 00:69 S-F12 00:88
  C-Left 00:73 C-Right 00:74 C-Up 00:8D C-Down 00:91
  C-Home 00:77 C-End 00:75 C-PPage 00:84 C-NPage 00:76
  M-Up 00:98 M-DC 00:A3
  M-x 00:2D M-X 00:2D M-1 00:78 M-0 00:81 M-BSpace 00:0E M-Enter 00:1C
  BTab 00:0F Tab 09:0F Enter 0D:1C BSpace 08:0E
  C-c 03:2E C-a 01:1E C-z 1A:2C C-s 13:1F a 61:1E Z 5A:2C
  Escape 1B:01
)

for term in tmux-256color xterm-256color; do
  probe_start "$term"
  e2e_screen | grep -qF "╔════╦════╗" || e2e_fail "$term: the double frame is not drawn"
  e2e_screen | grep -qF "║ Box ║ ►◄↑ ║" || e2e_fail "$term: CP437 glyphs are wrong"
  e2e_screen | grep -qF "│░▓│" || e2e_fail "$term: shades are wrong"
  e2e_screen | grep -qF "mode 3" || e2e_fail "$term: not the colour mode"
  for ((k = 0; k < ${#KEYS[@]}; k += 2)); do expect_key "${KEYS[k]}" "${KEYS[k + 1]}"; done

  # The Scroll Lock stand-in flips the state the probe polls and is no key.
  e2e_wait_for "scroll off"
  e2e_keys C-M-s
  e2e_wait_for "scroll on"
  e2e_keys C-M-s
  e2e_wait_for "scroll off"
  expect_key b 62:30

  e2e_keys q
  expect_end 0
done

# Too small: the notice, keys dropped meanwhile, the screen back when it fits.
probe_start tmux-256color
tmux -L "$E2E_SESSION" resize-window -t main -x 60 -y 20
e2e_wait_for "Terminal too small: need 80 x 24, have 60 x 20. Enlarge it,"
e2e_wait_for "or press Esc to leave"
e2e_keys a
sleep 0.2
tmux -L "$E2E_SESSION" resize-window -t main -x 80 -y 25
e2e_wait_for "╔════╦════╗"
expect_key b 62:30
# A larger terminal shows the screen at its top left.
tmux -L "$E2E_SESSION" resize-window -t main -x 100 -y 30
e2e_wait_for "#1 key 62:30"
e2e_screen | head -1 | grep -q "^ term probe:" || e2e_fail "the screen is not at the top left"
expect_key c 63:2E
# Standard error is held back while the screen is taken over, shown after it.
e2e_keys e
count=$((count + 1))
e2e_wait_for "#$count key 65:12"
e2e_screen | grep -qF "probe wrote this" && e2e_fail "standard error scribbled on the screen"
e2e_keys q
expect_end 0
e2e_wait_for "probe wrote this on stderr"

# A program end through ProgramExit, and a crash.
probe_start tmux-256color
e2e_keys x
expect_end 3
probe_start xterm-256color
e2e_keys z
expect_end 139

# NO_COLOR: the monochrome display, reverse video for 0x70.
probe_start tmux-256color NO_COLOR=1
e2e_wait_for "mode 7"
tmux -L "$E2E_SESSION" capture-pane -e -p -t main | head -1 | grep -qF $'\e[7m term probe:' ||
  e2e_fail "the title is not in reverse video"
expect_key Up 00:48
e2e_keys q
expect_end 0

# Outside a UTF-8 locale the frames come from the terminal's line-drawing set.
probe_start tmux-256color LC_ALL=C LANG=C
# Record what the program writes, and make it draw everything again.
tmux -L "$E2E_SESSION" pipe-pane -o -t main "cat > $(printf '%q' "$E2E_SCRATCH/raw.out")"
tmux -L "$E2E_SESSION" resize-window -t main -x 79 -y 25
e2e_wait_for "Terminal too small"
tmux -L "$E2E_SESSION" resize-window -t main -x 80 -y 25
e2e_wait_for "lqqqqwqqqqk"
sleep 0.2
# Shifted out (and not back in) when the frame's letters are written.
grep -aq $'\016[^\017]*lqqqqwqqqqk' "$E2E_SCRATCH/raw.out" ||
  e2e_fail "no line-drawing frame in the C locale"
# Mouse: a report sent while reporting is off is no key; once the probe asks
# for clicks, a press of the first button is one click at its cell.
X10_PRESS=$'\e[M %#'   # button 1 at column 5, row 3
X10_RELEASE=$'\e[M#%#'
e2e_type "$X10_PRESS"
e2e_type "$X10_RELEASE"
expect_key m 6D:32
e2e_type "$X10_PRESS"
e2e_type "$X10_RELEASE"
count=$((count + 1))
e2e_wait_for "#$count key 00:FE click 3,5"
expect_key a 61:1E
e2e_keys q
expect_end 0

echo "term keys e2e: passed"
