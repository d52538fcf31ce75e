#!/usr/bin/python3
"""The card as drawn under wine against its Linux render: they may differ only
in the shading of glyph edges, never by a glyph or a word in another place.

A pixel whose colour differs by more than STRONG levels (of 255) in a channel
is a glyph moved, missing or added: none may. Fainter differences are the
edges' antialiasing: at most MOST of them. REGION (x,y,width,height in the
client area) narrows both to a part of the card.

Usage: card_difference.py CAPTURE.png LINUX.png CLIENT_HEIGHT MOST [REGION]
The Linux render holds the menu bar too: its client area is its bottom rows.
"""
import sys

from PIL import Image

STRONG = 32


def main(capture_path, reference_path, client_height, most, region=None):
    capture = Image.open(capture_path).convert("RGB")
    reference = Image.open(reference_path).convert("RGB")
    reference = reference.crop((0, reference.height - client_height, reference.width, reference.height))
    if capture.size != reference.size:
        print(f"card: FAILED: the capture is {capture.size}, the render {reference.size}")
        return 1
    box = (0, 0) + capture.size
    if region:
        x, y, width, height = (int(v) for v in region.split(","))
        box = (x, y, x + width, y + height)
    capture, reference = capture.crop(box), reference.crop(box)
    faint = strong = 0
    for a, b in zip(capture.getdata(), reference.getdata()):
        difference = max(abs(p - q) for p, q in zip(a, b))
        if difference >= STRONG:
            strong += 1
        elif difference:
            faint += 1
    total = capture.width * capture.height
    where = f"of the {capture.width}x{capture.height} at {box[0]},{box[1]}" if region else "of the card's"
    print(f"card: {faint + strong} {where} {total} pixels differ from Linux: {faint} by less than "
          f"{STRONG} levels (at most {most}), {strong} by more (none may)")
    if strong or faint > most:
        print("card: FAILED: drawn otherwise than on Linux, beyond glyph edges")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__.strip().splitlines()[-2])
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), *sys.argv[5:]))
