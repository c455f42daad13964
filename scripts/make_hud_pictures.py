#!/usr/bin/python3
"""Draws the HUD's pictures into content/textures/hud/ (PNG, RGBA) with Pillow (python3-pil).

Run it after changing a picture here; the PNG files it writes are committed. Every shape is
drawn at four times its size and scaled down, so edges are smooth. Icons are white on clear,
so the game tints them.
  pad.png           a touch pad: a dark glassy disc with a light rim
  knob.png          the stick's knob: a light disc, shaded
  attack.png        three claw slashes
  jump.png          an arrow up over a bar
  sprint.png        two chevrons forward
  power.png         a burst with a star at its heart
  slam.png          a fist-like block striking down on the ground, with shock lines
  skill.png         a ball flying with its trail
  heal.png          a plus
  aim.png           cross-hairs in a ring
  pause.png         two bars
  panel.png         a rounded dark panel for the mission screens, 3:2
  pill.png          a rounded dark strip behind a HUD readout, 4:1
  bar_frame.png     a rounded frame for the points and health bars, 10:1
  bar_fill.png      the bars' fill: light at the top, so it reads as a tube, 10:1
  button.png        a light rounded button, shaded towards the bottom, 3:1
  minimap_frame.png a rounded frame around the minimap, clear inside
  star.png, clock.png, target.png, heart.png   small readout icons
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "textures", "hud")
SS = 4  # supersampling


def canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(OUT, name), optimize=True)


def s(v):
    return int(round(v * SS))


WHITE = (255, 255, 255, 255)


def pad():
    n = 128
    img, d = canvas(n, n)
    d.ellipse([s(2), s(2), s(n - 2), s(n - 2)], fill=(20, 24, 32, 120))
    d.ellipse([s(2), s(2), s(n - 2), s(n - 2)], outline=(255, 255, 255, 235), width=s(5))
    d.ellipse([s(12), s(12), s(n - 12), s(n - 12)], outline=(255, 255, 255, 60), width=s(2))
    save(img, "pad.png", n, n)


def knob():
    n = 64
    img, d = canvas(n, n)
    for i in range(24):  # light from the top-left: rings that brighten inward
        t = i / 23
        r = (n / 2 - 2) * (1 - t * 0.55)
        c = int(200 + 55 * t)
        cx, cy = n / 2 - 4 * t, n / 2 - 4 * t
        d.ellipse([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], fill=(c, c, c, 235))
    d.ellipse([s(2), s(2), s(n - 2), s(n - 2)], outline=(60, 60, 70, 200), width=s(2))
    save(img, "knob.png", n, n)


def attack():
    n = 128
    img, d = canvas(n, n)
    for k in range(3):
        x0 = 28 + k * 26
        pts = []
        for i in range(21):  # a curved slash, thick in the middle
            t = i / 20
            pts.append((x0 + 30 * t - 8 * math.sin(t * math.pi), 18 + 92 * t))
        for i in range(len(pts) - 1):
            w = 6 + 16 * math.sin((i + 0.5) / (len(pts) - 1) * math.pi)
            d.line([tuple(map(s, pts[i])), tuple(map(s, pts[i + 1]))], fill=WHITE, width=s(w))
    save(img, "attack.png", n, n)


def jump():
    n = 128
    img, d = canvas(n, n)
    d.polygon([(s(64), s(14)), (s(108), s(64)), (s(80), s(64)), (s(80), s(92)), (s(48), s(92)),
               (s(48), s(64)), (s(20), s(64))], fill=WHITE)
    d.rounded_rectangle([s(30), s(102), s(98), s(114)], radius=s(6), fill=WHITE)
    save(img, "jump.png", n, n)


def sprint():
    n = 128
    img, d = canvas(n, n)
    for x in (22, 62):
        d.polygon([(s(x), s(22)), (s(x + 22), s(22)), (s(x + 50), s(64)), (s(x + 22), s(106)),
                   (s(x), s(106)), (s(x + 28), s(64))], fill=WHITE)
    save(img, "sprint.png", n, n)


def star_points(cx, cy, outer, inner, count, turn=-math.pi / 2):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / count
        pts.append((s(cx + r * math.cos(a)), s(cy + r * math.sin(a))))
    return pts


def power():
    n = 128
    img, d = canvas(n, n)
    d.polygon(star_points(64, 64, 60, 34, 12), fill=(255, 255, 255, 150))
    d.polygon(star_points(64, 64, 40, 17, 5), fill=WHITE)
    save(img, "power.png", n, n)


def slam():
    n = 128
    img, d = canvas(n, n)
    d.rounded_rectangle([s(40), s(16), s(88), s(64)], radius=s(10), fill=WHITE)
    d.polygon([(s(52), s(64)), (s(76), s(64)), (s(64), s(84))], fill=WHITE)
    d.rounded_rectangle([s(18), s(98), s(110), s(108)], radius=s(5), fill=WHITE)
    for x0, x1 in ((30, 18), (98, 110)):  # shock lines either side
        d.line([(s(x0), s(92)), (s(x1), s(76))], fill=WHITE, width=s(7))
    save(img, "slam.png", n, n)


def skill():
    n = 128
    img, d = canvas(n, n)
    d.ellipse([s(62), s(26), s(110), s(74)], fill=WHITE)
    for k, (r, a) in enumerate(((17, 170), (12, 120), (8, 80))):  # the trail, fading
        cx, cy = 52 - 17 * k, 62 + 12 * k
        d.ellipse([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], fill=(255, 255, 255, a))
    save(img, "skill.png", n, n)


def heal():
    n = 128
    img, d = canvas(n, n)
    d.rounded_rectangle([s(50), s(18), s(78), s(110)], radius=s(8), fill=WHITE)
    d.rounded_rectangle([s(18), s(50), s(110), s(78)], radius=s(8), fill=WHITE)
    save(img, "heal.png", n, n)


def aim():
    n = 128
    img, d = canvas(n, n)
    d.ellipse([s(24), s(24), s(104), s(104)], outline=WHITE, width=s(8))
    for (x0, y0, x1, y1) in ((64, 8, 64, 44), (64, 84, 64, 120), (8, 64, 44, 64), (84, 64, 120, 64)):
        d.line([(s(x0), s(y0)), (s(x1), s(y1))], fill=WHITE, width=s(8))
    d.ellipse([s(58), s(58), s(70), s(70)], fill=WHITE)
    save(img, "aim.png", n, n)


def pause():
    n = 64
    img, d = canvas(n, n)
    d.rounded_rectangle([s(16), s(12), s(28), s(52)], radius=s(3), fill=WHITE)
    d.rounded_rectangle([s(36), s(12), s(48), s(52)], radius=s(3), fill=WHITE)
    save(img, "pause.png", n, n)


def rounded(name, w, h, radius, fill, outline=None, width=0):
    img, d = canvas(w, h)
    d.rounded_rectangle([0, 0, s(w) - 1, s(h) - 1], radius=s(radius), fill=fill,
                        outline=outline, width=s(width))
    save(img, name, w, h)


def shaded(name, w, h, radius, brightness):
    """A rounded light shape whose grey at each height t (0 top, 1 bottom) is brightness(t)."""
    img, d = canvas(w, h)
    for y in range(s(h)):
        c = int(brightness(y / (s(h) - 1)))
        d.line([(0, y), (s(w), y)], fill=(c, c, c, 255))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, s(w) - 1, s(h) - 1], radius=s(radius), fill=255)
    img.putalpha(mask)
    save(img, name, w, h)


def star():
    n = 64
    img, d = canvas(n, n)
    d.polygon(star_points(32, 34, 30, 13, 5), fill=WHITE)
    save(img, "star.png", n, n)


def clock():
    n = 64
    img, d = canvas(n, n)
    d.ellipse([s(4), s(4), s(60), s(60)], outline=WHITE, width=s(7))
    d.line([(s(32), s(32)), (s(32), s(15))], fill=WHITE, width=s(6))
    d.line([(s(32), s(32)), (s(45), s(40))], fill=WHITE, width=s(6))
    save(img, "clock.png", n, n)


def target():
    n = 64
    img, d = canvas(n, n)
    d.ellipse([s(4), s(4), s(60), s(60)], outline=WHITE, width=s(6))
    d.ellipse([s(18), s(18), s(46), s(46)], outline=WHITE, width=s(6))
    d.ellipse([s(28), s(28), s(36), s(36)], fill=WHITE)
    save(img, "target.png", n, n)


def heart():
    n = 64
    img, d = canvas(n, n)
    d.ellipse([s(4), s(8), s(34), s(38)], fill=WHITE)
    d.ellipse([s(30), s(8), s(60), s(38)], fill=WHITE)
    d.polygon([(s(6), s(28)), (s(58), s(28)), (s(32), s(58))], fill=WHITE)
    save(img, "heart.png", n, n)


def main():
    os.makedirs(OUT, exist_ok=True)
    pad()
    knob()
    attack()
    jump()
    sprint()
    power()
    slam()
    skill()
    heal()
    aim()
    pause()
    rounded("panel.png", 300, 200, 22, (14, 22, 36, 228), (255, 255, 255, 70), 2)
    rounded("pill.png", 200, 50, 25, (10, 14, 22, 150))
    rounded("bar_frame.png", 320, 32, 16, (10, 14, 22, 170), (255, 255, 255, 200), 2)
    # The bar: light along the top third, shaded below, so it reads as a tube.
    shaded("bar_fill.png", 320, 32, 12, lambda t: 255 - 120 * max(0.0, t - 0.3) / 0.7)
    shaded("button.png", 180, 60, 18, lambda t: 255 - 70 * t)
    img, d = canvas(208, 208)
    d.rounded_rectangle([0, 0, s(208) - 1, s(208) - 1], radius=s(10), outline=(10, 14, 22, 200),
                        width=s(6))
    d.rounded_rectangle([s(2), s(2), s(206), s(206)], radius=s(9), outline=(255, 255, 255, 230),
                        width=s(3))
    save(img, "minimap_frame.png", 208, 208)
    star()
    clock()
    target()
    heart()
    print("make_hud_pictures: wrote", len(os.listdir(OUT)), "pictures to", OUT)


if __name__ == "__main__":
    main()
