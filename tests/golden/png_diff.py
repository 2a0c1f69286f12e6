#!/usr/bin/env python3
"""Compares two 8-bit RGB PNGs pixel by pixel (the standard library only):
png_diff.py EXPECTED.png ACTUAL.png DIFF.png exits 0 when they are equal; otherwise it
writes DIFF.png (the expected picture dimmed, every differing pixel bright red), prints
how many pixels differ and where, and exits 1. Exit 2 when a file cannot be read."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from png_region import read_png  # noqa: E402


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    data = (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    try:
        expected = read_png(argv[1])
        actual = read_png(argv[2])
    except (OSError, ValueError, zlib.error) as error:
        print(f"cannot read the pictures: {error}")
        return 2
    if expected[:2] != actual[:2]:
        print(f"the sizes differ: {expected[0]}x{expected[1]} expected, "
              f"{actual[0]}x{actual[1]} drawn")
        return 1
    width, height = expected[:2]
    rows, count, box = [], 0, None
    for y in range(height):
        want, got = expected[2][y], actual[2][y]
        row = bytearray(b // 3 for b in want)
        if want != got:
            for x in range(width):
                if want[x * 3:x * 3 + 3] != got[x * 3:x * 3 + 3]:
                    row[x * 3:x * 3 + 3] = b"\xff\x00\x00"
                    count += 1
                    box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) \
                        if box else (x, y, x, y)
        rows.append(bytes(row))
    if count == 0:
        return 0
    write_png(argv[3], width, height, rows)
    print(f"{count} pixels differ, within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
