#!/usr/bin/env bash
# Sets up, builds in Release with the benchmarks, and takes every performance
# figure in one run: the Google benchmarks of the compile (in memory, beside
# the plain write of its output bytes), the slope over route length, the peak
# memory of a 1,000 km compile, and the hyperfine comparison of the whole
# built-in run against the floor program that only writes the same bytes.
# Everything is printed and kept in build-bench/bench-results.txt.
# BENCH_REPETITIONS (default 5) and BENCH_RUNS (default 200) set the sample sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build-bench
work=$build/bench-work
repetitions=${BENCH_REPETITIONS:-5}
runs=${BENCH_RUNS:-200}
route="BRENTAVO RUDUZO - SELMO"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSC_BENCH=ON -DSC_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target scenario-compiler compile_bench floor_writer \
  generate_route
rm -rf "$work"
mkdir -p "$work"
# Timing the same files rewritten hundreds of times on a disk file system
# times the disk's writeback more than the program, so the figures are taken
# in memory-backed /dev/shm, where only the program's and the floor's own work
# counts; the whole run is also timed in place, beside the executable.
memory=$(mktemp -d /dev/shm/sc-bench-XXXXXX 2> /dev/null || mktemp -d "$PWD/$work/mem-XXXXXX")
trap 'rm -rf "$memory"' EXIT

machine() {
  echo "== machine"
  echo "cores: $(nproc); CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo "memory: $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo);" \
    "kernel: $(uname -r); compiler: $(c++ --version | head -n 1)"
  echo "file systems: $memory on $(df -T "$memory" | awk 'NR == 2 {print $2}')," \
    "$build on $(df -T "$build" | awk 'NR == 2 {print $2}')"
  echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
}

google_benchmarks() {
  echo
  echo "== Google benchmarks ($repetitions repetitions, medians)"
  SC_BENCH_DIR=$memory/google "$build/tests/bench/compile_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_color=false
}

# The reference bytes: the built-in sources and documents, compiled as an
# author's compile would; they must equal what the one-shot run of `program`
# leaves beside itself.
reference_files() {
  local program=$1 reference=$2
  mkdir -p "$reference"
  "$program" export "$reference" &&
    "$program" compile "$reference/${route}_linea.txt" "$reference/${route}_40517-.txt" \
      2> /dev/null &&
    "$program" 2> /dev/null || return 1
  local f
  for f in "$reference"/*; do
    case $(basename "$f") in *_linea.txt | *-.txt) continue ;; esac
    cmp -s "$f" "$(dirname "$program")/$(basename "$f")" || return 1
  done
}

# whole_run LABEL PROGRAM DIR: the one-shot run of PROGRAM against the floor
# writing the same bytes into DIR/floor-out.
whole_run() {
  local label=$1 program=$2 dir=$3
  echo
  echo "== whole built-in run against the floor, $label (hyperfine, $runs runs each)"
  if ! reference_files "$program" "$dir/reference"; then
    echo "the built-in run did not complete, or left other bytes than the reference"
    return 1
  fi
  echo "the floor writes the bytes the one-shot run leaves (checked with cmp)"
  mkdir -p "$dir/floor-out"
  hyperfine -N --warmup 20 --runs "$runs" --export-csv "$dir/hyperfine.csv" "$program" \
    "$build/tests/bench/floor_writer $dir/reference $dir/floor-out"
  awk -F, -v label="$label" 'NR == 2 {run = $2; runmed = $4} NR == 3 {floor = $2; floormed = $4}
    END {printf "whole built-in run, %s: %.2f ms (median %.2f), floor %.2f ms (median %.2f):" \
           " ratio of means %.2f, of medians %.2f (target < 1.5: %s)\n", label,
           run * 1e3, runmed * 1e3, floor * 1e3, floormed * 1e3, run / floor,
           runmed / floormed, run / floor < 1.5 ? "met" : "MISSED"}' "$dir/hyperfine.csv"
}

measure() {
  local status=0
  machine
  google_benchmarks || status=1
  mkdir -p "$memory/run"
  cp "$build/scenario-compiler" "$memory/run/"
  whole_run "in memory ($memory)" "$memory/run/scenario-compiler" "$memory" || status=1
  whole_run "in place ($build)" "$build/scenario-compiler" "$work" || status=1
  echo
  echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
  return "$status"
}

measure 2>&1 | tee "$build/bench-results.txt"
exit "${PIPESTATUS[0]}"
