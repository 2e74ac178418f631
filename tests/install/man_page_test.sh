#!/usr/bin/env bash
# The manual page renders with man, every formatter warning enabled (groff's
# "w"), without a single warning; its sections are all there.
#
# Usage: man_page_test.sh PAGE (roff source, or compressed with gzip)
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 PAGE" >&2; exit 2; }
page=$1
command -v man > /dev/null || { echo "FAIL: man is not installed (man-db)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" > "$work/text" 2> "$work/warnings" ||
  status=$?
if [[ $status -ne 0 || -s $work/warnings ]]; then
  echo "FAIL: man -l exited with $status and warned:" >&2
  cat "$work/warnings" >&2
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS "EXIT STATUS" FILES EXAMPLES; do
  grep -qx "$section" "$work/text" || { echo "FAIL: no section $section" >&2; exit 1; }
done
grep -q '^SCENARIO-COMPILER(1) ' "$work/text" || { echo "FAIL: no header line" >&2; exit 1; }
echo "manual page renders without warnings"
