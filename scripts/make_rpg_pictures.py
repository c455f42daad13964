#!/usr/bin/python3
"""Draws the role-playing layer's pictures into content/textures/rpg/: the frames of its windows
(window, slot, button, tooltip box), the icons of items, equipment and skills, and the buff icons
shown at the screen's left edge. Needs Debian's python3-pil.

    /usr/bin/python3 scripts/make_rpg_pictures.py

Icons are drawn four times larger than they are kept and scaled down, which smooths their edges.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "rpg")
ICON = 64      # pixels of a kept icon
SCALE = 4      # drawn at this many times the size
S = ICON * SCALE


def save(image, name):
    image.save(os.path.join(ROOT, name + ".png"), optimize=True)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(colour, amount):
    """amount > 0 lightens towards white, < 0 darkens towards black."""
    target = (255, 255, 255) if amount > 0 else (0, 0, 0)
    rgb = mix(colour[:3], target, abs(amount))
    return rgb + tuple(colour[3:])


# ---------------------------------------------------------------- frames of the windows

def vertical_gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGBA", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line((0, y, w, y), fill=mix(top, bottom, y / max(h - 1, 1)))
    return img


def window_frame():
    """A dark wooden panel with a gold trim and a title band; kept at 128 x 128, border 26."""
    size = 128
    img = vertical_gradient((size, size), (52, 40, 30, 244), (34, 26, 20, 244))
    d = ImageDraw.Draw(img)
    # Grain: faint horizontal streaks.
    for y in range(30, size - 8, 5):
        d.line((8, y, size - 8, y), fill=(62, 48, 36, 244) if y % 10 else (44, 34, 26, 244))
    # The title band.
    band = vertical_gradient((size - 8, 22), (120, 78, 36, 255), (72, 44, 20, 255))
    img.paste(band, (4, 4))
    d.line((4, 26, size - 5, 26), fill=(214, 170, 80, 255), width=2)
    # Outer dark edge, gold trim, inner shadow.
    d.rectangle((0, 0, size - 1, size - 1), outline=(14, 10, 6, 255), width=2)
    d.rectangle((2, 2, size - 3, size - 3), outline=(222, 180, 92, 255), width=2)
    d.rectangle((4, 4, size - 5, size - 5), outline=(110, 76, 36, 255), width=1)
    # Rivets in the corners.
    for cx, cy in ((9, 9), (size - 10, 9), (9, size - 10), (size - 10, size - 10)):
        d.ellipse((cx - 3, cy - 3, cx + 3, cy + 3), fill=(240, 206, 120, 255), outline=(90, 60, 20, 255))
    save(img, "frame_window")


def slot_frame():
    """A sunken square for an item or skill; kept at 64 x 64, border 12."""
    size = 64
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, size - 1, size - 1), fill=(20, 16, 14, 235))
    # Bevel: dark at the top left, light at the bottom right (it lies deeper than the panel).
    d.line((1, 1, size - 2, 1), fill=(6, 4, 2, 255), width=2)
    d.line((1, 1, 1, size - 2), fill=(6, 4, 2, 255), width=2)
    d.line((2, size - 2, size - 2, size - 2), fill=(120, 96, 66, 255), width=2)
    d.line((size - 2, 2, size - 2, size - 2), fill=(120, 96, 66, 255), width=2)
    d.rectangle((0, 0, size - 1, size - 1), outline=(168, 128, 62, 255), width=1)
    # A soft glow in the middle so an empty slot is not a hole.
    glow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((12, 12, size - 12, size - 12), fill=(70, 56, 42, 120))
    img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(8)))
    save(img, "frame_slot")


def button_frame():
    """A raised bronze button; kept at 64 x 40, border 10."""
    w, h = 64, 40
    img = vertical_gradient((w, h), (170, 118, 54, 255), (104, 64, 26, 255))
    d = ImageDraw.Draw(img)
    d.line((2, 2, w - 3, 2), fill=(236, 196, 120, 255), width=2)
    d.line((2, 2, 2, h - 3), fill=(206, 160, 90, 255), width=1)
    d.line((2, h - 3, w - 3, h - 3), fill=(60, 36, 12, 255), width=2)
    d.line((w - 3, 2, w - 3, h - 3), fill=(70, 42, 16, 255), width=1)
    d.rectangle((0, 0, w - 1, h - 1), outline=(24, 14, 6, 255), width=1)
    save(img, "frame_button")


def tooltip_frame():
    """Old parchment behind the tooltip text; kept at 64 x 64, border 10."""
    size = 64
    img = vertical_gradient((size, size), (236, 220, 180, 240), (214, 192, 146, 240))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, size - 1, size - 1), outline=(96, 70, 36, 255), width=2)
    d.rectangle((3, 3, size - 4, size - 4), outline=(176, 146, 96, 255), width=1)
    save(img, "frame_tooltip")


# ---------------------------------------------------------------- icons

def canvas():
    return Image.new("RGBA", (S, S), (0, 0, 0, 0))


def finish(img, name, shadow=True):
    if shadow:
        # A soft drop shadow under the shape lifts it off the slot.
        alpha = img.split()[3]
        dark = Image.new("RGBA", img.size, (0, 0, 0, 0))
        dark.putalpha(alpha.point(lambda a: a * 0.55))
        dark = dark.filter(ImageFilter.GaussianBlur(SCALE * 2))
        base = Image.new("RGBA", img.size, (0, 0, 0, 0))
        base.paste(dark, (SCALE * 2, SCALE * 3), dark)
        img = Image.alpha_composite(base, img)
    save(img.resize((ICON, ICON), Image.LANCZOS), name)


def p(*points):
    """Icon coordinates from 0 to 64, to the drawing scale."""
    return [v * SCALE for v in points]


def flask(colour, name, neck=(58, 46, 36, 255), mark=None):
    img = canvas()
    d = ImageDraw.Draw(img)
    # The round belly with its liquid, a highlight, the neck and a cork.
    d.ellipse(p(12, 20, 52, 60), fill=(210, 230, 240, 150), outline=(40, 50, 60, 255), width=SCALE * 2)
    liquid = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(liquid)
    ld.ellipse(p(15, 23, 49, 57), fill=colour)
    ld.rectangle(p(0, 0, 64, 33), fill=(0, 0, 0, 0))
    ld.ellipse(p(15, 30, 49, 36), fill=shade(colour, 0.35))
    img = Image.alpha_composite(img, liquid)
    d = ImageDraw.Draw(img)
    d.ellipse(p(20, 38, 30, 50), fill=(255, 255, 255, 110))
    d.ellipse(p(21, 26, 27, 32), fill=(255, 255, 255, 150))
    d.rectangle(p(25, 10, 39, 22), fill=(200, 224, 236, 170), outline=(40, 50, 60, 255), width=SCALE * 2)
    d.rounded_rectangle(p(23, 4, 41, 12), radius=SCALE * 2, fill=(150, 102, 56, 255), outline=neck, width=SCALE)
    if mark:
        mark(d)
    finish(img, name)


def cross(d):
    d.rectangle(p(29, 36, 35, 54), fill=(255, 255, 255, 230))
    d.rectangle(p(23, 42, 41, 48), fill=(255, 255, 255, 230))


def leaf_mark(d):
    d.ellipse(p(26, 36, 40, 54), fill=(236, 255, 220, 230))
    d.line(p(28, 52, 38, 38), fill=(60, 120, 40, 255), width=SCALE * 2)


def star_mark(d):
    star(d, 32, 45, 10, 4.5, (255, 250, 210, 240))


def star(d, cx, cy, outer, inner, fill, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d.polygon([v * SCALE for xy in pts for v in xy], fill=fill)


def herb():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.line(p(32, 60, 32, 22), fill=(70, 110, 40, 255), width=SCALE * 3)
    for (x0, y0, x1, y1, tilt) in ((10, 20, 34, 34, 1), (30, 14, 54, 28, -1), (12, 36, 34, 50, 1),
                                   (30, 32, 54, 46, -1), (22, 4, 42, 20, 0)):
        d.ellipse(p(x0, y0, x1, y1), fill=(92, 170, 64, 255), outline=(36, 80, 26, 255), width=SCALE * 2)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        d.line(p(cx - 7 * (tilt or 0.3), cy + 3, cx + 7 * (tilt or 0.3), cy - 3), fill=(60, 120, 40, 255), width=SCALE)
    finish(img, "item_herb")


def mushroom():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(p(24, 30, 40, 58), radius=SCALE * 5, fill=(236, 226, 200, 255), outline=(120, 100, 70, 255), width=SCALE * 2)
    d.pieslice(p(6, 8, 58, 52), 180, 360, fill=(120, 90, 210, 255), outline=(50, 30, 100, 255), width=SCALE * 2)
    for cx, cy, r in ((20, 20, 4), (34, 14, 3), (44, 24, 4), (28, 26, 3)):
        d.ellipse(p(cx - r, cy - r, cx + r, cy + r), fill=(200, 250, 255, 255))
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse(p(6, 4, 58, 40), fill=(150, 220, 255, 70))
    img = Image.alpha_composite(glow.filter(ImageFilter.GaussianBlur(SCALE * 4)), img)
    finish(img, "item_mushroom")


def ore():
    img = canvas()
    d = ImageDraw.Draw(img)
    rock = [(8, 40), (16, 20), (32, 12), (50, 18), (58, 38), (46, 56), (20, 56)]
    d.polygon([v * SCALE for xy in rock for v in xy], fill=(110, 108, 116, 255), outline=(40, 40, 46, 255))
    d.polygon(p(16, 20, 32, 12, 30, 30, 14, 36), fill=(150, 148, 156, 255))
    d.polygon(p(32, 12, 50, 18, 44, 34, 30, 30), fill=(130, 128, 136, 255))
    for cx, cy in ((24, 40), (40, 28), (36, 46)):
        d.polygon(p(cx, cy - 5, cx + 4, cy, cx, cy + 5, cx - 4, cy), fill=(230, 150, 70, 255))
    d.line([v * SCALE for xy in rock + rock[:1] for v in xy], fill=(40, 40, 46, 255), width=SCALE * 2)
    finish(img, "item_ore")


def fang():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.polygon(p(18, 8, 46, 8, 40, 30, 26, 58, 24, 30), fill=(244, 238, 216, 255), outline=(110, 96, 70, 255))
    d.polygon(p(22, 10, 30, 10, 28, 30, 26, 50), fill=(255, 255, 245, 255))
    d.rounded_rectangle(p(14, 4, 50, 14), radius=SCALE * 3, fill=(150, 60, 50, 255), outline=(70, 24, 18, 255), width=SCALE * 2)
    finish(img, "item_fang")


def apple():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.ellipse(p(8, 16, 36, 58), fill=(210, 40, 40, 255), outline=(100, 10, 10, 255), width=SCALE * 2)
    d.ellipse(p(28, 16, 56, 58), fill=(210, 40, 40, 255), outline=(100, 10, 10, 255), width=SCALE * 2)
    d.ellipse(p(14, 20, 50, 56), fill=(214, 44, 44, 255))
    d.ellipse(p(16, 24, 26, 36), fill=(255, 160, 150, 200))
    d.line(p(32, 20, 34, 6), fill=(90, 60, 30, 255), width=SCALE * 3)
    d.ellipse(p(34, 4, 50, 14), fill=(80, 170, 60, 255), outline=(30, 80, 20, 255), width=SCALE)
    finish(img, "item_apple")


def sword(name, blade=(214, 222, 232, 255), guard=(200, 160, 60, 255), long=True):
    img = canvas()
    d = ImageDraw.Draw(img)
    tip = (56, 8) if long else (50, 14)
    # A blade on the diagonal, from the lower left hilt to the upper right tip.
    d.polygon(p(20, 40, 24, 44, tip[0], tip[1] + 4, tip[0] + 1, tip[1] - 1, tip[0] - 4, tip[1]), fill=blade,
              outline=(60, 66, 80, 255))
    d.line(p(22, 42, tip[0] - 1, tip[1] + 1), fill=shade(blade, 0.5), width=SCALE)
    d.line(p(12, 34, 30, 52), fill=guard, width=SCALE * 5)
    d.line(p(20, 44, 10, 54), fill=(90, 54, 28, 255), width=SCALE * 5)
    d.ellipse(p(4, 52, 12, 60), fill=guard, outline=(90, 60, 20, 255), width=SCALE)
    finish(img, name)


def axe():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.line(p(12, 60, 40, 8), fill=(100, 64, 32, 255), width=SCALE * 5)
    d.line(p(13, 58, 40, 9), fill=(150, 104, 56, 255), width=SCALE * 2)
    # A broad blade on the right of the haft, its curved edge outwards.
    blade = [(34, 12), (48, 2), (60, 14), (58, 34), (46, 32), (38, 24)]
    d.polygon([v * SCALE for xy in blade for v in xy], fill=(168, 174, 186, 255))
    d.line([v * SCALE for xy in blade + blade[:1] for v in xy], fill=(50, 54, 64, 255), width=SCALE * 2)
    d.line(p(49, 4, 60, 15, 58, 32), fill=(240, 244, 250, 255), width=SCALE * 2)
    d.polygon(p(30, 18, 40, 10, 44, 16, 36, 24), fill=(90, 60, 30, 255))
    finish(img, "weapon_axe")


def staff():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.line(p(12, 60, 40, 18), fill=(112, 74, 40, 255), width=SCALE * 4)
    d.line(p(14, 58, 40, 20), fill=(150, 106, 62, 255), width=SCALE)
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse(p(34, 8, 58, 32), fill=(120, 200, 255, 160))
    img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(SCALE * 3)))
    d = ImageDraw.Draw(img)
    d.polygon(p(38, 24, 42, 14, 48, 10, 48, 18, 44, 26), fill=(112, 74, 40, 255))
    d.ellipse(p(38, 12, 54, 28), fill=(110, 210, 255, 255), outline=(30, 80, 140, 255), width=SCALE * 2)
    d.ellipse(p(41, 15, 46, 20), fill=(240, 255, 255, 255))
    finish(img, "weapon_staff")


def hammer():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.line(p(12, 60, 38, 20), fill=(100, 66, 36, 255), width=SCALE * 5)
    head = [(26, 12), (48, 2), (60, 24), (38, 34)]
    d.polygon([v * SCALE for xy in head for v in xy], fill=(96, 100, 110, 255), outline=(36, 38, 46, 255))
    d.polygon(p(26, 12, 48, 2, 52, 10, 30, 20), fill=(140, 144, 154, 255))
    for cx, cy in ((36, 18), (48, 14), (44, 26)):
        d.polygon(p(cx, cy - 4, cx + 3, cy, cx, cy + 4, cx - 3, cy), fill=(210, 214, 224, 255))
    finish(img, "weapon_hammer")


def vest(name, body, trim, plate=False):
    img = canvas()
    d = ImageDraw.Draw(img)
    outline = [(18, 6), (26, 10), (38, 10), (46, 6), (58, 16), (52, 28), (50, 58), (14, 58), (12, 28), (6, 16)]
    d.polygon([v * SCALE for xy in outline for v in xy], fill=body, outline=(30, 20, 14, 255))
    d.line([v * SCALE for xy in outline + outline[:1] for v in xy], fill=(30, 20, 14, 255), width=SCALE * 2)
    d.polygon(p(26, 10, 32, 22, 38, 10), fill=shade(body, -0.35))
    if plate:
        for y in (28, 40):
            d.rounded_rectangle(p(18, y, 46, y + 10), radius=SCALE * 2, fill=shade(body, 0.25), outline=trim, width=SCALE)
        for cx, cy in ((20, 18), (44, 18)):
            d.ellipse(p(cx - 3, cy - 3, cx + 3, cy + 3), fill=trim)
    else:
        d.line(p(32, 22, 32, 56), fill=trim, width=SCALE * 2)
        for y in (28, 36, 44, 52):
            d.ellipse(p(34, y - 2, 38, y + 2), fill=trim)
        d.line(p(14, 48, 50, 48), fill=shade(body, -0.25), width=SCALE * 3)
    finish(img, name)


def robe():
    img = canvas()
    d = ImageDraw.Draw(img)
    outline = [(22, 4), (42, 4), (56, 18), (50, 24), (46, 20), (54, 60), (10, 60), (18, 20), (14, 24), (8, 18)]
    d.polygon([v * SCALE for xy in outline for v in xy], fill=(70, 60, 160, 255))
    d.line([v * SCALE for xy in outline + outline[:1] for v in xy], fill=(24, 18, 60, 255), width=SCALE * 2)
    d.polygon(p(26, 4, 32, 18, 38, 4), fill=(40, 30, 100, 255))
    d.line(p(32, 18, 32, 60), fill=(230, 190, 80, 255), width=SCALE * 2)
    d.line(p(12, 56, 52, 56), fill=(230, 190, 80, 255), width=SCALE * 2)
    star(d, 24, 38, 5, 2, (230, 220, 140, 255))
    star(d, 42, 46, 4, 1.8, (230, 220, 140, 255))
    finish(img, "armor_robe")


def round_badge(img, fill, ring):
    d = ImageDraw.Draw(img)
    d.ellipse(p(2, 2, 62, 62), fill=fill, outline=ring, width=SCALE * 3)
    d.ellipse(p(8, 8, 56, 56), outline=shade(ring, 0.4), width=SCALE)
    return d


def venom_bolt():
    img = canvas()
    d = round_badge(img, (24, 44, 20, 255), (110, 200, 70, 255))
    for i, r in enumerate((14, 10, 7)):
        cx, cy = 38 - i * 9, 26 + i * 9
        d.ellipse(p(cx - r, cy - r, cx + r, cy + r), fill=mix((150, 255, 90), (60, 140, 40), i / 2) + (255,))
    d.ellipse(p(34, 18, 40, 24), fill=(230, 255, 200, 255))
    for cx, cy in ((18, 20), (46, 44), (22, 46)):
        d.ellipse(p(cx - 2, cy - 2, cx + 2, cy + 2), fill=(150, 240, 90, 255))
    finish(img, "skill_venom", shadow=False)


def quake():
    img = canvas()
    d = round_badge(img, (54, 36, 20, 255), (220, 150, 60, 255))
    d.polygon(p(10, 44, 54, 44, 60, 54, 4, 54), fill=(120, 84, 44, 255))
    d.line(p(32, 12, 26, 24, 36, 30, 28, 42, 34, 50), fill=(255, 220, 120, 255), width=SCALE * 3, joint="curve")
    for x in (14, 48):
        d.arc(p(x - 10, 30, x + 10, 50), 200, 340, fill=(255, 200, 100, 255), width=SCALE * 2)
    star(d, 18, 20, 5, 2, (255, 255, 160, 255), 4)
    star(d, 46, 22, 5, 2, (255, 255, 160, 255), 4)
    finish(img, "skill_quake", shadow=False)


def mend():
    img = canvas()
    d = round_badge(img, (20, 46, 34, 255), (120, 230, 140, 255))
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse(p(14, 14, 50, 50), fill=(170, 255, 190, 160))
    img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(SCALE * 4)))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(p(27, 14, 37, 50), radius=SCALE * 2, fill=(250, 255, 250, 255))
    d.rounded_rectangle(p(14, 27, 50, 37), radius=SCALE * 2, fill=(250, 255, 250, 255))
    d.rounded_rectangle(p(29, 16, 35, 48), radius=SCALE, fill=(90, 220, 120, 255))
    d.rounded_rectangle(p(16, 29, 48, 35), radius=SCALE, fill=(90, 220, 120, 255))
    finish(img, "skill_mend", shadow=False)


def ward():
    img = canvas()
    d = round_badge(img, (20, 30, 56, 255), (120, 170, 255, 255))
    shield_shape(d, (90, 140, 230, 255), (220, 236, 255, 255))
    finish(img, "skill_ward", shadow=False)


def summon():
    img = canvas()
    d = round_badge(img, (46, 26, 52, 255), (210, 140, 240, 255))
    # A pup's head: ears, face, eyes and nose.
    d.polygon(p(16, 26, 20, 10, 28, 22), fill=(200, 150, 90, 255))
    d.polygon(p(48, 26, 44, 10, 36, 22), fill=(200, 150, 90, 255))
    d.ellipse(p(16, 18, 48, 50), fill=(220, 170, 110, 255), outline=(100, 60, 30, 255), width=SCALE * 2)
    d.ellipse(p(24, 34, 40, 50), fill=(250, 230, 200, 255))
    d.ellipse(p(23, 28, 28, 33), fill=(30, 20, 20, 255))
    d.ellipse(p(36, 28, 41, 33), fill=(30, 20, 20, 255))
    d.ellipse(p(29, 37, 35, 41), fill=(40, 24, 24, 255))
    star(d, 50, 46, 6, 2.5, (255, 240, 150, 255), 4)
    finish(img, "skill_summon", shadow=False)


def shield_shape(d, fill, rim, centre=(32, 32), size=1.0):
    """A heater shield, 36 wide and 44 tall at size 1, centred on `centre`."""
    cx, cy = centre
    shape = [(0, -22), (18, -16), (16, 4), (0, 22), (-16, 4), (-18, -16)]
    at = [(cx + x * size, cy + y * size) for x, y in shape]
    d.polygon([v * SCALE for xy in at for v in xy], fill=fill)
    d.line([v * SCALE for xy in at + at[:1] for v in xy], fill=rim, width=max(1, int(SCALE * 3 * size)))
    d.line(p(cx, cy - 18 * size, cx, cy + 18 * size), fill=shade(fill, 0.35), width=max(1, int(SCALE * 2 * size)))


# ---------------------------------------------------------------- the menu keys of the touch screen

def menu_bag():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.arc(p(18, 6, 46, 30), 180, 360, fill=(90, 56, 28, 255), width=SCALE * 4)
    d.rounded_rectangle(p(10, 20, 54, 58), radius=SCALE * 10, fill=(168, 110, 58, 255),
                        outline=(70, 42, 18, 255), width=SCALE * 2)
    d.rounded_rectangle(p(10, 20, 54, 34), radius=SCALE * 6, fill=(140, 88, 44, 255),
                        outline=(70, 42, 18, 255), width=SCALE * 2)
    d.rounded_rectangle(p(28, 28, 36, 40), radius=SCALE * 2, fill=(230, 190, 80, 255),
                        outline=(90, 60, 20, 255), width=SCALE)
    finish(img, "menu_bag")


def menu_skills():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(p(12, 8, 52, 58), radius=SCALE * 3, fill=(50, 70, 160, 255),
                        outline=(20, 26, 70, 255), width=SCALE * 2)
    d.rectangle(p(14, 52, 52, 56), fill=(236, 228, 200, 255))
    d.line(p(18, 10, 18, 54), fill=(30, 40, 100, 255), width=SCALE * 2)
    star(d, 34, 30, 12, 5, (255, 220, 90, 255))
    finish(img, "menu_skills")


def menu_status():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(p(12, 8, 52, 58), radius=SCALE * 4, fill=(236, 222, 186, 255),
                        outline=(110, 80, 40, 255), width=SCALE * 2)
    for y, w in ((18, 28), (28, 22), (38, 26), (48, 18)):
        d.line(p(18, y, 18 + w, y), fill=(120, 90, 50, 255), width=SCALE * 2)
    d.ellipse(p(38, 34, 54, 50), fill=(90, 200, 90, 255), outline=(30, 90, 30, 255), width=SCALE)
    d.line(p(46, 37, 46, 47), fill=(255, 255, 255, 255), width=SCALE * 2)
    d.line(p(41, 42, 51, 42), fill=(255, 255, 255, 255), width=SCALE * 2)
    finish(img, "menu_status")


# ---------------------------------------------------------------- buff icons

def buff(name, fill, ring, draw):
    img = canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(p(2, 2, 62, 62), radius=SCALE * 10, fill=fill, outline=ring, width=SCALE * 3)
    draw(d)
    finish(img, name)


def brave_mark(d):
    # A raised sword over flames.
    for x, h in ((18, 20), (32, 28), (46, 20)):
        d.pieslice(p(x - 10, 60 - h - 10, x + 10, 60), 180, 360, fill=(255, 120, 40, 255))
    d.polygon(p(30, 52, 34, 52, 35, 14, 32, 8, 29, 14), fill=(240, 244, 250, 255), outline=(70, 70, 80, 255))
    d.line(p(22, 46, 42, 46), fill=(230, 190, 70, 255), width=SCALE * 4)
    d.line(p(32, 48, 32, 58), fill=(110, 70, 30, 255), width=SCALE * 4)


def barrier_mark(d):
    shield_shape(d, (150, 160, 176, 255), (240, 244, 255, 255))


def faith_mark(d):
    star(d, 32, 32, 22, 9, (255, 236, 140, 255), 6)
    d.ellipse(p(26, 26, 38, 38), fill=(255, 255, 230, 255))


def magic_barrier_mark(d):
    shield_shape(d, (110, 80, 220, 255), (220, 200, 255, 255))
    star(d, 32, 30, 8, 3.2, (240, 230, 255, 255))


def main():
    os.makedirs(ROOT, exist_ok=True)
    window_frame()
    slot_frame()
    button_frame()
    tooltip_frame()
    flask((220, 40, 50, 255), "item_potion_health", mark=cross)
    flask((50, 110, 230, 255), "item_potion_mana", mark=star_mark)
    flask((80, 190, 80, 255), "item_antidote", mark=leaf_mark)
    flask((240, 170, 40, 255), "item_elixir", mark=star_mark)
    flask((150, 150, 165, 255), "item_tonic", mark=lambda d: shield_shape(d, (220, 224, 232, 255), (70, 74, 86, 255), (32, 44), 0.36))
    herb()
    mushroom()
    ore()
    fang()
    apple()
    sword("weapon_sword")
    sword("weapon_blade", blade=(170, 230, 255, 255), guard=(120, 80, 200, 255))
    axe()
    staff()
    hammer()
    vest("armor_leather", (150, 96, 54, 255), (214, 170, 90, 255))
    vest("armor_plate", (150, 156, 170, 255), (240, 200, 90, 255), plate=True)
    robe()
    venom_bolt()
    quake()
    mend()
    ward()
    summon()
    menu_bag()
    menu_skills()
    menu_status()
    buff("buff_brave", (120, 30, 20, 230), (255, 150, 70, 255), brave_mark)
    buff("buff_barrier", (40, 44, 56, 230), (200, 210, 230, 255), barrier_mark)
    buff("buff_faith", (100, 80, 20, 230), (255, 230, 120, 255), faith_mark)
    buff("buff_magic_barrier", (40, 20, 80, 230), (200, 170, 255, 255), magic_barrier_mark)


if __name__ == "__main__":
    main()
