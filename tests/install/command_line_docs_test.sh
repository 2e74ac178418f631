#!/usr/bin/env bash
# The manual page and the bash completion against the program's own --help:
# every command it lists and every option of each command must be in the
# page's synopsis and options and be offered by the completion, so that a
# command or option added without them fails here. The completion is driven
# as bash drives it, also for option values and file names with blanks.
#
# Usage: command_line_docs_test.sh PROGRAM PAGE COMPLETION
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 PROGRAM PAGE COMPLETION" >&2; exit 2; }
program=$1
page=$2
completion=$3
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The long options of the Options part of `program ARGS --help`.
options_of() {
  "$program" "$@" --help | sed -n 's/^  \(-[A-Za-z],\)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p'
}
commands=$("$program" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[[ -n $commands ]] || fail "--help lists no command"

# In the C locale every dash renders as "-"; wide enough for one line per
# synopsis entry.
page_text=$(LC_ALL=C MANWIDTH=200 man -l "$page")
synopsis=$(sed -n '/^SYNOPSIS$/,/^[A-Z]/p' <<<"$page_text")
options_section=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$page_text")

source "$completion"
# Prints what the completion offers for the words given, the last one being
# the word under the cursor.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _scenario_compiler
  if ((${#COMPREPLY[@]} > 0)); then printf '%s\n' "${COMPREPLY[@]}"; fi
}
offers() {
  local want=$1
  shift
  grep -qxF -- "$want" <<<"$(complete_words "$@")"
}

for option in $(options_of); do
  grep -qF -- "$option" <<<"$synopsis" || fail "the page's synopsis lacks $option"
  offers "$option" scenario-compiler -- || fail "completion does not offer $option"
done
for command in $commands; do
  offers "$command" scenario-compiler "" || fail "completion does not offer the command $command"
  line=$(grep -E "^ +scenario-compiler $command( |$)" <<<"$synopsis") ||
    fail "the page's synopsis lacks the command $command"
  for option in $(options_of "$command"); do
    offers "$option" scenario-compiler "$command" -- ||
      fail "completion does not offer $option after $command"
    [[ $option == --help ]] && continue
    grep -qF -- "[$option" <<<"$line" || grep -qF -- " $option " <<<"$line" ||
      fail "the page's synopsis of $command lacks $option"
    grep -qE -- "^ {7}$option( |$)" <<<"$options_section" ||
      fail "the page's options do not describe $option"
  done
done

# Option values and names, as a table: words typed, then what must be offered.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir "out dir"
touch "BRENTAVO RUDUZO - SELMO_40517.dat"
while IFS='|' read -r want words; do
  read -r -a typed <<<"$words"
  [[ $words == *' ' ]] && typed+=("")
  offers "$want" scenario-compiler "${typed[@]}" ||
    fail "completion of \"scenario-compiler $words\" does not offer \"$want\""
done <<'CASES'
cells|inspect x --kind 
stations|inspect x --kind st
json|inspect x --format j
text|inspect x --format 
BRENTAVO RUDUZO - SELMO_40517.dat|inspect BRE
BRENTAVO RUDUZO - SELMO_40517.dat|render BRE
out dir|run --out o
out dir|export o
out dir|compile a b --out o
CASES
[[ -z $(complete_words scenario-compiler run --out B) ]] ||
  fail "run --out offers something other than directories"

if ((failures > 0)); then exit 1; fi
echo "the manual page and the completion cover every command and option"
