#!/usr/bin/env python3
"""Writes code128.ttf: the "Code 128" barcode font of the part labels.

Each glyph is the bar pattern of one Code 128 symbol value (ISO/IEC 15417):
values 0 to 94 at U+0020 to U+007E (value + 32), values 95 to 106 at U+00C8 to
U+00D3 (value + 105), so Start B (104) is U+00D1 and Stop (106) is U+00D3. A
module is 20 units of the 1000-unit em; bars fill the line from the descent to
the ascent, and the glyphs carry no side bearings, so a symbol text of Start B,
data, check character and Stop draws a complete barcode. Run it after changing
it and commit the font:  python3 res/fonts/make-code128-font.py res/fonts/code128.ttf
"""
import struct
import sys

PATTERNS = [
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
]
UNITS = 1000
MODULE = 20
ASCENT = 800
DESCENT = 200
FAMILY = "Code 128"


def glyph(pattern):
    """The outline (bars as rectangles) and the advance of one symbol."""
    bars, x = [], 0
    for i, width in enumerate(int(c) for c in pattern):
        if i % 2 == 0:
            bars.append((x, x + width * MODULE))
        x += width * MODULE
    ends, flags, xs, ys = [], [], [], []
    px = py = 0
    for x0, x1 in bars:
        # Clockwise, as TrueType wants outer contours.
        for cx, cy in ((x0, -DESCENT), (x0, ASCENT), (x1, ASCENT), (x1, -DESCENT)):
            flags.append(1)
            xs.append(cx - px)
            ys.append(cy - py)
            px, py = cx, cy
        ends.append(len(flags) - 1)
    data = struct.pack(">hhhhh", len(bars), 0, -DESCENT, x, ASCENT)
    data += struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    data += bytes(flags) + struct.pack(">%dh" % len(xs), *xs) + struct.pack(">%dh" % len(ys), *ys)
    data += b"\0" * (-len(data) % 4)
    return data, x, len(flags), len(bars)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap():
    segments = [(0x20, 0x7E, 1 - 0x20), (0xC8, 0xD3, 1 + 95 - 0xC8), (0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    search = 2 ** (count.bit_length() - 1) * 2
    selector = count.bit_length() - 1
    body = struct.pack(">%dH" % count, *[s[1] for s in segments]) + b"\0\0"
    body += struct.pack(">%dH" % count, *[s[0] for s in segments])
    body += struct.pack(">%dH" % count, *[s[2] & 0xFFFF for s in segments])
    body += struct.pack(">%dH" % count, *[0] * count)
    sub = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, count * 2, search, selector, count * 2 - search) + body
    return struct.pack(">HHHHIHHI", 0, 2, 0, 3, 20, 3, 1, 20) + sub


def name():
    strings = {1: FAMILY, 2: "Regular", 3: "Velquor Code 128 1.0", 4: FAMILY, 5: "Version 1.0", 6: "Code128"}
    records, pool = b"", b""
    for key, text in strings.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, key, len(encoded), len(pool))
        pool += encoded
    return struct.pack(">HHH", 0, len(strings), 6 + len(records)) + records + pool


def main(path):
    glyphs = [(b"", 600, 0, 0)] + [glyph(p) for p in PATTERNS]
    glyf, loca = b"", []
    for data, _, _, _ in glyphs:
        loca.append(len(glyf))
        glyf += data
    loca.append(len(glyf))
    widest = max(g[1] for g in glyphs)
    tables = {
        b"cmap": cmap(),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, UNITS, 0, 0,
                             0, -DESCENT, widest, ASCENT, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, ASCENT, -DESCENT, 0, widest, 0, 0, widest, 1, 0, 0,
                             0, 0, 0, 0, 0, len(glyphs)),
        b"hmtx": b"".join(struct.pack(">Hh", g[1], 0) for g in glyphs),
        b"loca": struct.pack(">%dI" % len(loca), *loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), max(g[2] for g in glyphs),
                             max(g[3] for g in glyphs), 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name(),
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHHIIhhHHH", 4, 11 * MODULE, 400, 5, 0,
                             650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0, b"\0" * 10, 1, 0, 0, 0, b"VELQ",
                             0x40, 0x20, 0xD3, ASCENT, -DESCENT, 0, ASCENT, DESCENT, 1, 0, 0, ASCENT, 0, 0x20, 1),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    count = len(tags)
    search = 2 ** (count.bit_length() - 1) * 16
    header = struct.pack(">IHHHH", 0x10000, count, search, count.bit_length() - 1, count * 16 - search)
    offset = len(header) + 16 * count
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    head = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[: tags.index(b"head")])
    struct.pack_into(">I", font, head + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(font)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "code128.ttf")
