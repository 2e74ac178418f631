#!/usr/bin/env bash
# Sets up, builds in Release with the benchmarks, and takes every performance
# figure in one run: the Google benchmarks of the compile (in memory, beside
# the plain write of its output bytes), the slope over route length, the peak
# memory of a 1,000 km compile, and the hyperfine comparison of the whole
# built-in run against the floor program that only writes the same bytes.
# Everything is printed and kept in build-bench/bench-results.txt.
# BENCH_REPETITIONS (default 5) and BENCH_RUNS (default 300, in 5 rounds) set the
# sample sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build-bench
work=$build/bench-work
repetitions=${BENCH_REPETITIONS:-5}
runs=${BENCH_RUNS:-300}
rounds=5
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
  local flags=(--benchmark_repetitions="$repetitions")
  # With one repetition there are no aggregates to show.
  if ((repetitions > 1)); then flags+=(--benchmark_report_aggregates_only=true); fi
  SC_BENCH_DIR=$memory/google "$build/tests/bench/compile_bench" "${flags[@]}"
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
# writing the same bytes into DIR/floor-out. The runs are split into rounds
# that alternate which command goes first, so that a change of load on a
# shared machine weighs on both; the ratio is the median of the rounds'.
whole_run() {
  local label=$1 program=$2 dir=$3
  local floor="$build/tests/bench/floor_writer $dir/reference $dir/floor-out"
  echo
  echo "== whole built-in run against the floor, $label" \
    "(hyperfine, $rounds rounds of $((runs / rounds)) runs each)"
  if ! reference_files "$program" "$dir/reference"; then
    echo "the built-in run did not complete, or left other bytes than the reference"
    return 1
  fi
  echo "the floor writes the bytes the one-shot run leaves (checked with cmp)"
  mkdir -p "$dir/floor-out"
  local round order
  for ((round = 1; round <= rounds; round++)); do
    order=("$program" "$floor")
    ((round % 2 == 0)) && order=("$floor" "$program")
    hyperfine -N --style basic --warmup 10 --runs $((runs / rounds)) \
      --export-csv "$dir/round$round.csv" "${order[@]}" | grep -E 'Benchmark|Time|Range'
  done
  # Row 2 or 3 of each round's CSV is the program, the other the floor.
  awk -F, -v program="$program" -v label="$label" '
    FNR == 1 {next}
    $1 == program {run[FILENAME] = $2; next}
    {floor[FILENAME] = $2}
    END {
      n = 0
      for (f in run) {ratio[++n] = run[f] / floor[f]; sr += run[f]; sf += floor[f]}
      for (i = 2; i <= n; i++) {
        v = ratio[i]
        for (j = i - 1; j >= 1 && ratio[j] > v; j--) ratio[j + 1] = ratio[j]
        ratio[j + 1] = v
      }
      med = n % 2 ? ratio[(n + 1) / 2] : (ratio[n / 2] + ratio[n / 2 + 1]) / 2
      printf "whole built-in run, %s: mean %.2f ms, floor %.2f ms; median of the %d rounds'"'"'" \
             " ratios %.2f (lowest %.2f, highest %.2f) (target < 1.5: %s)\n", label,
             sr / n * 1e3, sf / n * 1e3, n, med, ratio[1], ratio[n], med < 1.5 ? "met" : "MISSED"
    }' "$dir"/round*.csv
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
