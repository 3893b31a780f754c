"""Finds the catalogue's texts in the C++ sources, as xgettext would: the
string literals given to N_, NC_, tr_text, tr_text_in, tr_ctx and tr_fill.
Also finds Greek string literals that are not so marked.

   python3 src/texts/extract_texts.py --update    adds every new text to each
                                                  .po file, untranslated, and
                                                  prints what it added
   python3 src/texts/extract_texts.py --prune     removes from each .po file
                                                  the texts no code uses any more
   python3 src/texts/extract_texts.py --list      prints every text found
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from po_file import read_po  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# keyword -> index of the argument that is the context (or None), of the source
KEYWORDS = {
    "N_": (None, 0),
    "tr_text": (None, 0),
    "tr_fill": (None, 0),
    "tr_text_in": (None, 1),
    "NC_": (0, 1),
    "tr_ctx": (0, 1),
}
GREEK = re.compile("[\u0370-\u03ff\u1f00-\u1fff]")
# Σm(…) and ΠM(…) are the notation of every textbook, in every language.
NOTATION = set("ΣΠ")
AS_IS = "// not translated"
C_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "r": "\r", "0": "\0", "?": "?", "a": "\a"}


def _unescape(body):
    out, i, raw = bytearray(), 0, body.encode("utf-8")
    while i < len(raw):
        c = raw[i]
        if c == 0x5C and i + 1 < len(raw):
            n = chr(raw[i + 1])
            if n == "x":
                j = i + 2
                while j < len(raw) and chr(raw[j]) in "0123456789abcdefABCDEF":
                    j += 1
                out.append(int(raw[i + 2 : j], 16) & 0xFF)
                i = j
                continue
            if n in "01234567":
                j = i + 1
                while j < len(raw) and j < i + 4 and chr(raw[j]) in "01234567":
                    j += 1
                out.append(int(raw[i + 1 : j], 8) & 0xFF)
                i = j
                continue
            out += C_ESCAPES.get(n, n).encode("utf-8")
            i += 2
            continue
        out.append(c)
        i += 1
    return out.decode("utf-8", errors="replace")


def tokens(text):
    """(kind, value, offset): 'str' literals (unescaped), 'id' identifiers,
    'punct' characters; comments are left out."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        m = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(').match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end
            yield ("str", text[m.end() : end], i)
            i = end + len(m.group(1)) + 2
            continue
        if c == '"' or (c in "uUL" and text.startswith(('u8"', 'u"', 'U"', 'L"'), i)):
            start = i
            i = text.index('"', i) + 1
            body = []
            while i < n and text[i] != '"':
                if text[i] == "\\":
                    body.append(text[i : i + 2])
                    i += 2
                else:
                    body.append(text[i])
                    i += 1
            i += 1
            yield ("str", _unescape("".join(body)), start)
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c.isalpha() or c == "_":
            m = re.compile(r"[A-Za-z_0-9]+").match(text, i)
            yield ("id", m.group(0), i)
            i = m.end()
            continue
        if c.isdigit():
            m = re.compile(r"[0-9A-Za-z_.']+").match(text, i)
            i = m.end()
            continue
        if not c.isspace():
            yield ("punct", c, i)
        i += 1


def source_files(root=ROOT):
    for folder, dirs, files in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def scan(path):
    """(found, unmarked): found is [(context, source, line)], unmarked
    [(text, line)]: the Greek literals outside the keywords' arguments."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    line_of = lambda offset: text.count("\n", 0, offset) + 1  # noqa: E731
    toks = list(tokens(text))
    found, marked = [], set()
    k = 0
    while k < len(toks):
        kind, value, offset = toks[k]
        if kind == "id" and value in KEYWORDS and k + 1 < len(toks) and toks[k + 1][1] == "(":
            ctx_index, src_index = KEYWORDS[value]
            args, depth, j, current = [], 0, k + 2, []
            while j < len(toks):
                t = toks[j]
                if t[0] == "punct" and t[1] in "([{":
                    depth += 1
                elif t[0] == "punct" and t[1] in ")]}":
                    if depth == 0:
                        break
                    depth -= 1
                if t[0] == "punct" and t[1] == "," and depth == 0:
                    args.append(current)
                    current = []
                else:
                    current.append((j, t))
                j += 1
            args.append(current)

            def literal(index):
                if index is None or index >= len(args) or not args[index]:
                    return None
                if not all(t[0] == "str" for _, t in args[index]):
                    return None
                for pos, _ in args[index]:
                    marked.add(pos)
                return "".join(t[1] for _, t in args[index])

            source = literal(src_index)
            context = literal(ctx_index)
            if source is not None:
                found.append((context, source, line_of(offset)))
            k += 1
            continue
        k += 1
    unmarked = []
    k = 0
    while k < len(toks):
        if toks[k][0] == "str" and k not in marked:
            j, parts = k, []
            while j < len(toks) and toks[j][0] == "str" and j not in marked:
                parts.append(toks[j][1])
                j += 1
            joined = "".join(parts)
            letters = set(GREEK.findall(joined))
            line = line_of(toks[k][2])
            if letters and not letters <= NOTATION and AS_IS not in lines[line - 1]:
                unmarked.append((joined, line))
            k = j
            continue
        k += 1
    return found, unmarked


def extract(root=ROOT):
    """({key: [(path, line)]}, {key: (context, source)}, [(path, line, text)])"""
    where, texts, unmarked = {}, {}, []
    for path in source_files(root):
        rel = os.path.relpath(path, root)
        found, loose = scan(path)
        for context, source, line in found:
            key = source if context is None else context + "\x04" + source
            where.setdefault(key, []).append((rel, line))
            texts[key] = (context, source)
        unmarked += [(rel, line, text) for text, line in loose]
    return where, texts, unmarked


def po_files(root=ROOT):
    texts_dir = os.path.join(root, "src", "texts")
    with open(os.path.join(texts_dir, "LINGUAS"), encoding="utf-8") as f:
        codes = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    return [(code, os.path.join(texts_dir, code + ".po")) for code in codes]


def po_quote(text):
    body = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + body + '"'


def update(root=ROOT):
    where, texts, _ = extract(root)
    for code, path in po_files(root):
        have = {e.key for e in read_po(path)} if os.path.exists(path) else set()
        new = [key for key in where if key not in have]
        if not new:
            continue
        with open(path, "a", encoding="utf-8") as f:
            for key in new:
                context, source = texts[key]
                rel, line = where[key][0]
                f.write(f"\n#: {rel}:{line}\n")
                if context is not None:
                    f.write(f"msgctxt {po_quote(context)}\n")
                f.write(f"msgid {po_quote(source)}\nmsgstr \"\"\n")
                print(f"{os.path.relpath(path, root)}: added {source!r} ({rel}:{line})")


def prune(root=ROOT):
    where, _, _ = extract(root)
    for code, path in po_files(root):
        with open(path, encoding="utf-8") as f:
            blocks = f.read().split("\n\n")
        kept = []
        for block in blocks:
            tmp = path + ".block"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(block + "\n")
            entries = read_po(tmp)
            os.remove(tmp)
            if entries and all(e.key not in where for e in entries):
                print(f"{os.path.relpath(path, root)}: removed {entries[0].source!r}")
                continue
            kept.append(block)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n\n".join(kept))


def main(argv):
    if argv == ["--prune"]:
        prune()
        return 0
    if argv == ["--update"]:
        update()
        return 0
    if argv == ["--list"]:
        where, texts, unmarked = extract()
        for key, places in where.items():
            print(f"{places[0][0]}:{places[0][1]}: {texts[key][1]!r}")
        for rel, line, text in unmarked:
            print(f"{rel}:{line}: NOT MARKED {text!r}")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
