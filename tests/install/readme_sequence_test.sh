#!/usr/bin/env bash
# The README's sequence on a clean copy of the tree, as written there: the
# run command of "Two commands", then the install command of "Installing"
# with its prefix moved into a scratch directory. The installed manual page
# renders without a warning, and the links of the installed README and
# authoring page to the examples lead to the examples.
#
# Usage: readme_sequence_test.sh SOURCE_DIR
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 SOURCE_DIR" >&2; exit 2; }
source_dir=$(cd "$1" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
prefix=$work/P

# A clean copy: the files git knows (with what is not committed yet), no build.
mkdir "$tree"
if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$tree" 2> /dev/null || true)
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | (cd "$tree" && tar -xf -)
fi
[[ -f $tree/README.md && ! -d $tree/build ]] || fail "no clean copy of the tree"

# The commands exactly as the README writes them, up to their comments.
command_in() {  # SECTION PREFIX: the first code line of SECTION starting with PREFIX
  awk -v section="## $1" -v prefix="$2" '
    /^## / { inside = ($0 == section) }
    inside && index($0, "    " prefix) == 1 { sub(/^    /, ""); sub(/ +#.*$/, ""); print; exit }
  ' "$tree/README.md"
}
run_command=$(command_in "Two commands" "bash scripts/run.sh")
install_command=$(command_in "Installing" "cmake --install build --prefix")
[[ $run_command == "bash scripts/run.sh" ]] || fail "README has no run command: '$run_command'"
[[ -n $install_command ]] || fail "README has no install command"
install_command="${install_command% *} $prefix"

cd "$tree"
eval "$run_command" > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "$run_command"; }
eval "$install_command" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "$install_command"; }

doc=$prefix/share/doc/scenario-compiler
for file in bin/scenario-compiler share/man/man1/scenario-compiler.1.gz \
  share/doc/scenario-compiler/README.md share/doc/scenario-compiler/docs/authoring.md \
  share/doc/scenario-compiler/examples/VALDORA_linea.txt \
  share/doc/scenario-compiler/examples/VALDORA_7301-.txt; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
grep -q '](examples/)' "$doc/README.md" || fail "the README no longer links examples/"
[[ -d $doc/examples ]] || fail "README's examples/ link leads nowhere"
grep -q '](../examples/)' "$doc/docs/authoring.md" || fail "authoring.md no longer links ../examples/"
[[ -d $doc/docs/../examples ]] || fail "authoring.md's ../examples/ link leads nowhere"
bash "$source_dir/tests/install/man_page_test.sh" "$prefix/share/man/man1/scenario-compiler.1.gz"
"$prefix/bin/scenario-compiler" --version > /dev/null || fail "the installed program does not start"
echo "the README's sequence runs as written"
