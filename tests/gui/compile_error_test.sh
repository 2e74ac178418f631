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
write_error_1250_sources "$sources"
expect_message_box " Errore n. 1250" click "$program" compile --window \
  "$sources/VALLE_linea.txt" "$sources/VALLE_9-.txt"
expect_no_binary_files "$sources"
echo "compile error window test passed"
