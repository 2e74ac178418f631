#!/usr/bin/env python3
"""Writes the built-in text tables as literal C++ sources in src/content/.

Run from anywhere: python3 tools/content/genera.py. The output is
deterministic; a rerun rewrites the same files. Text is Windows-1252: any
character above 0x7F is written as a hex escape in a literal of its own, so
the sources stay pure ASCII.
"""

import pathlib

import linea
import note
import rallentamenti
import scheda
import treno

ROOT = pathlib.Path(__file__).resolve().parents[2]

TABLES = [
    ("dati_linea", "tabella_linea", "line_source",
     "The route description: general keys, curves, gradients, mountain spans,\n"
     "// speed-indicator boards and signboards.", linea.lines()),
    ("dati_treno", "tabella_treno", "train_source",
     "The run of train 40517: parameters, adhesion, speed limits, stations,\n"
     "// slowdowns and signals.", treno.lines()),
    ("dati_note", "tabella_note", "notes",
     "The notes page: history of the line, credits and the railway club.", note.lines()),
    ("dati_rallentamenti", "tabella_rallentamenti", "slowdown_order",
     "The slowdown order of train 40517.", rallentamenti.lines()),
    ("dati_scheda", "tabella_scheda", "train_sheet",
     "The train sheet of train 40517, ruled for a fixed-pitch font.", scheda.lines()),
]


def tokens(text):
    """Splits a line into escaped runs of ASCII and lone hex escapes."""
    out, cur = [], ""
    for ch in text:
        code = ord(ch)
        assert code < 256, text
        if code >= 0x80 or ch in "\r\n\t":
            if cur:
                out.append(cur)
            out.append("\\x%02X" % code)  # alone, so no hex digit can follow it
            cur = ""
        else:
            cur += "\\" + ch if ch in '\\"' else ch
    if cur or not out:
        out.append(cur)
    return out


def entry(text):
    """The array entry for one line, as source lines of at most 100 columns."""
    lines, cur, indent = [], "", "    "
    for tok in tokens(text):
        while True:
            room = 100 - len(indent) - len(cur) - (3 if cur else 2) - 1
            if len(tok) <= room or tok.startswith("\\x"):
                cur += (" " if cur else "") + '"' + tok + '"'
                break
            cut = tok.rfind(" ", 0, room) + 1 or room  # break after a blank if there is one
            lines.append(indent + cur + (" " if cur else "") + '"' + tok[:cut] + '"')
            tok, cur, indent = tok[cut:], "", "        "
    lines.append(indent + cur + ",")
    return "\n".join(lines)


def source(proc, func, file_name, comment, rows):
    body = "\n".join(entry(r) for r in rows)
    tail = (f"void {proc}(const ScenarioFiles& files) "
            f"{{ scrivi_tabella({func}(), files.{file_name}()); }}")
    if len(tail) > 100:
        tail = (f"void {proc}(const ScenarioFiles& files) {{\n"
                f"  scrivi_tabella({func}(), files.{file_name}());\n}}")
    return f"""// {comment}
// Written by tools/content/genera.py, which documents how the values were chosen.
#include <iterator>

#include "content/content.h"
#include "content/literal_table.h"

namespace sc {{
namespace {{

constexpr const char* kLines[] = {{
{body}
}};
static_assert(std::size(kLines) == {len(rows)});

}}  // namespace

TextTable {func}() {{ return literal_table(kLines); }}

{tail}

}}  // namespace sc
"""


def main():
    for proc, func, file_name, comment, rows in TABLES:
        text = source(proc, func, file_name, comment, rows)
        assert all(len(l) <= 100 for l in text.splitlines()), proc
        text.encode("ascii")
        (ROOT / "src" / "content" / f"{proc}.cpp").write_text(text, encoding="ascii")


if __name__ == "__main__":
    main()
