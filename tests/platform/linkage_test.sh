#!/usr/bin/env bash
# How the program and its modules are linked: with STATIC_RUNTIME 1 the
# executable needs no shared C++ run-time (libstdc++, libgcc_s), and every
# module exports exactly its entry point, nothing of its own C++ run-time.
#
# Usage: linkage_test.sh EXECUTABLE STATIC_RUNTIME [MODULE ENTRY]...
set -euo pipefail

exe=$1 static_runtime=$2
shift 2
status=0

needed=$(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [[ $static_runtime == 1 ]] && grep -E '^(libstdc\+\+|libgcc_s)' <<< "$needed"; then
  echo "FAIL: $exe needs the shared C++ run-time" >&2
  status=1
fi

while (($# >= 2)); do
  module=$1 entry=$2
  shift 2
  # Defined dynamic symbols, less the linker's own markers.
  exported=$(nm -D --defined-only "$module" | awk '$2 != "A" {print $3}')
  if [[ $exported != "$entry" ]]; then
    echo "FAIL: $module exports other symbols than $entry:" >&2
    echo "$exported" >&2
    status=1
  fi
done
exit "$status"
