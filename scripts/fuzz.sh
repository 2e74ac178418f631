#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed
# corpus. FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSC_FUZZ=ON -DSC_SANITIZE=ON -DSC_TESTS=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)"

for target in build-fuzz/*_fuzz; do
  name=$(basename "$target")
  work=$(mktemp -d)
  corpora=("$work")
  if [[ -d tests/fuzz/corpus/$name ]]; then corpora+=("tests/fuzz/corpus/$name"); fi
  echo "fuzzing $name for ${seconds}s"
  # New inputs go to the scratch corpus only; the committed seeds stay as they are.
  mkdir -p build-fuzz/artifacts
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/ "${corpora[@]}" 2>&1 | tail -n 8
  rm -rf "$work"
done
