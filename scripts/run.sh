#!/usr/bin/env bash
# Sets up, builds and runs the one-shot compile. The files land beside the
# executable, in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSC_TESTS=OFF > /dev/null
cmake --build build -j "$(nproc)" --target scenario-compiler
status=0
build/scenario-compiler || status=$?
echo "exit status $status; files in $(pwd)/build:"
ls -l build/BRENTAVO* || true
exit "$status"
