#!/usr/bin/env python3
"""Turn the text pixel maps in resources/pixelmaps into the BMP files in resources/images.

The pixel maps are the editable source of Pixmoor's own pictures; the BMP files are what
the program loads (through the Qt resource file), so they are generated from the maps and
committed next to them. Run this after editing a map:

    python3 tools/pixelmap_to_bmp.py            # rewrite every BMP
    python3 tools/pixelmap_to_bmp.py --check    # fail if a BMP is missing or out of date

Pixel map format (plain text, one file per picture):

    ; comment lines start with a semicolon
    depth 4                  4 = 16-colour BMP, 8 = 256-colour BMP
    . #FFFFFF                legend: one character, then its colour
    k #000000
                             one empty line ends the legend
    ....kk....               the rows, top row first, all of one width

A 16-colour map may use only the 16 standard VGA colours, which the BMP's palette holds
in their usual order, so every 16-colour picture shares one palette. A 256-colour map gets
a palette of its own legend colours, in legend order, filled up to 256 entries with black.
The program takes the bottom-left pixel's colour as the transparent one, so the maps keep
their ground colour there.
"""

import os
import struct
import sys

VGA16 = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAP_DIR = os.path.join(ROOT, "resources", "pixelmaps")
BMP_DIR = os.path.join(ROOT, "resources", "images")


class MapError(Exception):
    pass


def parse_map(text, name):
    """Return (depth, legend {char: rgb int, in order}, rows [str])."""
    lines = text.splitlines()
    depth = None
    legend = {}
    i = 0
    # Header: comments, the depth line and the legend, up to the first empty line.
    while i < len(lines):
        line = lines[i].rstrip()
        i += 1
        if line.startswith(";"):
            continue
        if not line:
            if depth is None or not legend:
                continue  # blank lines before the header is complete are just spacing
            break
        if line.startswith("depth "):
            depth = int(line.split()[1])
            if depth not in (4, 8):
                raise MapError(f"{name}: depth must be 4 or 8, not {depth}")
            continue
        if len(line) >= 9 and line[1] == " " and line[2] == "#":
            ch, hexcol = line[0], line[3:].strip()
            if len(hexcol) != 6:
                raise MapError(f"{name}: bad colour in legend line {line!r}")
            if ch in legend:
                raise MapError(f"{name}: legend character {ch!r} given twice")
            legend[ch] = int(hexcol, 16)
            continue
        raise MapError(f"{name}: cannot read header line {line!r}")
    if depth is None:
        raise MapError(f"{name}: no depth line")
    rows = [l.rstrip("\n") for l in lines[i:]]
    while rows and not rows[-1].strip():
        rows.pop()
    if not rows:
        raise MapError(f"{name}: no pixel rows")
    width = len(rows[0])
    for y, row in enumerate(rows):
        if len(row) != width:
            raise MapError(f"{name}: row {y} is {len(row)} wide, the first is {width}")
        for x, ch in enumerate(row):
            if ch not in legend:
                raise MapError(f"{name}: row {y} column {x}: {ch!r} is not in the legend")
    if depth == 4:
        for ch, rgb in legend.items():
            if rgb not in VGA16:
                raise MapError(f"{name}: {ch!r} #{rgb:06X} is not one of the 16 VGA colours")
    elif len(set(legend.values())) > 256:
        raise MapError(f"{name}: more than 256 colours")
    return depth, legend, rows


def palette_for(depth, legend):
    if depth == 4:
        return list(VGA16)
    palette = []
    for rgb in legend.values():
        if rgb not in palette:
            palette.append(rgb)
    return palette + [0] * (256 - len(palette))


def encode_bmp(depth, legend, rows):
    palette = palette_for(depth, legend)
    index = {ch: palette.index(rgb) for ch, rgb in legend.items()}
    width, height = len(rows[0]), len(rows)
    stride = (width * depth + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):  # BMP rows run bottom-up
        line = bytearray(stride)
        for x, ch in enumerate(row):
            if depth == 8:
                line[x] = index[ch]
            elif x % 2 == 0:
                line[x // 2] |= index[ch] << 4  # high nibble is the left pixel
            else:
                line[x // 2] |= index[ch]
        pixels += line
    table = b"".join(struct.pack("<BBBB", rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16, 0)
                     for rgb in palette)
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, depth, 0, len(pixels),
                              0, 0, len(palette), 0)
    return file_header + info_header + table + bytes(pixels)


def main(argv):
    check = "--check" in argv[1:]
    names = sorted(n for n in os.listdir(MAP_DIR) if n.endswith(".txt"))
    if not names:
        print("no pixel maps in " + MAP_DIR, file=sys.stderr)
        return 1
    os.makedirs(BMP_DIR, exist_ok=True)
    stale = []
    for name in names:
        with open(os.path.join(MAP_DIR, name), encoding="ascii") as f:
            try:
                data = encode_bmp(*parse_map(f.read(), name))
            except MapError as e:
                print(e, file=sys.stderr)
                return 1
        target = os.path.join(BMP_DIR, name[:-4] + ".bmp")
        old = None
        if os.path.exists(target):
            with open(target, "rb") as f:
                old = f.read()
        if old == data:
            continue
        if check:
            stale.append(target)
            continue
        with open(target, "wb") as f:
            f.write(data)
        print("wrote " + os.path.relpath(target, ROOT))
    if stale:
        for target in stale:
            print("out of date: " + os.path.relpath(target, ROOT), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
