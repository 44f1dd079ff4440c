#!/usr/bin/python3
"""Cuts the game's font down to the characters the content uses, for the web page.

usage: web/subset-font.py CONTENT_DIR FONT_FILE FAMILY OUT_FILE

Every character of the content's text files (templates, scenes, records, stories) is kept, with
printable ASCII and the full-width punctuation a designer may add; the glyphs keep their outlines
and metrics, so that the page lays text out exactly as the desktop does. Prints what it kept.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Besides the content's own: what numbers, countdowns and typed codes show.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | set("，。、！？：；“”‘’（）《》【】…—·～　")


def content_characters(folder):
    kept = set()
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.is_file() and path.suffix in (".json", ".xml"):
            kept |= set(path.read_text(encoding="utf-8"))
    return {c for c in kept if c.isprintable() or c == "\u3000"}


def open_face(file, family):
    if file.endswith(".ttc"):
        for font in TTCollection(file).fonts:
            if font["name"].getDebugName(1) == family:
                return font
        sys.exit(f"subset-font: {file} holds no face named {family}")
    return TTFont(file)


def main(folder, file, family, out):
    characters = content_characters(folder) | ALWAYS
    font = open_face(file, family)
    options = subset.Options()
    options.layout_features = ["kern", "palt", "vert"]
    options.name_IDs = [1, 2]
    options.hinting = False
    options.desubroutinize = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters)))
    subsetter.subset(font)
    font.save(out)
    size = pathlib.Path(out).stat().st_size
    print(f"subset-font: {len(characters)} characters, {size // 1024} KiB in {out}")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2])
    main(*sys.argv[1:])
