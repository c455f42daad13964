#!/usr/bin/python3
"""Draws the title screen's how-to-play picture into content/textures/save/ (400 x 400, the box
it is shown in). Needs Debian's python3-pil and fonts-dejavu-core.

    /usr/bin/python3 scripts/make_save_pictures.py
"""
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "save")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

LINES = [
    ("Arrows / stick", "walk; Shift runs"),
    ("T / attack pad", "claw"),
    ("R", "power attack"),
    ("I", "bag and gear"),
    ("K", "skills"),
    ("Q", "quest log"),
    ("C", "status"),
    ("E", "talk to the elder"),
    ("Escape", "save or load your slot"),
    ("Flags", "where a retry starts"),
    ("Gates", "lead to the next map"),
]


def main():
    image = Image.new("RGBA", (400, 400), (30, 26, 22, 235))
    draw = ImageDraw.Draw(image)
    draw.rectangle((3, 3, 396, 396), outline=(214, 170, 80, 255), width=3)
    title = ImageFont.truetype(BOLD, 28)
    key = ImageFont.truetype(BOLD, 17)
    text = ImageFont.truetype(PLAIN, 17)
    draw.text((200, 34), "How to Play", font=title, fill=(255, 224, 112, 255), anchor="mm")
    for i, (what, does) in enumerate(LINES):
        y = 74 + i * 29
        draw.text((24, y), what, font=key, fill=(255, 255, 255, 255))
        draw.text((170, y), does, font=text, fill=(220, 214, 200, 255))
    os.makedirs(ROOT, exist_ok=True)
    image.save(os.path.join(ROOT, "how_to_play.png"), optimize=True)


if __name__ == "__main__":
    main()
