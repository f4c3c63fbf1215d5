#!/usr/bin/env python3
"""Fails when a file of src/ includes a file on a higher floor.

Headless floors, bottom to top: core, events, settings, then the subsystems the model owns (input,
permissions, updates; tasks, notices; editing), then the model itself. Widgets sit above every headless
floor: the kit first, then the widgets of each subsystem, the shell that composes them, the settings window
that borrows the shell's lists, and the app that wires everything. A file may include its own folder's files
and anything on a lower floor; headless code never includes widgets.
"""
import pathlib
import re
import sys

HEADLESS = {
    "core": 0,
    "events": 1,
    "settings": 2,
    "input": 3, "permissions": 3, "updates": 3,
    "tasks": 4, "notices": 4,
    "editing": 5,
    "model": 6,
    "kit": 7, "views": 7, "editor": 7, "shell": 7,
}
WIDGETS = {
    "kit": 10,
    "input": 11, "permissions": 11, "updates": 11, "notices": 11, "editing": 11, "views": 11,
    # The task column shows the task model's result line with the quick input's own result-line view.
    "tasks": 12,
    "editor": 12,
    "shell": 13,
    "settings": 14,
}
APP = 20
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor(rel: str):
    parts = rel.split("/")
    top = parts[0]
    if top == "app":
        return APP, top
    if "widgets" in parts[:-1]:
        if top not in WIDGETS:
            return None, top
        return WIDGETS[top], top
    if top not in HEADLESS:
        return None, top
    return HEADLESS[top], top


def main() -> int:
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for path in sorted(list(src.rglob("*.h")) + list(src.rglob("*.cpp"))):
        rel = path.relative_to(src).as_posix()
        mine, my_top = floor(rel)
        if mine is None:
            faults.append(f"{rel}: the folder {my_top}/ has no floor in scripts/check-includes.py")
            continue
        mine_widgets = "widgets" in rel.split("/")[:-1] or my_top == "app"
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or "/" not in m.group(1):
                continue
            target = m.group(1)
            if not (src / target).exists():
                continue
            theirs, their_top = floor(target)
            if theirs is None:
                continue
            their_widgets = "widgets" in target.split("/")[:-1] or their_top == "app"
            if their_widgets and not mine_widgets:
                faults.append(f"{rel}:{n}: headless code includes the widget {target}")
            elif their_top == my_top and their_widgets == mine_widgets:
                continue
            elif theirs >= mine:
                faults.append(f"{rel}:{n}: includes {target}, which is not on a lower floor")
    for f in faults:
        print(f)
    if faults:
        print(f"check-includes: {len(faults)} include(s) point up or sideways", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
