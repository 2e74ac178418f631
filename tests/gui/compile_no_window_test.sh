#!/usr/bin/env bash
# A compile under a live virtual display, without --window: no window and no
# modal box; a shown error goes to standard error and the program ends at
# once, so a script started from a desktop terminal never hangs.
#
# Usage: compile_no_window_test.sh SCENARIO_COMPILER
source "$(dirname "$0")/window_test.sh"

[[ $# -eq 1 ]] || { echo "usage: $0 SCENARIO_COMPILER" >&2; exit 2; }
have_display_tools || exit "$WT_SKIP"
program=$1
start_display
sources=$WT_WORK/sources
mkdir "$sources"
write_error_1250_sources "$sources"
status=0
timeout "$WT_TIMEOUT" "$program" compile -q "$sources/VALLE_linea.txt" "$sources/VALLE_9-.txt" \
  </dev/null 2>"$WT_WORK/err" || status=$?
[[ $status -eq 1 ]] || wt_fail "status $status (124: it waited for input)"
[[ $(tail -n1 "$WT_WORK/err") == " Errore n. 1250" ]] || wt_fail "stderr: $(cat "$WT_WORK/err")"
if xdotool search --onlyvisible --name '.' >/dev/null 2>&1; then
  wt_fail "a window is open"
fi
expect_no_binary_files "$sources"
echo "compile without a window test passed"
