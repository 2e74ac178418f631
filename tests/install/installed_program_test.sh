#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program
# as a user would, from another directory, through PATH and through a
# symbolic link: export, compile of the exported files, inspect, render (so
# the drawing module is found in the installed layout) and the one-shot run
# into a directory of one's own. The build tree is out of reach: the program
# must find everything from its own location.
#
# Usage: installed_program_test.sh BUILD_DIR
# Environment: CMAKE (the cmake to install with), SC_WITH_DRAWING and
# SC_WITH_WINDOW (1 when the build has that module).
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" > /dev/null

installed=(bin/scenario-compiler share/man/man1/scenario-compiler.1.gz
  share/bash-completion/completions/scenario-compiler
  share/doc/scenario-compiler/README.md share/doc/scenario-compiler/docs/inspect.md
  share/doc/scenario-compiler/docs/editors.md share/doc/scenario-compiler/editors/nvim/scenario.lua
  share/doc/scenario-compiler/editors/vscode/package.json)
if [[ ${SC_WITH_DRAWING:-0} == 1 ]]; then
  installed+=(lib/scenario-compiler/scenario-compiler-render.so)
fi
if [[ ${SC_WITH_WINDOW:-0} == 1 ]]; then
  installed+=(lib/scenario-compiler/scenario-compiler-window.so)
fi
for file in "${installed[@]}"; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ $(ls "$prefix/bin") == scenario-compiler ]] || fail "bin/ holds more: $(ls "$prefix/bin")"

stem="BRENTAVO RUDUZO - SELMO"
mkdir "$work/user" "$work/links"
ln -s "$prefix/bin/scenario-compiler" "$work/links/sc"
cd "$work/user"
export PATH="$prefix/bin:$PATH"
unset DISPLAY

mkdir sources
scenario-compiler export sources || fail "export: status $?"
scenario-compiler compile "sources/${stem}_linea.txt" "sources/${stem}_40517-.txt" 2> compile.err ||
  fail "compile: status $?: $(cat compile.err)"
# Standard error is no terminal here: no label, and the built-in route gives no warning.
[[ ! -s compile.err ]] || fail "compile printed: $(cat compile.err)"
compiled=(sources/"${stem}_40517.dat" sources/"${stem}_40517.sim" sources/"${stem}_linea.dat")
# The signal of the built-in route at 4500 m, in cell 91 (CSV lines end in CR LF).
scenario-compiler inspect "${compiled[0]}" --format csv > cells.csv || fail "inspect: status $?"
grep -qx $'91,1,signal,30,40,0,3,0,0,0,14,120,100\r' cells.csv || fail "inspect: no signal in cell 91"

# The one-shot run, through the link, writes what export and compile wrote.
"$work/links/sc" run --out run-out 2> run.err || fail "run --out: status $?: $(cat run.err)"
[[ $(cat run.err) == Attendere ]] || fail "run --out printed: $(cat run.err)"
[[ $(ls run-out | wc -l) -eq 6 ]] || fail "run --out wrote: $(ls run-out)"
for file in run-out/*; do
  cmp -s "$file" "sources/$(basename "$file")" || fail "$file differs from the compile's"
done

png_magic=$'\x89PNG'
if [[ ${SC_WITH_DRAWING:-0} == 1 ]]; then
  scenario-compiler render "${compiled[@]}" --out path.png || fail "render from PATH: status $?"
  "$work/links/sc" render "${compiled[@]}" --out link.png || fail "render via a link: status $?"
  for picture in path.png link.png; do
    [[ $(head -c 4 "$picture") == "$png_magic" ]] || fail "$picture is no PNG"
  done
else
  status=0
  scenario-compiler render "${compiled[@]}" --out path.png 2> render.err || status=$?
  [[ $status -eq 1 ]] || fail "render without the drawing module: status $status"
fi
# The installed language server links a diagnostic to the installed guide.
message() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
uri="file://$work/user/V_linea.txt"
text='[generale]\r\nlunghezza percorso, 10000\r\npendnza, 0, 5\r\n[fine]\r\n'
{
  message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}'
  message '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"'"$uri"'","languageId":"x","version":1,"text":"'"$text"'"}}}'
} | timeout 20 scenario-compiler lsp > lsp.out || true
guide="file://$prefix/share/doc/scenario-compiler/docs/authoring.md#"
grep -qF "\"code\":\"-Wunknown-record\",\"codeDescription\":{\"href\":\"$guide" lsp.out ||
  fail "lsp: no link to the installed guide: $(cat lsp.out)"

echo "the installed program exports, compiles, inspects, renders, runs and serves an editor"
