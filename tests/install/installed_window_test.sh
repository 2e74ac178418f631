#!/usr/bin/env bash
# The installed program, started through a symbolic link under a virtual
# display, finds its window module in the installed layout: its no-argument
# run cannot write its first file beside the program (a directory stands at
# that name), so Form1 and then the message box appear, the message saying
# where `run --out DIR` would write instead; OK ends it with status 1.
#
# Usage: installed_window_test.sh BUILD_DIR (CMAKE: the cmake to install with)
# Exits 77 (skipped) when the virtual display or its tools are missing.
source "$(dirname "$0")/../gui/window_test.sh"

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
have_display_tools || exit "$WT_SKIP"
build=$1
start_display
prefix=$(realpath "$WT_WORK")/prefix
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" > /dev/null
[[ -f $prefix/lib/scenario-compiler/scenario-compiler-window.so ]] ||
  wt_fail "the window module is not installed"
ln -s "$prefix/bin/scenario-compiler" "$WT_WORK/sc"
first="$prefix/bin/BRENTAVO RUDUZO - SELMO_linea.txt"
mkdir "$first"
expect_message_box "cannot write \"$first\": Is a directory;"\
" \"scenario-compiler run --out DIR\" writes the files into DIR instead" click "$WT_WORK/sc"
echo "installed window test passed"
