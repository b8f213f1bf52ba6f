#!/usr/bin/env python3
"""Turn text pixel maps into BMP files: Pixmoor's own pictures and its sample glyphs.

Two folders of maps, each with the folder its BMP files go to:

    resources   resources/pixelmaps/*.txt  ->  resources/images/   (built into the program)
    samples     samples/pixelmaps/*.txt    ->  samples/            (the glyphs `make run` shows)

The maps are the editable source; the BMP files are generated from them and committed next
to them. Run this after editing a map:

    python3 tools/pixelmap_to_bmp.py                    # rewrite every BMP of both folders
    python3 tools/pixelmap_to_bmp.py samples            # only the named folders
    python3 tools/pixelmap_to_bmp.py --check [FOLDER]   # fail if a BMP is missing, out of
                                                        # date, or has no map

A map named NAME.txt makes NAME.bmp; a map whose NAME already ends in .bmp, in any letter
case (Edit-Find.BMP.txt), makes NAME itself, so a sample can carry any spelling.

Pixel map format (plain text, one file per picture):

    ; comment lines start with a semicolon
    depth 4                  bits per pixel: 1, 4, 8 or 24
    compression rle8         optional: rle8 (depth 8) or rle4 (depth 4); default none
    rows top-down            optional: store the top row first (negative height);
                             default bottom-up, as most BMP files are
    . #FFFFFF                legend: one character, then its colour
    k #000000
                             one empty line ends the legend
    ....kk....               the rows, top row first, all of one width

A 16-colour map may use only the 16 standard VGA colours, which the BMP's palette holds
in their usual order, so every 16-colour picture shares one palette. A 2-colour map gets
a palette of its (at most two) legend colours in legend order, and a 256-colour map one of
its legend colours in legend order, filled up to 256 entries with black. A 24-bit map may
use any colours and has no palette. Run-length compressed rows are always bottom-up, as
the format demands.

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
FOLDERS = {
    "resources": (os.path.join(ROOT, "resources", "pixelmaps"),
                  os.path.join(ROOT, "resources", "images")),
    "samples": (os.path.join(ROOT, "samples", "pixelmaps"), os.path.join(ROOT, "samples")),
}

# BMP compression codes.
BI_RGB, BI_RLE8, BI_RLE4 = 0, 1, 2
COMPRESSIONS = {"none": (BI_RGB, None), "rle8": (BI_RLE8, 8), "rle4": (BI_RLE4, 4)}


class MapError(Exception):
    pass


class PixelMap:
    def __init__(self, depth, legend, rows, compression=BI_RGB, top_down=False):
        self.depth = depth
        self.legend = legend  # {char: rgb int}, in legend order
        self.rows = rows  # top row first
        self.compression = compression
        self.top_down = top_down


def parse_map(text, name):
    """Read a pixel map; raise MapError saying what is wrong with it."""
    lines = text.splitlines()
    depth = None
    compression = BI_RGB
    top_down = False
    legend = {}
    i = 0
    # Header: comments, the format lines and the legend, up to the first empty line.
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
            if depth not in (1, 4, 8, 24):
                raise MapError(f"{name}: depth must be 1, 4, 8 or 24, not {depth}")
            continue
        if line.startswith("compression "):
            word = line.split()[1]
            if word not in COMPRESSIONS:
                raise MapError(f"{name}: compression must be rle8, rle4 or none, not {word}")
            compression = COMPRESSIONS[word][0]
            continue
        if line.startswith("rows "):
            word = line.split()[1]
            if word not in ("top-down", "bottom-up"):
                raise MapError(f"{name}: rows must be top-down or bottom-up, not {word}")
            top_down = word == "top-down"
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
    for word, (code, needs) in COMPRESSIONS.items():
        if code == compression and needs is not None and needs != depth:
            raise MapError(f"{name}: {word} needs depth {needs}, not {depth}")
    if compression != BI_RGB and top_down:
        raise MapError(f"{name}: compressed rows cannot be stored top-down")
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
    colours = len(set(legend.values()))
    if depth == 4:
        for ch, rgb in legend.items():
            if rgb not in VGA16:
                raise MapError(f"{name}: {ch!r} #{rgb:06X} is not one of the 16 VGA colours")
    elif depth in (1, 8) and colours > 1 << depth:
        raise MapError(f"{name}: more than {1 << depth} colours")
    return PixelMap(depth, legend, rows, compression, top_down)


def palette_for(depth, legend):
    if depth == 24:
        return []
    if depth == 4:
        return list(VGA16)
    palette = []
    for rgb in legend.values():
        if rgb not in palette:
            palette.append(rgb)
    return palette + [0] * ((1 << depth) - len(palette))


def pack_row(values, depth):
    """One uncompressed row, padded to a multiple of four bytes."""
    line = bytearray((len(values) * depth + 31) // 32 * 4)
    per_byte = 8 // depth if depth < 8 else 0
    for x, v in enumerate(values):
        if depth == 24:
            line[3 * x:3 * x + 3] = bytes((v & 0xFF, (v >> 8) & 0xFF, v >> 16))
        elif depth == 8:
            line[x] = v
        else:  # the leftmost pixel sits in the highest bits of its byte
            shift = 8 - depth * (x % per_byte + 1)
            line[x // per_byte] |= v << shift
    return line


def runs(values):
    """The row as [value, length] runs of equal neighbours, each at most 255 long."""
    out = []
    for v in values:
        if out and out[-1][0] == v and out[-1][1] < 255:
            out[-1][1] += 1
        else:
            out.append([v, 1])
    return out


def rle_row(values, depth):
    """One row in RLE8 or RLE4: runs of three or more pixels as encoded runs, what lies
    between them as absolute runs (escape 0, count), which must hold at least three pixels
    and end on a 16-bit boundary; shorter stretches become encoded runs of their own."""
    out = bytearray()

    def encoded(value, length):
        out.extend((length, value if depth == 8 else value << 4 | value))

    def literal(pixels):
        while pixels:
            part, pixels = pixels[:255], pixels[255:]
            if len(part) < 3:
                for value, length in runs(part):
                    encoded(value, length)
                continue
            if depth == 8:
                data = bytearray(part)
            else:
                data = bytearray((len(part) + 1) // 2)
                for x, v in enumerate(part):
                    data[x // 2] |= v << (4 if x % 2 == 0 else 0)
            if len(data) % 2:
                data.append(0)
            out.extend((0, len(part)))
            out.extend(data)

    pending = []
    for value, length in runs(values):
        if length >= 3:
            literal(pending)
            pending = []
            encoded(value, length)
        else:
            pending += [value] * length
    literal(pending)
    return out


def encode_bmp(pixmap):
    depth, rows = pixmap.depth, pixmap.rows
    palette = palette_for(depth, pixmap.legend)
    if depth == 24:
        index = dict(pixmap.legend)
    else:
        index = {ch: palette.index(rgb) for ch, rgb in pixmap.legend.items()}
    width, height = len(rows[0]), len(rows)
    stored = rows if pixmap.top_down else list(reversed(rows))  # BMP rows run bottom-up
    values = [[index[ch] for ch in row] for row in stored]
    pixels = bytearray()
    if pixmap.compression == BI_RGB:
        for row in values:
            pixels += pack_row(row, depth)
    else:
        for y, row in enumerate(values):
            pixels += rle_row(row, depth)
            # End of line between rows, end of bitmap after the last one.
            pixels += b"\x00\x01" if y == len(values) - 1 else b"\x00\x00"
    table = b"".join(struct.pack("<BBBB", rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16, 0)
                     for rgb in palette)
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, -height if pixmap.top_down else height,
                              1, depth, pixmap.compression, len(pixels), 0, 0, len(palette), 0)
    return file_header + info_header + table + bytes(pixels)


def bmp_name(map_name):
    stem = map_name[:-4]
    return stem if stem.lower().endswith(".bmp") else stem + ".bmp"


def convert_folder(map_dir, bmp_dir, check):
    """Write (or, with check, compare) the BMP of every map in map_dir; return the
    messages of what failed."""
    names = sorted(n for n in os.listdir(map_dir) if n.endswith(".txt"))
    if not names:
        return ["no pixel maps in " + map_dir]
    os.makedirs(bmp_dir, exist_ok=True)
    problems = []
    made = set()
    for name in names:
        with open(os.path.join(map_dir, name), encoding="ascii") as f:
            try:
                data = encode_bmp(parse_map(f.read(), name))
            except MapError as e:
                problems.append(str(e))
                continue
        target = os.path.join(bmp_dir, bmp_name(name))
        made.add(bmp_name(name))
        old = None
        if os.path.exists(target):
            with open(target, "rb") as f:
                old = f.read()
        if old == data:
            continue
        if check:
            problems.append("out of date: " + os.path.relpath(target, ROOT))
            continue
        with open(target, "wb") as f:
            f.write(data)
        print("wrote " + os.path.relpath(target, ROOT))
    # A BMP without a map cannot be remade, so nothing keeps it honest.
    for name in sorted(os.listdir(bmp_dir)):
        path = os.path.join(bmp_dir, name)
        if name.lower().endswith(".bmp") and name not in made and os.path.isfile(path):
            problems.append("no pixel map for " + os.path.relpath(path, ROOT))
    return problems


def main(argv):
    args = argv[1:]
    check = "--check" in args
    chosen = [a for a in args if a != "--check"] or list(FOLDERS)
    unknown = [a for a in chosen if a not in FOLDERS]
    if unknown:
        print(f"unknown folder {unknown[0]!r}; known: {', '.join(FOLDERS)}", file=sys.stderr)
        return 2
    problems = []
    for key in chosen:
        problems += convert_folder(*FOLDERS[key], check)
    for message in problems:
        print(message, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
