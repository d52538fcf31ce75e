"""The windows' layout tables as the build writes them (tools/layout_file):
each window by its title, each control by its object name, with its box in
the window's client coordinates."""
import json
from dataclasses import dataclass, field

from .poll import Failure


@dataclass(frozen=True)
class Box:
    left: int
    top: int
    width: int
    height: int

    @property
    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2

    def inset(self, by):
        return Box(self.left + by, self.top + by, self.width - 2 * by, self.height - 2 * by)

    def overlaps(self, other):
        return (self.left < other.left + other.width and other.left < self.left + self.width and
                self.top < other.top + other.height and other.top < self.top + self.height)


@dataclass(frozen=True)
class Control:
    row: dict  # the table's row as written, its box in the parent's coordinates
    box: Box  # in the window's client coordinates

    def __getattr__(self, key):
        try:
            return self.row[key]
        except KeyError:
            raise AttributeError(key) from None

    @property
    def native(self):
        """A widget of its own, above every drawn label and picture."""
        return self.kind not in ("label", "picture")

    @property
    def opaque(self):
        return "background" in self.row and not self.row.get("transparent", False)


@dataclass
class Form:
    title: str
    client_width: int
    client_height: int
    background: str
    face_name: str
    menus: list  # [(caption, [item caption, ...])]
    controls: list = field(default_factory=list)  # in creation (and drawing) order
    menu_bar_name: str = ""  # what a reader calls the menu bar

    def control(self, name):
        for control in self.controls:
            if control.name == name:
                return control
        raise Failure(f"the layout of {self.title!r} has no control {name!r}")

    def face(self, control):
        """The face a control's text is drawn in: its own, else its parent's, else the window's."""
        while "face" not in control.row and control.parent:
            control = self.control(control.parent)
        return control.row.get("face", self.face_name)

    def children(self, parent=""):
        return [control for control in self.controls if control.parent == parent]

    def menu(self, caption):
        """The menu's position in the bar and its items."""
        for index, (title, items) in enumerate(self.menus):
            if title == caption:
                return index, items
        raise Failure(f"the layout of {self.title!r} has no menu {caption!r}: {[m for m, _ in self.menus]}")


class Layout:
    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            self.forms = [self._form(window) for window in json.load(file)["windows"]]

    @staticmethod
    def _form(window):
        form = Form(window["title"], window["clientWidth"], window["clientHeight"], window["background"],
                    window["face"],
                    [(menu["caption"], [item["caption"] for item in menu["items"]]) for menu in window["menus"]],
                    menu_bar_name=window["menuBarAccessibleName"])
        for row in window["controls"]:
            left, top, width, height = row["box"]
            if row["parent"]:
                parent = form.control(row["parent"]).box
                left, top = left + parent.left, top + parent.top
            form.controls.append(Control(row, Box(left, top, width, height)))
        return form

    def form(self, title):
        """The window titled `title`; None for a window of no table (an error box)."""
        return next((form for form in self.forms if form.title == title), None)
