#!/usr/bin/env python3
"""Regenerates the icon fonts in src/kit/widgets/fonts/ from the npm package "material-symbols".

Qt 6.4 cannot set font variation axes, so the variable font is cut into two static instances: outlined
(FILL 0) and filled (FILL 1), both at weight 400, grade 0 and optical size 20, and each subset to the glyphs
the app names. Needs Debian's python3-fonttools and python3-brotli, and npm.

    tools/make_icon_fonts.py            # fetches the package with `npm pack` into a temporary folder
    tools/make_icon_fonts.py PACKAGE    # uses an unpacked package folder (the one holding the .woff2)
"""

import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "shell", "widgets", "fonts")

# Icon names the interface uses; keep in step with the table in src/kit/widgets/MaterialSymbols.cpp.
ICONS = {
    "account_circle": 0xF20B, "add_circle": 0xE990, "block": 0xF08C, "check_circle": 0xF0BE,
    "close": 0xE5CD, "event_note": 0xE616, "notifications": 0xE7F5, "palette": 0xE40A,
    "repeat": 0xE040, "search": 0xEF7A, "calendar_month": 0xEBCC, "check_box": 0xE9DE,
    "check_box_outline_blank": 0xE835, "chevron_left": 0xE5CB, "chevron_right": 0xE5CC, "delete": 0xE92E,
    "drag_indicator": 0xE945, "swap_vert": 0xE8D5, "edit": 0xF097, "lock": 0xE899, "bolt": 0xEA0B,
    "right_panel_close": 0xF705, "right_panel_open": 0xF704, "layers": 0xE53B, "settings": 0xE8B8,
    "unfold_more": 0xE5D7, "open_in_new": 0xE89E, "expand_more": 0xE5CF, "attach_file": 0xE226,
    "upload_file": 0xE9FC, "event_available": 0xE614, "event_busy": 0xE615, "schedule": 0xEFD6,
    "keyboard_double_arrow_left": 0xEAC3, "keyboard_double_arrow_right": 0xEAC9, "refresh": 0xE5D5,
    "task_alt": 0xE2E6, "undo": 0xE166, "warning": 0xF083, "error": 0xE000, "download": 0xF090,
}

FAMILIES = {0: "Material Symbols Outlined", 1: "Material Symbols Outlined Fill"}


def fetch(tmp):
    subprocess.run(["npm", "pack", "material-symbols", "--pack-destination", tmp], check=True,
                   stdout=subprocess.DEVNULL)
    tgz = [f for f in os.listdir(tmp) if f.endswith(".tgz")][0]
    with tarfile.open(os.path.join(tmp, tgz)) as t:
        t.extractall(tmp, filter="data") if sys.version_info >= (3, 12) else t.extractall(tmp)
    return os.path.join(tmp, "package")


def rename(font, family):
    names = font["name"]
    for rec in list(names.names):
        if rec.nameID in (1, 4, 6, 16, 17, 21, 22, 25):
            names.removeNames(nameID=rec.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(family, 4, 3, 1, 0x409)
    names.setName(family.replace(" ", "") + "-Regular", 6, 3, 1, 0x409)


def build(package):
    source = os.path.join(package, "material-symbols-outlined.woff2")
    cmap = TTFont(source).getBestCmap()
    missing = [n for n, cp in ICONS.items() if cmap.get(cp) != n]
    if missing:
        sys.exit("code points do not name these icons: " + ", ".join(missing))
    os.makedirs(OUT, exist_ok=True)
    for fill, family in FAMILIES.items():
        font = TTFont(source)
        font.flavor = None
        static = instancer.instantiateVariableFont(font, {"FILL": fill, "GRAD": 0, "opsz": 20, "wght": 400})
        options = subset.Options()
        options.layout_features = []
        options.notdef_outline = True
        options.name_IDs = ["*"]
        sub = subset.Subsetter(options)
        sub.populate(unicodes=sorted(ICONS.values()))
        sub.subset(static)
        rename(static, family)
        name = "MaterialSymbolsOutlined" + ("Fill" if fill else "") + ".ttf"
        static.save(os.path.join(OUT, name))
    shutil.copy(os.path.join(package, "LICENSE"), os.path.join(OUT, "LICENSE"))


def main():
    if len(sys.argv) > 1:
        build(sys.argv[1])
        return
    with tempfile.TemporaryDirectory() as tmp:
        build(fetch(tmp))


if __name__ == "__main__":
    main()
