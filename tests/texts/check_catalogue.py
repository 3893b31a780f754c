"""The catalogue stays complete: every text the sources mark has a finished
translation in every .po file, no .po entry is left unused, the placeholders
(%1, %2, ...) and the numbers of a translation are those of its source, and
no Greek string literal in src/ escapes the catalogue.
   python3 check_catalogue.py REPOSITORY"""

import collections
import os
import re
import sys


def main(argv):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    root = os.path.abspath(argv[0] if argv else here)
    sys.path.insert(0, os.path.join(here, "src", "texts"))
    from extract_texts import GREEK, NOTATION, extract, po_files
    from po_file import read_po

    faults = []
    where, texts, unmarked = extract(root)
    for rel, line, text in unmarked:
        faults.append(f"{rel}:{line}: a Greek text outside the catalogue: {text!r} "
                      "(mark it with N_() or tr_text(); HACKING.md, 'Adding a text')")

    marks = re.compile(r"%[1-9]|[0-9]+")
    for code, path in po_files(root):
        rel_po = os.path.relpath(path, root)
        if not os.path.exists(path):
            faults.append(f"{rel_po}: missing (named in src/texts/LINGUAS)")
            continue
        entries = read_po(path)
        seen = collections.Counter(e.key for e in entries)
        for key, count in seen.items():
            if count > 1:
                faults.append(f"{rel_po}: {key!r} is in the file {count} times")
        by_key = {e.key: e for e in entries}
        for key, places in where.items():
            file, line = places[0]
            entry = by_key.get(key)
            if entry is None:
                faults.append(f"{file}:{line}: {texts[key][1]!r} has no entry in {rel_po} "
                              "(python3 src/texts/extract_texts.py --update adds it)")
            elif entry.fuzzy:
                faults.append(f"{rel_po}:{entry.line}: {entry.source!r} is marked fuzzy (unfinished)")
            elif not entry.translation:
                faults.append(f"{rel_po}:{entry.line}: {entry.source!r} has no translation")
        for entry in entries:
            if entry.key not in where:
                faults.append(f"{rel_po}:{entry.line}: {entry.source!r} is used nowhere in src/ (remove it)")
                continue
            if not entry.translation or entry.fuzzy:
                continue
            want = sorted(marks.findall(entry.source))
            got = sorted(marks.findall(entry.translation))
            if want != got:
                faults.append(f"{rel_po}:{entry.line}: placeholders or numbers differ: {want} in "
                              f"{entry.source!r}, {got} in {entry.translation!r}")
            if code != "el" and set(GREEK.findall(entry.translation)) - NOTATION:
                faults.append(f"{rel_po}:{entry.line}: a Greek letter in the translation {entry.translation!r}")

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the catalogue")
        return 1
    print(f"catalogue complete: {len(where)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
