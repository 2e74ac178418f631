#!/usr/bin/env bash
# Draws the built-in route into docs/built-in-route.png (the README's
# picture): builds the program, runs the one-shot compile in a scratch
# directory and renders the three files it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSC_TESTS=OFF > /dev/null
cmake --build build -j "$(nproc)" --target scenario-compiler
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/scenario-compiler "$work/"
"$work/scenario-compiler"
stem="$work/BRENTAVO RUDUZO - SELMO"
build/scenario-compiler render "${stem}_40517.dat" "${stem}_40517.sim" "${stem}_linea.dat" \
  --out docs/built-in-route.png
echo "wrote docs/built-in-route.png"
