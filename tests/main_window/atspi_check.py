#!/usr/bin/python3
# Reads the running logikon through AT-SPI, as a screen reader does: the
# canvas must be there with its name and one child per element, named.
# Usage: atspi_check.py NAME...   (the element names expected, in order)
import sys
import time

import pyatspi

CANVAS_NAME = "ΣΧΕΔΙΟ ΚΥΚΛΩΜΑΤΟΣ"


def find_canvas(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_CANVAS and node.name == CANVAS_NAME:
            return node
        for i in range(node.childCount):
            found = find_canvas(node.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def main():
    expected = sys.argv[1:]
    deadline = time.monotonic() + 30
    seen = None
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or "logikon" not in (app.name or "").lower():
                continue
            canvas = find_canvas(app)
            if canvas is None:
                continue
            names = [canvas.getChildAtIndex(j).name for j in range(canvas.childCount)]
            seen = names
            if names[: len(expected)] == expected:
                description = canvas.getChildAtIndex(0).description
                print("canvas children:", names)
                print("first description:", description)
                return 0 if description else 1
        time.sleep(0.5)
    print("no canvas with the elements", expected, "seen:", seen, file=sys.stderr)
    return 1


sys.exit(main())
