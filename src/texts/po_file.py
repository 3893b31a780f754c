"""Reads a gettext .po file: its entries (context, source, translation,
flags, where it is), as make_tables.py and the completeness test need them."""

import re
from dataclasses import dataclass, field

_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


@dataclass
class PoEntry:
    context: str | None = None
    source: str = ""
    translation: str = ""
    flags: set = field(default_factory=set)
    line: int = 0

    @property
    def key(self):
        return self.source if self.context is None else self.context + "\x04" + self.source

    @property
    def fuzzy(self):
        return "fuzzy" in self.flags


def _unquote(text, path, line):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError(f"{path}:{line}: expected a quoted string: {text}")
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            if nxt not in _ESCAPES:
                raise ValueError(f"{path}:{line}: unknown escape \\{nxt}")
            out.append(_ESCAPES[nxt])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The entries of the file, without its header (the empty source)."""
    entries, current, part = [], None, None
    keyword = re.compile(r"^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(.*)$")

    def finish():
        if current is not None and (current.source or current.context is not None):
            entries.append(current)

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped:
                continue
            if stripped.startswith("#,"):
                if part is not None and part != "comment":
                    finish()
                    current, part = None, None
                if current is None:
                    current = PoEntry(line=number)
                current.flags.update(flag.strip() for flag in stripped[2:].split(","))
                part = "comment"
                continue
            if stripped.startswith("#"):
                if part is not None and part != "comment":
                    finish()
                    current, part = None, None
                if current is None:
                    current = PoEntry(line=number)
                part = "comment"
                continue
            m = keyword.match(stripped)
            if m:
                name, value = m.group(1), _unquote(m.group(2), path, number)
                if name in ("msgctxt", "msgid") and part in ("msgstr",):
                    finish()
                    current = None
                if current is None:
                    current = PoEntry(line=number)
                if name == "msgctxt":
                    current.context, part = value, "msgctxt"
                elif name == "msgid":
                    current.source, part = value, "msgid"
                    current.line = number
                elif name == "msgid_plural":
                    raise ValueError(f"{path}:{number}: plural forms are not used; write two texts")
                else:
                    current.translation, part = value, "msgstr"
                continue
            if stripped.startswith('"'):
                value = _unquote(stripped, path, number)
                if part == "msgctxt":
                    current.context += value
                elif part == "msgid":
                    current.source += value
                elif part == "msgstr":
                    current.translation += value
                else:
                    raise ValueError(f"{path}:{number}: a string outside an entry")
                continue
            raise ValueError(f"{path}:{number}: cannot read: {line}")
    finish()
    return entries
