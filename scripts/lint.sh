#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over every source file in
# src/, one file per core at a time; fails on any finding. Takes the build
# directory (default: build), which it configures to write
# compile_commands.json. The tables that content_generator/generate.py writes are
# left out: their layout is the generator's.
#
# A file whose input is byte for byte one that passed before is not checked
# again: after a build, the input is the file with every header its depfile
# names, its compile command, the checks and clang-tidy's version, and a pass is
# remembered under that hash in ~/.cache/scenario-compiler/clang-tidy (or
# $SC_LINT_CACHE). Findings are never remembered.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null

mapfile -t files < <(git ls-files -- 'src/*.cpp' | xargs grep -L 'Written by content_generator/generate.py')

cache=${SC_LINT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scenario-compiler/clang-tidy}
mkdir -p "$cache"
# What every file's check shares: the tool and the checks.
common=$({
  clang-tidy --version
  cat .clang-tidy
} | sha256sum | cut -d' ' -f1)

# The hash of FILE's input, or nothing when the build left no depfile for it.
# Paths inside the tree are taken out, so that another clone shares the cache.
input_key() {
  local file=$1 depfile
  depfile=$(compgen -G "$build/CMakeFiles/*.dir/$file.o.d" | head -n 1) || return 0
  [[ -n $depfile ]] || return 0
  {
    echo "$common $file"
    jq -r --arg file "$PWD/$file" '.[] | select(.file == $file) | .command' \
      "$build/compile_commands.json" | sed "s|$PWD||g"
    # Its paths are absolute, or relative to the build directory (ccache).
    sed -e '1s/^[^:]*://' -e 's/\\$//' "$depfile" | tr -s ' ' '\n' | sed '/^$/d' | sort -u |
      (cd "$build" && xargs sha256sum) | sed "s|$PWD/||"
  } | sha256sum | cut -d' ' -f1
}

# Checks FILE unless its input passed before; prints the findings, if any.
# The build uses GCC; clang does not know some of its warning options. The
# count of warnings clang-tidy suppressed (system headers) is noise.
lint_one() {
  local file=$1 key out
  key=$(input_key "$file")
  if [[ -n $key && -f $cache/$key ]]; then return 0; fi
  if out=$(clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option "$file" 2>&1); then
    if [[ -n $key ]]; then touch "$cache/$key"; fi
    return 0
  fi
  grep -v '^[0-9]* warnings\? generated\.$' <<< "$out" || true
  return 1
}
export -f input_key lint_one
export build cache common

if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 bash -c 'lint_one "$1"' _; then
  echo "clang-tidy found problems (see above)" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
