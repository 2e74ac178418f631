#!/usr/bin/env bash
# The desktop window under a virtual display: the progress window "Form1" is
# painted before the work starts, a shown error waits in a modal box until it
# is dismissed, and the program then ends with status 1. Without a display the
# same program prints to stderr and waits for nothing.
#
# Usage: window_test.sh UI_PROBE
# Exits 77 (skipped) when the virtual display or its tools are missing.
#
# Other tests may source this file for its helpers and drive any command:
#   source tests/gui/window_test.sh
#   start_display
#   expect_message_box " Errore n. 1250" click  path/to/program args...
# (sourcing turns on errexit, nounset and pipefail; a failed check exits.)
set -euo pipefail

readonly WT_SKIP=77
readonly WT_TIMEOUT=20            # seconds to wait for a window or an exit
readonly WT_BOX_TITLE="scenario-compiler"
readonly WT_LABEL_CROP="177x53+64+64"   # the label's place in Form1
readonly WT_PLAIN_CROP="280x40+0+139"   # a strip of Form1 below the label
WT_WORK=""
WT_XVFB_PID=""
WT_PIDS=()
WT_STATUS=0
# Under the leak checker, the font library's cache is not ours to free.
WT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LSAN_OPTIONS="suppressions=$WT_DIR/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

wt_fail() {
  echo "FAIL: $*" >&2
  if [[ -n $WT_WORK ]]; then
    echo "screenshots and output kept in $WT_WORK" >&2
    touch "$WT_WORK/keep"
  fi
  exit 1
}

wt_cleanup() {
  local pid
  for pid in "${WT_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [[ -n $WT_XVFB_PID ]]; then kill "$WT_XVFB_PID" 2>/dev/null || true; fi
  if [[ -n $WT_WORK && ! -e $WT_WORK/keep ]]; then rm -rf "$WT_WORK"; fi
}

# True when every tool the test needs is installed.
have_display_tools() {
  local tool
  for tool in Xvfb xdotool import identify timeout; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; return 1; }
  done
}

# Starts Xvfb on a free display (black root, so an unpainted window shows no
# pattern) and exports DISPLAY.
start_display() {
  WT_WORK=$(mktemp -d)
  trap wt_cleanup EXIT
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$WT_WORK/display" \
    >"$WT_WORK/xvfb.log" 2>&1 &
  WT_XVFB_PID=$!
  local i
  for ((i = 0; i < WT_TIMEOUT * 10; i++)); do
    [[ -s $WT_WORK/display ]] && break
    sleep 0.1
  done
  [[ -s $WT_WORK/display ]] || wt_fail "Xvfb did not start: $(cat "$WT_WORK/xvfb.log")"
  DISPLAY=":$(head -n1 "$WT_WORK/display")"
  export DISPLAY
}

# Prints the id of the one visible window whose title is exactly $1.
wait_window() {
  local ids
  ids=$(timeout "$WT_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$") ||
    wt_fail "no window titled \"$1\""
  [[ $(wc -l <<<"$ids") -eq 1 ]] || wt_fail "more than one window titled \"$1\""
  echo "$ids"
}

# Number of distinct colours in a part ($2, WxH+X+Y) of window $1.
colours_in() {
  local shot="$WT_WORK/shot-$2.png"
  import -window "$1" -crop "$2" +repage "$shot"
  identify -format '%k' "$shot"
}

# Form1 has its size and shows a drawn label on a plain background.
check_progress_window() {
  local wid=$1 WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=')"
  [[ "${WIDTH}x${HEIGHT}" == 280x179 ]] || wt_fail "Form1 is ${WIDTH}x${HEIGHT}"
  local label plain
  label=$(colours_in "$wid" "$WT_LABEL_CROP")
  plain=$(colours_in "$wid" "$WT_PLAIN_CROP")
  # The plain strip proves that a region without text counts one colour.
  [[ $plain -eq 1 ]] || wt_fail "the area below the label has $plain colours"
  [[ $label -gt 2 ]] || wt_fail "the label area has $label colours: nothing drawn"
}

# Closes the box $1 with a click on OK ("click") or the Return key ("return").
dismiss_box() {
  local wid=$1 how=$2 WIDTH HEIGHT
  case $how in
    click)
      # OK is centred at the bottom, 20 pixels from the edge, 28 high.
      eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=')"
      xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - 34)) click 1
      ;;
    return)
      xdotool windowfocus --sync "$wid" key Return
      ;;
    *) wt_fail "unknown way to close the box: $how" ;;
  esac
}

# Waits for process $1, a child of this shell, to end; sets WT_STATUS.
wait_status() {
  local pid=$1 i
  for ((i = 0; i < WT_TIMEOUT * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && wt_fail "the program did not end after the box was closed"
  WT_STATUS=0
  wait "$pid" || WT_STATUS=$?
}

# With the box $2 of process $1 open: the program waits for it; once the box
# is closed ($3: click or return) the program ends with status 1 having
# printed the message $4 on stderr ($5).
finish_with_box() {
  local pid=$1 box=$2 how=$3 message=$4 err=$5
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || wt_fail "the program ended while its message box was open"
  dismiss_box "$box" "$how"
  wait_status "$pid"
  [[ $WT_STATUS -eq 1 ]] || wt_fail "exit status $WT_STATUS, expected 1: $(cat "$err")"
  grep -qxF -- "$message" "$err" || wt_fail "\"$message\" not on stderr: $(cat "$err")"
}

# Writes VALLE_linea.txt and VALLE_9-.txt into $1: a signal at 0 m puts its
# first aspect into cell 1, the header cell, so a compile ends with 1250.
write_error_1250_sources() {
  printf '[generale]\r\nlunghezza percorso, 10000\r\n' >"$1/VALLE_linea.txt"
  printf '[generale]\r\nsegnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0\r\n' >"$1/VALLE_9-.txt"
}

# No binary file of that scenario in $1.
expect_no_binary_files() {
  local f
  for f in VALLE_9.dat VALLE_9.sim VALLE_linea.dat; do
    [[ ! -e $1/$f ]] || wt_fail "$f was written"
  done
}

# Runs a command that shows the progress window and then the message $1 in a
# box; checks the window while the box is open, closes the box ($2: click or
# return) and expects status 1.
expect_message_box() {
  local message=$1 how=$2
  shift 2
  local out="$WT_WORK/run.out" err="$WT_WORK/run.err"
  "$@" >"$out" 2>"$err" </dev/null &
  local pid=$!
  WT_PIDS+=("$pid")
  local box form
  box=$(wait_window "$WT_BOX_TITLE")
  form=$(wait_window Form1)
  check_progress_window "$form"
  finish_with_box "$pid" "$box" "$how" "$message" "$err"
}

# The probe held right after show_progress, processing no events: the label
# must already be on screen, and no box yet.
check_painted_before_work() {
  local probe=$1 how=$2
  local out="$WT_WORK/hold.out" err="$WT_WORK/hold.err" go="$WT_WORK/go"
  mkfifo "$go"
  "$probe" --hold <"$go" >"$out" 2>"$err" &
  local pid=$!
  WT_PIDS+=("$pid")
  exec 4>"$go"
  local i
  for ((i = 0; i < WT_TIMEOUT * 10; i++)); do
    grep -qx "progress shown" "$out" && break
    kill -0 "$pid" 2>/dev/null || wt_fail "the probe ended early: $(cat "$err")"
    sleep 0.1
  done
  grep -qx "progress shown" "$out" || wt_fail "the progress window was not shown"
  local form box
  form=$(wait_window Form1)
  check_progress_window "$form"
  if xdotool search --onlyvisible --name "^$WT_BOX_TITLE\$" >/dev/null; then
    wt_fail "a message box before the error"
  fi
  echo >&4
  exec 4>&-
  box=$(wait_window "$WT_BOX_TITLE")
  finish_with_box "$pid" "$box" "$how" " Errore n. 1250" "$err"
}

# Without a display: the label and the message on stderr, nothing on stdout,
# and no wait for input even with stdin open and silent.
check_terminal_path() {
  local probe=$1
  local out="$WT_WORK/term.out" err="$WT_WORK/term.err" idle="$WT_WORK/idle"
  mkfifo "$idle"
  exec 5<>"$idle"
  local status=0
  env -u DISPLAY timeout "$WT_TIMEOUT" "$probe" <&5 >"$out" 2>"$err" || status=$?
  exec 5>&-
  [[ $status -eq 1 ]] || wt_fail "without a display: exit status $status, expected 1"
  [[ ! -s $out ]] || wt_fail "without a display: stdout not empty"
  [[ $(cat "$err") == $'Attendere\n Errore n. 1250' ]] ||
    wt_fail "without a display, stderr was: $(cat "$err")"
}

main() {
  [[ $# -eq 1 ]] || { echo "usage: $0 UI_PROBE" >&2; exit 2; }
  have_display_tools || exit "$WT_SKIP"
  local probe=$1
  start_display
  check_painted_before_work "$probe" return
  expect_message_box " Errore n. 1250" click "$probe"
  check_terminal_path "$probe"
  echo "window test passed"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then main "$@"; fi
