#!/usr/bin/env python3
# Writes velkora.ico: a key on a rounded blue square at 16, 32 and 48
# pixels, 32-bit colour with alpha. Run again only to change the picture.
import struct
import sys


def pixel(x, y, size):
    u, v = (x + 0.5) / size, (y + 0.5) / size
    r = 0.18
    cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    # The key: a ring on the left, the blade to the right with two teeth.
    dx, dy = u - 0.33, v - 0.5
    ring = 0.02 < dx * dx + dy * dy < 0.045
    blade = 0.45 < u < 0.82 and 0.46 < v < 0.54
    teeth = (0.62 < u < 0.68 or 0.74 < u < 0.8) and 0.54 <= v < 0.66
    if ring or blade or teeth:
        return (0xF5, 0xC8, 0x42, 0xFF)
    return (0x2B, 0x57, 0x9A, 0xFF)


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in (pixel(x, y, size) for x in range(size))))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"\0" * (mask_row * size)


sizes = [16, 32, 48]
images = [image(s) for s in sizes]
out = struct.pack("<HHH", 0, 1, len(sizes))
offset = 6 + 16 * len(sizes)
for s, data in zip(sizes, images):
    out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b"".join(images)
with open(sys.argv[1] if len(sys.argv) > 1 else "velkora.ico", "wb") as f:
    f.write(out)
