#!/usr/bin/python3
"""A window as the window manager is given it (by wine, from Windows' own
view of it): its icon, _NET_WM_ICON, is the program's icon file, pixel for
pixel where opaque, and, with --fixed, its size hints let it be no other
size than its own (minimum = maximum), which wine gives a window without
a sizing border.

Usage: x_window_check.py TITLE ICON.ico [--fixed]   (on $DISPLAY; 0 when all holds)
"""
import sys

from PIL import Image
from Xlib import X, display


def find(root, title):
    """The mapped top-level window titled `title`, or None."""
    wanted = title.encode()
    for window in root.query_tree().children:
        for child in [window] + list(window.query_tree().children):
            name = child.get_full_property(child.display.get_atom("_NET_WM_NAME"), 0)
            if name is not None and name.value == wanted and child.get_attributes().map_state == X.IsViewable:
                return child
    return None


def icons(window):
    """{(width, height): [ARGB...]} of the window's _NET_WM_ICON."""
    prop = window.get_full_property(window.display.get_atom("_NET_WM_ICON"), X.AnyPropertyType)
    values, found = list(prop.value) if prop else [], {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        found[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return found


def icon_problem(window, icon_file):
    icon = Image.open(icon_file).convert("RGBA")
    shown = icons(window).get(icon.size)
    if shown is None:
        return f"no icon of {icon.size[0]}x{icon.size[1]} among {sorted(icons(window))}"
    differing = 0
    for argb, (r, g, b, a) in zip(shown, icon.getdata()):
        opaque = a > 127
        if opaque != ((argb >> 24) > 127) or (opaque and (argb & 0xFFFFFF) != (r << 16 | g << 8 | b)):
            differing += 1
    return f"{differing} of {len(shown)} pixels of its icon differ from {icon_file}" if differing else None


def size_problem(window):
    hints = window.get_wm_normal_hints()
    geometry = window.get_geometry()
    own = (geometry.width, geometry.height)
    least, most = (hints.min_width, hints.min_height), (hints.max_width, hints.max_height)
    if least != own or most != own:
        return f"it may be sized from {least} to {most}, not only {own}"
    return None


def main(title, icon_file, fixed):
    window = find(display.Display().screen().root, title)
    if window is None:
        print(f"window: FAILED: no window titled {title!r}")
        return 1
    problems = [icon_problem(window, icon_file)] + ([size_problem(window)] if fixed else [])
    problems = [p for p in problems if p]
    for problem in problems:
        print(f"window: {title}: FAILED: {problem}")
    if not problems:
        size = "of fixed size, " if fixed else ""
        print(f"window: {title}: {size}its icon the program's")
    return 1 if problems else 0


if __name__ == "__main__":
    arguments = [a for a in sys.argv[1:] if a != "--fixed"]
    if len(arguments) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    sys.exit(main(arguments[0], arguments[1], "--fixed" in sys.argv[1:]))
