#!/usr/bin/env python3
"""Compares a block of one 8-bit RGB PNG with a block of another (the standard library
only): png_region.py A.png AX AY B.png BX BY W H exits 0 when the blocks are equal,
1 when they differ, 2 when a file cannot be read."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 2:
                raise ValueError("not 8-bit RGB")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def block(image, x, y, w, h):
    width, height, rows = image
    if x < 0 or y < 0 or x + w > width or y + h > height:
        raise ValueError("block outside the picture")
    return [rows[y + r][x * 3:(x + w) * 3] for r in range(h)]


def main(argv):
    try:
        a, ax, ay, b, bx, by, w, h = argv[1:9]
        first = block(read_png(a), int(ax), int(ay), int(w), int(h))
        second = block(read_png(b), int(bx), int(by), int(w), int(h))
    except (OSError, ValueError, zlib.error) as error:
        print(f"png_region: {error}", file=sys.stderr)
        return 2
    return 0 if first == second else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
