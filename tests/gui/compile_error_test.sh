#!/usr/bin/env bash
# A compile asked for its window (--window) that ends with error 1250 under a
# virtual display: the progress window, then the modal box with
# " Errore n. 1250"; a click on OK ends the program with status 1 and no
# binary file written.
#
# Usage: compile_error_test.sh SCENARIO_COMPILER
source "$(dirname "$0")/window_test.sh"

[[ $# -eq 1 ]] || { echo "usage: $0 SCENARIO_COMPILER" >&2; exit 2; }
have_display_tools || exit "$WT_SKIP"
program=$1
start_display
sources=$WT_WORK/sources
mkdir "$sources"
# A signal at 0 m puts its first aspect into cell 1, the header cell.
printf '[generale]\r\nlunghezza percorso, 10000\r\n' >"$sources/VALLE_linea.txt"
printf '[generale]\r\nsegnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0\r\n' >"$sources/VALLE_9-.txt"
expect_message_box " Errore n. 1250" click "$program" compile --window \
  "$sources/VALLE_linea.txt" "$sources/VALLE_9-.txt"
for f in VALLE_9.dat VALLE_9.sim VALLE_linea.dat; do
  [[ ! -e $sources/$f ]] || wt_fail "$f was written"
done
echo "compile error window test passed"
