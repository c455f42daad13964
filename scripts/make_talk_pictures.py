#!/usr/bin/python3
"""Draws the pictures of the talk areas into content/textures/talk/: the text box of quest givers
and talking points (615 x 220, the size they draw it at), the prompts shown while the player
stands in a talk area (260 x 80): a key cap "E" and what the key does there, and the icons of
the touch screen's keys for talking and the quest log (64 x 64). Needs Debian's python3-pil and
fonts-dejavu-core.

    /usr/bin/python3 scripts/make_talk_pictures.py

Pictures are drawn twice as large as they are kept and scaled down, which smooths their edges.
"""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "talk")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCALE = 2

GOLD = (214, 170, 80, 255)
GOLD_DARK = (120, 86, 34, 255)
WOOD_TOP = (58, 44, 32, 236)
WOOD_BOTTOM = (30, 23, 17, 236)


def save(image, name):
    os.makedirs(ROOT, exist_ok=True)
    kept = image.resize((image.width // SCALE, image.height // SCALE), Image.LANCZOS)
    kept.save(os.path.join(ROOT, name + ".png"), optimize=True)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def rounded_panel(w, h, radius, top, bottom, trim):
    """A panel with a vertical gradient, a dark rim, a gold trim line and a soft inner shadow."""
    gradient = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(gradient)
    for y in range(h):
        d.line((0, y, w, y), fill=mix(top, bottom, y / max(h - 1, 1)))
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=255)
    panel = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    panel.paste(gradient, (0, 0), mask)
    d = ImageDraw.Draw(panel)
    edge = max(2, radius // 6)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius, outline=(12, 8, 5, 255), width=edge)
    inset = edge + SCALE * 2
    d.rounded_rectangle((inset, inset, w - 1 - inset, h - 1 - inset), radius - inset // 2,
                        outline=trim, width=SCALE * 2)
    inner = inset + SCALE * 3
    d.rounded_rectangle((inner, inner, w - 1 - inner, h - 1 - inner), radius - inner // 2,
                        outline=GOLD_DARK, width=SCALE)
    return panel


def corner_studs(img, margin, radius):
    d = ImageDraw.Draw(img)
    w, h = img.size
    for x, y in ((margin, margin), (w - margin, margin), (margin, h - margin), (w - margin, h - margin)):
        d.ellipse((x - radius, y - radius, x + radius, y + radius), fill=GOLD, outline=GOLD_DARK,
                  width=SCALE)


def text_box():
    """The box behind a conversation's page: dark wood, gold trim, a studded frame."""
    w, h = 615 * SCALE, 220 * SCALE
    img = rounded_panel(w, h, 18 * SCALE, WOOD_TOP, WOOD_BOTTOM, GOLD)
    # Faint grain so the large middle is not flat: lines a little lighter than the wood under them.
    grain = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(grain)
    for y in range(28 * SCALE, h - 24 * SCALE, 9 * SCALE):
        d.line((24 * SCALE, y, w - 24 * SCALE, y), fill=(255, 228, 180, 9), width=SCALE)
    img.alpha_composite(grain)
    corner_studs(img, 16 * SCALE, 4 * SCALE)
    save(img, "text_box")


def key_cap(size):
    """A light key with an "E" on it and a darker lower edge, as on a keyboard."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = size // 5
    d.rounded_rectangle((0, size // 12, size - 1, size - 1), r, fill=(96, 84, 66, 255))
    d.rounded_rectangle((0, 0, size - 1, size - size // 8), r, fill=(236, 226, 200, 255),
                        outline=(120, 104, 80, 255), width=SCALE)
    font = ImageFont.truetype(FONT, int(size * 0.55))
    d.text((size // 2, size // 2 - size // 16), "E", font=font, fill=(48, 36, 24, 255), anchor="mm")
    return img


def prompt(name, label):
    """A plate low on the screen: the key cap, then what pressing it (or a tap) does here."""
    w, h = 260 * SCALE, 80 * SCALE
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle((6 * SCALE, 8 * SCALE, w - 4 * SCALE, h - 2 * SCALE),
                                             22 * SCALE, fill=(0, 0, 0, 120))
    img = shadow.filter(ImageFilter.GaussianBlur(4 * SCALE))
    plate = rounded_panel(w - 10 * SCALE, h - 12 * SCALE, 22 * SCALE, (70, 54, 38, 240),
                          (36, 27, 19, 240), GOLD)
    img.alpha_composite(plate, (2 * SCALE, 2 * SCALE))
    cap = key_cap(44 * SCALE)
    img.alpha_composite(cap, (22 * SCALE, (h - 12 * SCALE - cap.height) // 2 + 2 * SCALE))
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT, 28 * SCALE)
    centre_y = (h - 12 * SCALE) // 2 + 2 * SCALE
    d.text((160 * SCALE + 2 * SCALE, centre_y + 2 * SCALE), label, font=font, fill=(0, 0, 0, 160),
           anchor="mm")
    d.text((160 * SCALE, centre_y), label, font=font, fill=(255, 230, 160, 255), anchor="mm")
    save(img, name)


def icon_canvas():
    return Image.new("RGBA", (64 * SCALE, 64 * SCALE), (0, 0, 0, 0))


def px(*values):
    """Icon coordinates of a 64-pixel icon, in the pixels it is drawn at."""
    return [v * SCALE for v in values]


def quest_icon():
    """A rolled-out scroll with writing and a red seal: the quest log."""
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(px(14, 10, 50, 54), SCALE * 3, fill=(240, 226, 188, 255),
                        outline=(120, 88, 44, 255), width=SCALE * 2)
    for y in (10, 54):
        d.rounded_rectangle(px(9, y - 5, 55, y + 5), SCALE * 4, fill=(196, 160, 100, 255),
                            outline=(110, 78, 36, 255), width=SCALE * 2)
    for y, w in ((20, 26), (27, 20), (34, 24), (41, 14)):
        d.line(px(20, y, 20 + w, y), fill=(110, 84, 50, 255), width=SCALE * 2)
    d.ellipse(px(36, 38, 48, 50), fill=(196, 44, 40, 255), outline=(110, 20, 18, 255),
              width=SCALE * 2)
    save(img, "menu_quests")


def talk_icon():
    """A speech bubble with three dots: speak to the one nearby."""
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    d.polygon(px(18, 40, 14, 56, 32, 42), fill=(244, 234, 206, 255), outline=(110, 84, 50, 255))
    d.rounded_rectangle(px(6, 10, 58, 44), SCALE * 12, fill=(244, 234, 206, 255),
                        outline=(110, 84, 50, 255), width=SCALE * 2)
    for x in (20, 32, 44):
        d.ellipse(px(x - 4, 23, x + 4, 31), fill=(90, 64, 36, 255))
    save(img, "menu_talk")


def main():
    text_box()
    prompt("prompt_talk", "Talk")
    prompt("prompt_read", "Read")
    prompt("prompt_shop", "Shop")
    prompt("prompt_craft", "Craft")
    prompt("prompt_quest", "Quest")
    quest_icon()
    talk_icon()


if __name__ == "__main__":
    main()
