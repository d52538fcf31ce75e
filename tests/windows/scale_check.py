"""The Windows program of a zip at another scale factor than 100 %, under wine,
as a user of a display set to 125, 150 or 200 % meets it. wine's scale is the
prefix's LogPixels: wine 8.0 reads HKCU\\Control Panel\\Desktop before the
Hardware Profiles key that winecfg writes (96 dpi for 100 %: 120, 144, 192).
The program is per-monitor DPI aware, so Qt scales it by that much itself.

Each window is drawn as the Linux build draws it at the same QT_SCALE_FACTOR
(render_window, offscreen), by wine_check.py's bounds at 100 % taken per unit
of area: where no face draws, at most FACE_FREE_AT_MOST pixels of every 578 x
727 differ (an edge of a box, and a control's frame, may fall a device pixel
either way, as they may lie between device pixels); in the labels drawn in the faces the zip packs (--packed), only
glyph edges (no pixel by GLYPH_MOVED levels or more, at most
--glyph-edges-at-most by less, per 100 % area). So the pictures, whose scaling
by whole rows and columns the Linux build holds to, are scaled so here too, and
no text is cut that Linux does not cut. Each client area is read from the
device row Qt begins it at, under its own menu bar (wine's is 21 logical
pixels high, Linux's 19): at 125 % that row is where 26.25 or 23.75 device
pixels round to, and the program draws its client area from there, so that
its texts fall on the same rows under either. The card keeps one size, its own,
which at 125 % is small enough for a 1280 x 1024 screen, frame and all (though
its table's place, 414, 144, puts its foot off such a screen's bottom); at
150 % and 200 % its fixed client area alone is taller than 1024 pixels. The
windows are read on a 3840 x 2160 screen, and the check says how the card
stands on a 1280 x 1024 one.

Usage: PYTHONPATH=tools /usr/bin/python3 tests/windows/scale_check.py ZIP PERCENT RENDER_WINDOW
         --layout FILE [--packed FACE]... [--glyph-edges-at-most N]
"""
import argparse
import os
import subprocess
import sys

from PIL import Image, ImageChops

from desktop import Desktop, expect, run
from desktop import paint
from desktop.window import grab
from windows.wine import Wine, unpack

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
FACE_FREE_AT_MOST = 40  # as wine_check.py at 100 %
GLYPH_MOVED = 32
SMALL_SCREEN = (1280, 1024)
LARGE_SCREEN = (3840, 2160)


def scaled(value, scale):
    """As Qt rounds a length at a scale: half up."""
    return int(value * scale + 0.5)


class Scaled:
    """A window of the program at `scale`, its client area the bottom rows under the menu bar."""

    def __init__(self, desktop, title, scale):
        self.desktop, self.title, self.scale = desktop, title, scale
        self.form = desktop.layout.form(title)
        self.window, self._last, self.size, self.probes = None, None, None, None

    def client(self):
        """Qt rounds each edge to device pixels: the client area's top is the menu bar's logical height scaled."""
        x, y, width, height = self.window.geometry()
        bar = round(height / self.scale) - self.form.client_height
        size = (scaled(self.form.client_width, self.scale), height - scaled(bar, self.scale))
        expect(width == size[0] and 10 < bar < 60,
               f"{self.window} is {width} x {height}: no client area of {size[0]} wide under a menu bar")
        if size != self.size:
            self.size = size
            self.probes = [(what, colour, mask.resize(size, Image.NEAREST))
                           for what, colour, mask in paint.probes(self.form)]
        return grab(self.window.xwindow, 0, height - size[1], *size)

    def painted(self):
        try:
            shot = self.client()
        except Exception:
            return False
        steady, self._last = shot == self._last, shot
        return steady and not paint.unpainted(shot, self.probes)

    def wait_painted(self):
        self.window = self.desktop.window(self.title)
        # What the window is taller than its client area at this scale (the driver's menus click in it).
        self.window.menu_bar = lambda: self.window.geometry()[3] - self.client().height
        self._last = None
        self.desktop.wait(self.painted, f"{self.title!r} painted at {self.scale:.0%}",
                          seen=lambda: f"{self.window.geometry()}, missing {self._missing()}")
        return self

    def _missing(self):
        try:
            return paint.unpainted(self.client(), self.probes) or "a steady picture"
        except Exception as failure:
            return str(failure)


def face_free_at(form, scale, size):
    """paint.face_free at `scale`, but that an edge of a box, which may fall between device pixels, may be drawn a
    device pixel either way of Linux's: the two device pixels round each edge of every box are left out, and the
    whole box of each control with them (its frame)."""
    mask = Image.new("L", size, 255)
    for control in form.controls:
        box = control.box
        if control.hidden:
            continue
        left, top = scaled(box.left, scale), scaled(box.top, scale)
        right, bottom = scaled(box.left + box.width, scale), scaled(box.top + box.height, scale)
        for band in ((left - 1, top - 1, right + 1, top + 1), (left - 1, bottom - 1, right + 1, bottom + 1),
                     (left - 1, top - 1, left + 1, bottom + 1), (right - 1, top - 1, right + 1, bottom + 1)):
            mask.paste(0, (max(0, band[0]), max(0, band[1]), min(size[0], band[2]), min(size[1], band[3])))
        if control.kind == "label":
            width, height = box.width, box.height
            if control.autoSize:
                width, height = box.width if control.wordWrap else form.client_width - box.left, 2 * box.height
            mask.paste(0, (scaled(box.left, scale), scaled(box.top, scale), scaled(box.left + width, scale),
                           scaled(box.top + height, scale)))
        elif control.native:
            mask.paste(0, (max(0, scaled(box.left, scale) - 1), max(0, scaled(box.top, scale) - 1),
                           min(size[0], scaled(box.left + box.width, scale) + 1),
                           min(size[1], scaled(box.top + box.height, scale) + 1)))
    return mask


def frame_extents(desktop, window):
    """The window manager's frame around the window: left, right, top, bottom."""
    prop = window.xwindow.get_full_property(desktop.x.intern_atom("_NET_FRAME_EXTENTS"), 0)
    return tuple(prop.value) if prop is not None else (0, 0, 0, 0)


def judge(window, reference_path, options, out):
    """The client area beside the Linux render at the same scale."""
    scale, name = window.scale, f"{'card' if window.title == CARD else 'calculator'}-{options.percent}"
    shot = window.client()
    shot.save(os.path.join(out, f"{name}.png"))
    render = Image.open(reference_path).convert("RGB")
    expect(render.width == shot.width,
           f"the Linux render at {scale:.0%} is {render.width} wide, the window's client area {shot.width}")
    # Each client area from the device row Qt begins it at, under its own menu bar: the windows' heights are
    # rounded whole, so that the area's last row may be cut off, by Linux's window or by wine's.
    top = scaled(round(render.height / scale) - window.form.client_height, scale)
    rows = min(shot.height, render.height - top)
    expect(shot.height - 1 <= rows,
           f"{name}: the Linux render's client area, from its row {top}, has {rows} rows, the window's {shot.height}")
    shot = shot.crop((0, 0, shot.width, rows))
    reference = render.crop((0, top, render.width, top + rows))
    area = scale * scale  # the bounds are per 100 % area
    free = face_free_at(window.form, scale, shot.size)
    changed, count = paint.differing(shot, reference)
    judged, face_free = paint.differing(shot, reference, free)
    picture = Image.blend(reference, Image.new("RGB", reference.size, "white"), 0.7)
    picture.paste((255, 160, 0), None, changed)
    picture.paste((255, 0, 0), None, judged)
    picture.save(os.path.join(out, f"{name}-difference.png"))
    bound = scaled(FACE_FREE_AT_MOST, area)
    print(f"scale: {name}: {count} of {shot.width * shot.height} pixels differ from Linux at QT_SCALE_FACTOR="
          f"{scale:g}, {face_free} where no face draws (at most {bound})", flush=True)
    expect(face_free <= bound, f"{name}: {face_free} pixels differ from the Linux render where no face draws, "
                               f"more than {bound}")
    if options.packed:
        mask = Image.new("L", shot.size, 0)
        for label in window.form.controls:
            if label.kind == "label" and not label.hidden and window.form.face(label) in options.packed:
                box = label.box
                mask.paste(255, (scaled(box.left, scale), scaled(box.top, scale),
                                 scaled(box.left + box.width, scale), scaled(box.top + box.height, scale)))
        red, green, blue = ImageChops.difference(shot, reference).split()
        largest = ImageChops.multiply(ImageChops.lighter(ImageChops.lighter(red, green), blue), mask)
        histogram = largest.histogram()
        faint, strong = sum(histogram[1:GLYPH_MOVED]), sum(histogram[GLYPH_MOVED:])
        edges = scaled(options.glyph_edges_at_most, area)
        print(f"scale: {name}: in the labels drawn in {', '.join(options.packed)}: {faint} pixels differ by less "
              f"than {GLYPH_MOVED} levels (at most {edges}), {strong} by more (none may)", flush=True)
        expect(strong == 0 and faint <= edges, f"{name}: the labels drawn in the packed faces differ from Linux "
                                               f"beyond glyph edges: {strong} pixels by {GLYPH_MOVED} levels or "
                                               f"more, {faint} by less")


def check(desktop, folder, options, references, out):
    scale = options.percent / 100
    program = desktop.launch(["wine", "./Vizitka.exe"], cwd=folder)
    card = Scaled(desktop, CARD, scale).wait_painted()
    least, most, own = card.window.sizes()
    expect(least == own == most, f"at {scale:.0%} the card may be sized from {least} to {most}, not only {own}")
    x, y, width, height = card.window.geometry()
    left, right, top, bottom = frame_extents(desktop, card.window)
    whole = (width + left + right, height + top + bottom)
    fits = whole[0] <= SMALL_SCREEN[0] and whole[1] <= SMALL_SCREEN[1]
    placed = x - left + whole[0] <= SMALL_SCREEN[0] and y - top + whole[1] <= SMALL_SCREEN[1]
    print(f"scale: at {scale:.0%} the card is {width} x {height} of fixed size, {whole[0]} x {whole[1]} with its "
          f"frame: {'small enough for' if fits else 'larger than'} a {SMALL_SCREEN[0]} x {SMALL_SCREEN[1]} screen; "
          f"at its table's place, {x - left}, {y - top}, {'wholly on it' if placed else 'partly off it'}", flush=True)
    if scaled(card.form.client_height, scale) <= SMALL_SCREEN[1]:
        expect(fits, f"at {scale:.0%} the card, {whole[0]} x {whole[1]} with its frame, is larger than a "
                     f"{SMALL_SCREEN[0]} x {SMALL_SCREEN[1]} screen")
    expect(x - left >= 0 and y - top >= 0, f"the card's frame begins off the screen, at {x - left}, {y - top}")
    judge(card, references[CARD], options, out)

    card.window.choose("Файл", "Вернуться в другой проект")
    calculator = Scaled(desktop, CALCULATOR, scale).wait_painted()
    judge(calculator, references[CALCULATOR], options, out)
    calculator.window.choose("Файл", "ВЫХОД")
    program.wait_exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("zip")
    parser.add_argument("percent", type=int, choices=(125, 150, 200))
    parser.add_argument("render_window")
    parser.add_argument("--layout", required=True)
    parser.add_argument("--packed", action="append", default=[], metavar="FACE")
    parser.add_argument("--glyph-edges-at-most", type=int, default=0)
    options = parser.parse_args()
    out = os.path.join(os.path.dirname(os.path.realpath(options.zip)), "compare")
    os.makedirs(out, exist_ok=True)
    scale = options.percent / 100
    references = {}
    for title, name in ((CARD, "card"), (CALCULATOR, "calculator")):
        references[title] = os.path.join(out, f"{name}-{options.percent}-linux.png")
        subprocess.run([options.render_window, name, references[title]], check=True,
                       env={**os.environ, "QT_QPA_PLATFORM": "offscreen", "QT_SCALE_FACTOR": f"{scale:g}"})
    # The windows are read from the screen: one that holds them whole at their tables' places.
    with Desktop(f"scale_{options.percent}", layout=options.layout, seconds=60,
                 screen=f"{LARGE_SCREEN[0]}x{LARGE_SCREEN[1]}x24") as desktop:
        folder = unpack(options.zip, os.path.join(desktop.work, "app"))
        wine = Wine(desktop)
        wine.run("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                 "/d", str(round(96 * scale)), "/f")
        wine.settle()
        passed = run(desktop, f"scale: {options.percent} %",
                     [(f"both windows at {options.percent} %", lambda: check(desktop, folder, options, references, out))])
        if not passed:
            print(f"  (its windows and their differences from Linux: {out}/*-{options.percent}*.png)")
        return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
