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
printf '[generale]\r\nlunghezza percorso, 10000\r\n' >"$sources/VALLE_linea.txt"
printf '[generale]\r\nsegnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0\r\n' >"$sources/VALLE_9-.txt"
status=0
timeout "$WT_TIMEOUT" "$program" compile -q "$sources/VALLE_linea.txt" "$sources/VALLE_9-.txt" \
  </dev/null 2>"$WT_WORK/err" || status=$?
[[ $status -eq 1 ]] || wt_fail "status $status (124: it waited for input)"
[[ $(tail -n1 "$WT_WORK/err") == " Errore n. 1250" ]] || wt_fail "stderr: $(cat "$WT_WORK/err")"
if xdotool search --onlyvisible --name '.' >/dev/null 2>&1; then
  wt_fail "a window is open"
fi
for f in VALLE_9.dat VALLE_9.sim VALLE_linea.dat; do
  [[ ! -e $sources/$f ]] || wt_fail "$f was written"
done
echo "compile without a window test passed"
