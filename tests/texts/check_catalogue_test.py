"""The completeness test finds each fault it is there for: a small tree per
case (a source file, LINGUAS, en.po), check_catalogue.py run on it.
   python3 check_catalogue_test.py"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_catalogue.py")

HEADER = 'msgid ""\nmsgstr ""\n"Language: en\\n"\n'


def po(*entries):
    return HEADER + "".join("\n" + e + "\n" for e in entries)


CASES = [
    # name, source, en.po, expected exit status, what the report says
    ("complete", 'const char* A = N_("ΛΑΘΟΣ %1");\n', po('msgid "ΛΑΘΟΣ %1"\nmsgstr "WRONG %1"'), 0, "complete"),
    ("no entry", 'const char* A = N_("ΛΑΘΟΣ");\n', po(), 1, "has no entry"),
    ("empty translation", 'auto a = tr_text("ΛΑΘΟΣ");\n', po('msgid "ΛΑΘΟΣ"\nmsgstr ""'), 1, "has no translation"),
    ("fuzzy", 'auto a = tr_fill("ΛΑΘΟΣ", {});\n', po('#, fuzzy\nmsgid "ΛΑΘΟΣ"\nmsgstr "WRONG"'), 1, "fuzzy"),
    ("unused entry", "int a;\n", po('msgid "ΠΑΛΙΟ"\nmsgstr "OLD"'), 1, "used nowhere"),
    ("placeholders differ", 'auto a = N_("ΤΟ %1 ΚΑΙ ΤΟ %2");\n', po('msgid "ΤΟ %1 ΚΑΙ ΤΟ %2"\nmsgstr "%1 AND %1"'), 1,
     "placeholders or numbers differ"),
    ("numbers differ", 'auto a = N_("1, 2 ή 4 κελιά");\n', po('msgid "1, 2 ή 4 κελιά"\nmsgstr "1 or 2 cells"'), 1,
     "placeholders or numbers differ"),
    ("Greek left in the English", 'auto a = N_("ΛΑΘΟΣ");\n', po('msgid "ΛΑΘΟΣ"\nmsgstr "ΛΑΘΟΣ"'), 1, "a Greek letter"),
    ("a Greek literal not marked", 'const char* A = "ΛΑΘΟΣ";\n', po(), 1, "outside the catalogue"),
    ("a comment is no text", "// ΛΑΘΟΣ\nint a;\n", po(), 0, "complete"),
    ("shown as it is", 'const char* A = "Ελληνικά";  // not translated\n', po(), 0, "complete"),
    ("notation", 'const char* A = "Σm(";\n', po(), 0, "complete"),
    ("adjacent literals and a context", 'auto a = NC_("menu", "ΑΝ" "ΟΙΓΜΑ");\n',
     po('msgctxt "menu"\nmsgid "ΑΝΟΙΓΜΑ"\nmsgstr "OPEN"'), 0, "complete"),
]


def run_case(source, po_text):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src", "texts"))
        os.makedirs(os.path.join(root, "src", "some"))
        with open(os.path.join(root, "src", "some", "a.cpp"), "w", encoding="utf-8") as f:
            f.write(source)
        with open(os.path.join(root, "src", "texts", "LINGUAS"), "w", encoding="utf-8") as f:
            f.write("en\n")
        with open(os.path.join(root, "src", "texts", "en.po"), "w", encoding="utf-8") as f:
            f.write(po_text)
        r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


def main():
    failures = 0
    for name, source, po_text, status, said in CASES:
        got_status, output = run_case(source, po_text)
        if got_status != status or said not in output:
            failures += 1
            print(f"FAIL {name}: exit {got_status} (want {status}), output:\n{output}")
        else:
            print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
