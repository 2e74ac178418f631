#!/usr/bin/env python3
"""The VS Code extension as the editor reads it, without the editor: its
manifest names files that are there, each language's file pattern takes the
sources it should and no other, and each grammar marks as a keyword the
first item of every record line of the built-in and example sources.
Usage: vscode_extension_test.py PROGRAM SOURCE_DIR"""
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

program, source_dir = sys.argv[1], sys.argv[2]
extension = os.path.join(source_dir, "editors", "vscode")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


manifest = json.load(open(os.path.join(extension, "package.json")))
contributes = manifest["contributes"]
check(os.path.isfile(os.path.join(extension, manifest["main"])), "main script missing")
languages = {lang["id"]: lang for lang in contributes["languages"]}
grammars = {g["language"]: g for g in contributes["grammars"]}
check(set(languages) == {"scenario-line", "scenario-train"}, "languages: %s" % sorted(languages))
check(set(grammars) == set(languages), "a grammar per language")
for lang in languages.values():
    check(os.path.isfile(os.path.join(extension, lang["configuration"])),
          "configuration of " + lang["id"])


def language_of(name):
    found = [i for i, l in languages.items()
             if any(fnmatch.fnmatch(name, p) for p in l["filenamePatterns"])]
    # VS Code prefers the longer, more specific pattern when two match.
    found.sort(key=lambda i: -max(len(p) for p in languages[i]["filenamePatterns"]
                                  if fnmatch.fnmatch(name, p)))
    return found[0] if found else None


for name, want in [("VALLE_linea.txt", "scenario-line"), ("VALLE_77-.txt", "scenario-train"),
                   ("BRENTAVO RUDUZO - SELMO_40517-.txt", "scenario-train"),
                   ("notes.txt", None), ("VALLE_77_note.txt", None)]:
    check(language_of(name) == want, "%s opens as %s" % (name, language_of(name)))

work = tempfile.mkdtemp()
try:
    subprocess.run([program, "export", work], check=True, capture_output=True)
    sources = [os.path.join(work, f) for f in os.listdir(work)]
    sources += [os.path.join(source_dir, "examples", f)
                for f in os.listdir(os.path.join(source_dir, "examples"))]
    for source in sources:
        language = language_of(os.path.basename(source))
        if language is None:
            continue
        grammar = json.load(open(os.path.join(extension, grammars[language]["path"])))
        keyword = re.compile(grammar["repository"]["keyword"]["match"])
        heading = re.compile(grammar["repository"]["heading"]["match"])
        started = False
        for line in open(source, encoding="cp1252", newline=""):
            line = line.rstrip("\r\n")
            started = started or "[generale]" in line.lower()
            if not started or not line.strip() or heading.match(line):
                continue
            check(keyword.match(line) is not None,
                  "%s: no keyword in %r" % (os.path.basename(source), line))
finally:
    shutil.rmtree(work)

if shutil.which("node"):
    result = subprocess.run(["node", "--check", os.path.join(extension, "extension.js")],
                            capture_output=True, text=True)
    check(result.returncode == 0, "extension.js: " + result.stderr)

for failure in failures:
    print("FAIL: " + failure)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
