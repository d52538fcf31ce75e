"""The Windows program of a zip, run under wine on a virtual X server as a user
runs it. Its card appears and gives the window manager the program's icon and,
as its table has no resizable frame, no size but its own; it is drawn as the
Linux render of the same tables draws it but for what the faces and wine
change; its menu switches to the calculator (the program's icon too), where
"1" at 1:500 in square metres gives " 0.25 кв.м"; ВЫХОД ends it with 0.

How the card may differ from the render: where no face draws (outside the
labels and inside the controls), in at most FACE_FREE_AT_MOST pixels; in the
boxes of the labels drawn in a face the zip packs a stand-in of (--packed), by
the shading of glyph edges only: no pixel by GLYPH_MOVED levels or more, at
most --glyph-edges-at-most by less. Elsewhere wine's own faces draw.

Usage: PYTHONPATH=tools /usr/bin/python3 tests/windows/wine_check.py ZIP NAME --layout FILE --icon ICO --render CARD.png
         [--packed FACE]... [--glyph-edges-at-most N] [--platform QT_PLATFORM]
"""
import argparse
import os
import subprocess
import sys

from PIL import Image, ImageChops, ImageDraw

from desktop import Desktop, expect, run, xdotool
from desktop import paint
from windows.wine import Wine, unpack

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
RESULT = " 0.25 кв.м"
# Today a few of the button's rounded corners. A broken picture, a missing
# label or a control moved by a few pixels differs by more; the faces by none.
FACE_FREE_AT_MOST = 40
GLYPH_MOVED = 32  # of 255, in a channel: a glyph moved, missing or added


def icon_problem(window, icon_path):
    """Whether the window's icon, at the icon file's largest size, is the file's, pixel for pixel where opaque."""
    icon = Image.open(icon_path).convert("RGBA")
    shown = window.icons().get(icon.size)
    if shown is None:
        return f"{window} gives no icon of {icon.size[0]}x{icon.size[1]}, only {sorted(window.icons())}"
    differing = sum(1 for argb, (r, g, b, a) in zip(shown, icon.getdata())
                    if (a > 127) != (argb >> 24 > 127) or (a > 127 and argb & 0xFFFFFF != (r << 16 | g << 8 | b)))
    return f"{differing} of {len(shown)} pixels of {window}'s icon differ from {icon_path}" if differing else None


def in_faces(form, faces):
    """The mask of the boxes of the labels shown in one of `faces`."""
    mask = Image.new("L", (form.client_width, form.client_height), 0)
    draw = ImageDraw.Draw(mask)
    for label in form.controls:
        if label.kind == "label" and not label.hidden and form.face(label) in faces:
            box = label.box
            draw.rectangle([box.left, box.top, box.left + box.width - 1, box.top + box.height - 1], fill=255)
    return mask


def glyph_edges(shot, reference, mask):
    """How many pixels within `mask` differ by less than GLYPH_MOVED levels, and how many by more."""
    red, green, blue = ImageChops.difference(shot, reference).split()
    largest = ImageChops.multiply(ImageChops.lighter(ImageChops.lighter(red, green), blue), mask)
    histogram = largest.histogram()
    return sum(histogram[1:GLYPH_MOVED]), sum(histogram[GLYPH_MOVED:])


def judge_card(card, options, out):
    shot = card.client()
    shot_path = os.path.join(out, f"card-{options.name}.png")
    shot.save(shot_path)
    # The render holds the menu bar too: its client area is the bottom rows.
    render = Image.open(options.render).convert("RGB")
    reference = render.crop((0, render.height - card.form.client_height, render.width, render.height))
    expect(shot.size == reference.size, f"the card's client area is {shot.size}, the Linux render's {reference.size}")
    changed, count = paint.differing(shot, reference)
    judged, face_free = paint.differing(shot, reference, paint.face_free(card.form))
    picture = Image.blend(reference, Image.new("RGB", reference.size, "white"), 0.7)
    picture.paste((255, 160, 0), None, changed)
    picture.paste((255, 0, 0), None, judged)
    picture.save(os.path.join(out, f"card-{options.name}-difference.png"))
    print(f"wine: {options.name}: {count} of {shot.width * shot.height} pixels of the card differ from Linux, "
          f"{face_free} where no face draws (at most {FACE_FREE_AT_MOST}) ({shot_path})", flush=True)
    expect(face_free <= FACE_FREE_AT_MOST,
           f"{face_free} pixels differ from the Linux render where no face draws, more than {FACE_FREE_AT_MOST}")
    if options.packed:
        faint, strong = glyph_edges(shot, reference, in_faces(card.form, options.packed))
        print(f"wine: {options.name}: in the labels drawn in {', '.join(options.packed)}: {faint} pixels differ by "
              f"less than {GLYPH_MOVED} levels (at most {options.glyph_edges_at_most}), {strong} by more (none may)",
              flush=True)
        expect(strong == 0 and faint <= options.glyph_edges_at_most,
               f"the labels drawn in the packed faces differ from Linux beyond glyph edges: {strong} pixels by "
               f"{GLYPH_MOVED} levels or more, {faint} by less")


def check(desktop, folder, options, out):
    program = desktop.launch(["wine", "./Vizitka.exe"], cwd=folder)
    card = desktop.window(CARD).wait_painted()
    expect(not (problem := icon_problem(card, options.icon)), problem)
    least, most, own = card.sizes()
    expect(least == own == most, f"{card} may be sized from {least} to {most}, not only {own}")
    print(f"wine: {options.name}: the card shown, of fixed size, its icon the program's", flush=True)
    judge_card(card, options, out)

    card.choose("Файл", "Вернуться в другой проект")
    calculator = desktop.window(CALCULATOR).wait_painted()
    expect(not (problem := icon_problem(calculator, options.icon)), problem)
    print(f"wine: {options.name}: the menu switched to the calculator, its icon the program's", flush=True)
    calculator.click("rb_500")
    calculator.click("chx_m")
    calculator.click("edt_vvod")
    xdotool("type", "--delay", 50, "1")
    calculator.click("bbtn_rez")
    calculator.click("edt_vivod")
    xdotool("key", "ctrl+a", "ctrl+c")

    def clipboard():
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout

    desktop.wait(lambda: clipboard() == RESULT, f"the result {RESULT!r} copied from the result line",
                 seen=lambda: f"the clipboard holds {clipboard()!r}", seconds=10)
    print(f"wine: {options.name}: \"1\" at 1:500 in square metres gives \"{RESULT}\"", flush=True)
    calculator.choose("Файл", "ВЫХОД")
    program.wait_exit(0)
    print(f"wine: {options.name}: ВЫХОД ended the program with exit code 0", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("zip")
    parser.add_argument("name")
    parser.add_argument("--layout", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--packed", action="append", default=[], metavar="FACE")
    parser.add_argument("--glyph-edges-at-most", type=int, default=0)
    parser.add_argument("--platform")
    options = parser.parse_args()
    out = os.path.join(os.path.dirname(os.path.realpath(options.zip)), "compare")
    os.makedirs(out, exist_ok=True)
    with Desktop("wine_check", layout=options.layout, seconds=60) as desktop:
        folder = unpack(options.zip, os.path.join(desktop.work, "app"))
        Wine(desktop, options.platform)
        passed = run(desktop, f"wine: {options.name}", [("the zip's program", lambda: check(desktop, folder, options,
                                                                                           out))])
        if not passed:
            print(f"  (its card: {out}/card-{options.name}.png; beside the Linux render: "
                  f"{out}/card-{options.name}-difference.png)")
        return 0 if passed else 1


sys.exit(main())
