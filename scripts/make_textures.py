#!/usr/bin/env python3
"""Draws the game's own pictures into content/textures/ (PNG, RGBA) with the standard library.

Run it after changing a picture here; the PNG files it writes are committed.
  water.png          a tile of ripples for the village pond (it repeats and scrolls)
  stamina_fill.png   the stamina gauge's fill
  stamina_frame.png  the stamina gauge's frame: a dark border round a clear middle, drawn over
                     the fill at the frame's own size (306 by 16), so the fill shows through
  enemy_bar_frame.png  the enemy bar's frame (200 by 26): a dark box with a light rim, drawn
                       first, the fill drawn over it
  enemy_bar_fill.png   the enemy bar's fill: red, brighter along its top
  hud/walk.png       the walk/run pad's icon: two footprints striding up, white on clear (the
                     pads tint their icons), 128 by 128
"""
import math
import pathlib
import struct
import zlib

TEXTURES = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures"


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0 to 255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    (TEXTURES / name).write_bytes(png)


def water(x, y):
    # Two crossing ripple trains whose periods divide the tile, so the tile repeats seamlessly.
    size = 64
    u, v = 2 * math.pi * x / size, 2 * math.pi * y / size
    ripple = 0.5 * math.sin(2 * u + math.sin(v)) + 0.5 * math.sin(3 * v + 0.5 * math.sin(2 * u))
    light = max(0.0, ripple) ** 3  # thin bright crests
    return (int(40 + 150 * light), int(110 + 120 * light), int(190 + 60 * light), 255)


def stamina_fill(x, y):
    # A light green with a brighter upper half, so the gauge reads as a bar.
    return (120, 230, 90, 255) if y < 2 else (70, 200, 60, 255)


def stamina_frame(x, y, width=306, height=16, border=3):
    inside = border <= x < width - border and border <= y < height - border
    return (0, 0, 0, 0) if inside else (16, 20, 24, 235)


def enemy_bar_frame(x, y, width=200, height=26):
    rim = x in (0, width - 1) or y in (0, height - 1)
    return (230, 220, 200, 255) if rim else (30, 20, 24, 220)


def enemy_bar_fill(x, y):
    return (250, 90, 70, 255) if y < 2 else (200, 30, 30, 255)


def footprints(x, y, samples=4):
    # Each print is a forefoot and a heel, ellipses turned a little outward; the pixel's alpha is
    # the share of its sub-samples inside, so the edges are smooth.
    prints = ((84, 30, 12), (42, 56, -12))  # the forefoot's centre and the turn in degrees

    def inside(px, py):
        for cx, cy, turn in prints:
            a = math.radians(turn)
            # The pixel in the print's own frame: the forefoot at its origin, the heel below it.
            u, v = px - cx, py - cy
            u, v = u * math.cos(a) + v * math.sin(a), -u * math.sin(a) + v * math.cos(a)
            for ex, ey, rx, ry in ((0, 0, 17, 24), (1, 44, 12, 14)):
                if ((u - ex) / rx) ** 2 + ((v - ey) / ry) ** 2 <= 1:
                    return True
        return False

    hits = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
               for i in range(samples) for j in range(samples))
    return (255, 255, 255, round(255 * hits / samples ** 2))


if __name__ == "__main__":
    write_png("water.png", 64, 64, water)
    write_png("stamina_fill.png", 4, 4, stamina_fill)
    write_png("stamina_frame.png", 306, 16, stamina_frame)
    write_png("enemy_bar_frame.png", 200, 26, enemy_bar_frame)
    write_png("enemy_bar_fill.png", 4, 4, enemy_bar_fill)
    write_png("hud/walk.png", 128, 128, footprints)
