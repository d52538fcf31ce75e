"""A window on the desktop, judged from outside (title, geometry, pixels) and
driven as a user drives it (clicks, its menus, the window manager's close).
Its controls are found by their names in its layout table."""
import subprocess

from PIL import Image
from Xlib import X, Xatom, error as xerror

from . import paint
from .poll import Failure


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def click_at(x, y):
    xdotool("mousemove", "--sync", x, y, "click", 1)


def grab(xwindow, left, top, width, height):
    """The window's pixels in the box, as RGB."""
    image = xwindow.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")


def title_of(x, xwindow):
    name = xwindow.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
    if name is not None:
        return name.value.decode("utf-8", "replace")
    return xwindow.get_wm_name() or ""


class Window:
    def __init__(self, desktop, xwindow):
        self.desktop, self.xwindow, self.id = desktop, xwindow, xwindow.id
        self.title = title_of(desktop.x, xwindow)
        self.form = desktop.layout.form(self.title) if desktop.layout is not None else None

    def __repr__(self):
        return f"window {self.id:#x} {self.title!r}"

    def _form(self):
        if self.form is None:
            raise Failure(f"{self} is in no layout table")
        return self.form

    def geometry(self):
        """Screen x, y of the window's top left (its menu bar's, below the frame), and its width, height."""
        try:
            at = self.xwindow.translate_coords(self.desktop.x.screen().root, 0, 0)
            size = self.xwindow.get_geometry()
        except xerror.XError:
            raise Failure(f"{self} vanished") from None
        return -at.x, -at.y, size.width, size.height

    def menu_bar(self):
        """The menu bar's height: whatever the window is taller than its client area."""
        _, _, width, height = self.geometry()
        bar = height - self._form().client_height
        if not 10 < bar < 60:
            raise Failure(f"{self} is {width} x {height}: no menu bar above a {self.form.client_height} px client area")
        return bar

    def client(self, box=None):
        """The client area's pixels, or those of a box of it (a layout Box, client coordinates)."""
        bar = self.menu_bar()
        if box is None:
            return grab(self.xwindow, 0, bar, self.form.client_width, self.form.client_height)
        return grab(self.xwindow, box.left, bar + box.top, box.width, box.height)

    def pixel(self, x, y):
        return self.client().getpixel((x, y))

    def unpainted(self):
        """What of its table's colours it does not show (none: painted)."""
        return paint.unpainted(self.client(), self._probes())

    def painted(self):
        """Painted as its table says, and as it was a moment ago."""
        image = self.client()
        steady, self._last = image == getattr(self, "_last", None), image
        return steady and not paint.unpainted(image, self._probes())

    def _probes(self):
        if not hasattr(self, "_form_probes"):
            self._form_probes = paint.probes(self._form())
        return self._form_probes

    def wait_painted(self):
        self._last = None
        self.desktop.wait(self.painted, f"{self} painted",
                          seen=lambda: f"no {', '.join(self.unpainted()) or 'steady picture'}")
        return self

    def click(self, what):
        """Clicks the control named `what`, at its box's centre, or the client point `what`."""
        x, y = self._form().control(what).box.centre if isinstance(what, str) else what
        left, top, _, _ = self.geometry()
        click_at(left + x, top + self.menu_bar() + y)

    def _menu_title_centres(self):
        """The x of each title in the menu bar: the runs of dark columns."""
        _, _, width, _ = self.geometry()
        bar = grab(self.xwindow, 0, 0, width, self.menu_bar()).convert("L")
        dark = [any(bar.getpixel((x, y)) < 128 for y in range(bar.height)) for x in range(width)]
        centres, start, last = [], None, None
        for x in [x for x in range(width) if dark[x]]:
            if start is not None and x - last > 8:
                centres.append((start + last) // 2)
                start = None
            start = x if start is None else start
            last = x
        return centres + ([(start + last) // 2] if start is not None else [])

    def open_menu(self, caption):
        """Opens the menu titled `caption` by a click on its title; gives the open menu."""
        index, items = self._form().menu(caption)
        centres = self._menu_title_centres()
        if len(centres) <= index:
            raise Failure(f"the menu bar of {self} shows {len(centres)} titles, wanted {caption!r}, menu {index + 1}")
        left, top, _, _ = self.geometry()
        click_at(left + centres[index], top + self.menu_bar() // 2)
        popup = self.desktop.wait(self.desktop.popup, f"the menu {caption!r} of {self} open")
        return Menu(self.desktop, popup, caption, items)

    def choose(self, menu, item):
        self.open_menu(menu).pick(item)

    def active(self):
        return self.desktop.active_window() == self.id

    def activate(self):
        """Makes it the active window by a click on its title bar."""
        if self.active():
            return
        left, top, width, _ = self.geometry()
        click_at(left + width // 2, top - 8)
        self.desktop.wait(self.active, f"{self} active")

    def close(self, how):
        """Asks it to close the way a user does: `wm` (the window manager's close request, as wmctrl -c
        sends it), `alt+F4`, `close box` (openbox's, the rightmost in the title bar)."""
        if how == "wm":
            subprocess.run(["wmctrl", "-i", "-c", hex(self.id)], check=True)
        elif how == "alt+F4":
            self.activate()
            xdotool("key", "alt+F4")
        elif how == "close box":
            left, top, width, _ = self.geometry()
            click_at(left + width - 10, top - 10)
        else:
            raise Failure(f"no way to close a window called {how!r}")

    def icons(self):
        """The icons it gives the window manager (_NET_WM_ICON): {(width, height): [ARGB, ...]}."""
        prop = self.xwindow.get_full_property(self.desktop.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        values, found = list(prop.value) if prop is not None else [], {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            found[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return found

    def sizes(self):
        """The least and the most size its hints to the window manager allow, and its own size."""
        hints = self.xwindow.get_wm_normal_hints()
        _, _, width, height = self.geometry()
        return (hints.min_width, hints.min_height), (hints.max_width, hints.max_height), (width, height)

    def modal(self):
        state = self.xwindow.get_full_property(self.desktop.x.intern_atom("_NET_WM_STATE"), Xatom.ATOM)
        return state is not None and self.desktop.x.intern_atom("_NET_WM_STATE_MODAL") in state.value


class Menu:
    """An open menu: a popup window whose items share its height evenly."""

    def __init__(self, desktop, xwindow, caption, items):
        self.desktop, self.xwindow, self.caption, self.items = desktop, xwindow, caption, items

    def pick(self, item):
        if item not in self.items:
            raise Failure(f"the menu {self.caption!r} has no item {item!r}: {self.items}")
        at = self.xwindow.translate_coords(self.desktop.x.screen().root, 0, 0)
        size = self.xwindow.get_geometry()
        index, count = self.items.index(item), len(self.items)
        click_at(-at.x + size.width // 2, -at.y + size.height * (2 * index + 1) // (2 * count))
        self.desktop.wait(lambda: self.desktop.popup() is None, f"the menu {self.caption!r} closed after {item!r}")
