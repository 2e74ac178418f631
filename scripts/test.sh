#!/usr/bin/env bash
# Sets up, checks that the built-in tables match their generator and that the
# tree is formatted, then builds and runs every test: a release build with
# warnings as errors, clang-tidy over src/, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_content.sh
# The tree is formatted as .clang-format says.
bash scripts/format.sh --check
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSC_WERROR=ON -DSC_TESTS=ON > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Lint: clang-tidy with the checked-in set, failing on any finding.
bash scripts/lint.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSC_SANITIZE=ON -DSC_WERROR=ON -DSC_TESTS=ON > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [[ -x scripts/fuzz.sh ]]; then bash scripts/fuzz.sh; fi
echo "all tests passed"
