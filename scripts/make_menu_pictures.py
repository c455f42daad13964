#!/usr/bin/python3
"""Draws the menus' pictures: the sound button's "on" and "off" icons, the sandbox ad network's
made-up game creatives, and the promotion pictures the tests serve. Needs Debian's python3-pil.

    /usr/bin/python3 scripts/make_menu_pictures.py
"""
import math
import os
from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")


def save(image, *path):
    image.save(os.path.join(ROOT, *path), optimize=True)


def speaker(on):
    size = 128
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, size - 4, size - 4), fill=(255, 196, 40, 255), outline=(120, 70, 0, 255), width=6)
    body = [(30, 50), (50, 50), (72, 30), (72, 98), (50, 78), (30, 78)]
    d.polygon(body, fill=(60, 40, 10, 255))
    if on:
        for r in (14, 26):
            d.arc((72 - r, 64 - r, 72 + r + 8, 64 + r), -50, 50, fill=(60, 40, 10, 255), width=7)
    else:
        d.line((82, 44, 106, 84), fill=(200, 30, 30, 255), width=10)
        d.line((106, 44, 82, 84), fill=(200, 30, 30, 255), width=10)
    return img


def gradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(h - 1, 1)
        d.line((0, y, w, y), fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return img


def gems():
    img = gradient(900, 360, (70, 20, 110), (150, 60, 190))
    d = ImageDraw.Draw(img)
    colours = [(240, 60, 80), (60, 200, 120), (70, 140, 250), (250, 210, 60), (200, 90, 230)]
    for row in range(4):
        for col in range(12):
            x, y = 40 + col * 70, 30 + row * 80
            c = colours[(row * 7 + col * 3) % len(colours)]
            d.polygon([(x + 30, y), (x + 60, y + 30), (x + 30, y + 60), (x, y + 30)], fill=c,
                      outline=(255, 255, 255), width=3)
    return img


def farm():
    img = gradient(900, 360, (120, 190, 250), (200, 235, 255))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 230, 900, 360), fill=(90, 170, 70))
    d.ellipse((700, 30, 800, 130), fill=(255, 220, 80))
    d.rectangle((120, 130, 300, 250), fill=(190, 50, 40))
    d.polygon([(100, 130), (210, 60), (320, 130)], fill=(120, 30, 30))
    d.rectangle((190, 180, 230, 250), fill=(250, 240, 220))
    for i in range(8):
        x = 420 + i * 55
        d.polygon([(x, 300), (x + 12, 250), (x + 24, 300)], fill=(250, 140, 30))
        d.line((x + 12, 250, x + 12, 232), fill=(40, 140, 40), width=6)
    return img


def rocket():
    img = gradient(900, 360, (10, 15, 50), (40, 60, 140))
    d = ImageDraw.Draw(img)
    for i in range(60):
        x, y = (i * 137) % 900, (i * 71) % 360
        d.ellipse((x, y, x + 4, y + 4), fill=(255, 255, 255))
    d.polygon([(380, 290), (450, 70), (520, 290)], fill=(230, 230, 240))
    d.ellipse((430, 150, 470, 190), fill=(80, 160, 250), outline=(40, 40, 60), width=4)
    d.polygon([(380, 290), (340, 330), (420, 290)], fill=(220, 60, 60))
    d.polygon([(520, 290), (560, 330), (480, 290)], fill=(220, 60, 60))
    d.polygon([(420, 290), (450, 350), (480, 290)], fill=(255, 170, 40))
    return img


def castle():
    img = gradient(900, 360, (250, 170, 90), (250, 220, 160))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 280, 900, 360), fill=(110, 150, 70))
    d.rectangle((300, 140, 600, 290), fill=(150, 140, 130))
    for x in (260, 560):
        d.rectangle((x, 90, x + 80, 290), fill=(130, 120, 110))
        for k in range(4):
            d.rectangle((x + k * 20, 72, x + k * 20 + 12, 90), fill=(130, 120, 110))
        d.polygon([(x + 40, 20), (x + 40, 60), (x + 80, 40)], fill=(200, 40, 40))
    d.rectangle((420, 210, 480, 290), fill=(70, 45, 30))
    return img


def promo(title, top, bottom, shape):
    img = gradient(480, 320, top, bottom)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((14, 14, 466, 306), radius=24, outline=(255, 255, 255), width=6)
    if shape == "ball":
        d.ellipse((170, 60, 310, 200), fill=(255, 255, 255), outline=(30, 30, 30), width=5)
        d.polygon([(240, 100), (270, 125), (258, 160), (222, 160), (210, 125)], fill=(30, 30, 30))
    elif shape == "car":
        d.rounded_rectangle((120, 120, 360, 190), radius=20, fill=(230, 40, 40))
        d.polygon([(170, 120), (200, 80), (290, 80), (320, 120)], fill=(230, 40, 40))
        for x in (170, 310):
            d.ellipse((x - 26, 170, x + 26, 222), fill=(30, 30, 30))
    else:
        for k in range(5):
            a = math.pi / 2 + k * 2 * math.pi / 5
            d.ellipse((240 + 70 * math.cos(a) - 22, 140 - 70 * math.sin(a) - 22,
                       240 + 70 * math.cos(a) + 22, 140 - 70 * math.sin(a) + 22), fill=(255, 230, 80))
    d.rectangle((40, 236, 440, 290), fill=(0, 0, 0, 120))
    d.text((60, 248), title, fill=(255, 255, 255))
    return img


def main():
    save(speaker(True), "on.png")
    save(speaker(False), "off.png")
    save(gems(), "ads", "gems.png")
    save(farm(), "ads", "farm.png")
    save(rocket(), "ads", "rocket.png")
    save(castle(), "ads", "castle.png")
    save(promo("GOAL RUSH - free on the store", (30, 120, 60), (20, 70, 40), "ball"), "promo", "goal_rush.png")
    save(promo("CITY RACER - play now", (40, 60, 160), (20, 30, 90), "car"), "promo", "city_racer.png")
    save(promo("STAR FLOWERS - relax and grow", (150, 60, 150), (80, 30, 90), "flower"), "promo", "star_flowers.png")


if __name__ == "__main__":
    main()
