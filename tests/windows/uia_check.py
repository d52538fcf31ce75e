"""What a Windows screen reader is offered of the program's two windows, through
UI Automation, under wine. Two parts, each a test of its own, by who reads:

wine-client: wine's own uiautomationcore, from outside the program's process
  (UiaNodeFromHandle, UiaGetPropertyValue), as far as wine can read Qt's
  providers: each window's own element, its name (the title), control type,
  class, automation id and enabled state, and offscreen while the window is
  hidden. wine's UiaNavigate never returns on Qt's providers (COM-threaded),
  so wine's client cannot go into a window: its children are read by
stand-in: a uiautomationcore.dll of this test's own (uia_stand_in.cpp), which a
  DLL override loads into the program's process in place of wine's: it walks
  each window's whole tree on the window's thread as Windows' client side would.
  Read there: every drawn text and picture by name and control type, at its box
  (bounding rectangles); the hidden photos not offered (Qt leaves a hidden
  element out of the tree) or else offscreen; each field by its name with its
  caption read just before it (Qt 6.4's provider has no LabeledBy); the
  result's value and read-only after "="; the radio buttons' selection and the
  check boxes' toggle state after clicks; the carousel's photo after a step; each
  window's menu bar by its name, its titles, and each menu, opened, a popup by its
  title; and the reading order: top to bottom, then left to right by each element's
  rectangle, a caption just before the field it names, a group's members
  likewise within it.

What only a real Windows can show: what Narrator, NVDA and JAWS say of it.

Usage: PYTHONPATH=tools /usr/bin/python3 tests/windows/uia_check.py wine-client|stand-in ZIP UIA_FOLDER LAYOUT_FILE
  (UIA_FOLDER: where the Windows build put uia_client.exe and uiautomationcore.dll)
"""
import json
import os
import shutil
import subprocess
import sys

from desktop import Desktop, expect, run, xdotool
from windows.wine import Wine, unpack

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
PHOTOS = [f"Фото {n}" for n in range(1, 7)]  # the carousel's ring
CAROUSEL_BUTTON = "Мои фоточки  и не только:)"
RESULT = "100.00 кв.м"  # 100 mm² at 1:1000 in square metres

# UI Automation's control type ids.
TEXT, IMAGE, BUTTON, RADIO, CHECK, EDIT, GROUP, PANE, WINDOW = 50020, 50006, 50000, 50013, 50002, 50004, 50026, \
    50033, 50032
MENU_BAR, MENU, MENU_ITEM = 50010, 50009, 50011
TYPE_NAMES = {TEXT: "text", IMAGE: "image", BUTTON: "button", RADIO: "radio button", CHECK: "check box",
              EDIT: "edit", GROUP: "group", PANE: "pane", WINDOW: "window", MENU_BAR: "menu bar", MENU: "menu",
              MENU_ITEM: "menu item"}
CONTROL_TYPES = {"label": TEXT, "picture": IMAGE, "button": BUTTON, "radio button": RADIO, "check box": CHECK,
                 "edit": EDIT, "group box": GROUP}


def name_of(control):
    return control.row.get("accessibleName") or control.row.get("caption", "")


class Client:
    """uia_client.exe under wine, beside the program."""

    def __init__(self, wine, folder, tree_file):
        self.wine, self.exe, self.tree_file = wine, os.path.join(folder, "uia_client.exe"), tree_file

    def _run(self, mode, title):
        # The client always reads through wine's own uiautomationcore.
        env = {**os.environ, "WINEDLLOVERRIDES": os.environ["WINEDLLOVERRIDES"] + ";uiautomationcore=b"}
        done = subprocess.run(["wine", self.exe, mode, title], capture_output=True, env=env, timeout=90)
        told = {2: f"no window titled {title!r}", 3: f"the window {title!r} did not answer WM_GETOBJECT in time",
                4: "wine's uiautomationcore lacks the UiaNode functions"}
        expect(done.returncode == 0, f"uia_client {mode} {title!r}: " + told.get(done.returncode, (
            f"exit code {done.returncode}: {done.stderr.decode('utf-8', 'replace')[-400:]}")))
        return done.stdout.decode("utf-8")

    def from_outside(self, title):
        """What wine's own client reads of the window's element."""
        lines = [line for line in self._run("wine", title).splitlines() if line.startswith("{")]
        expect(len(lines) == 1, f"uia_client wine {title!r} printed {lines}")
        return json.loads(lines[0])

    def tree(self, title):
        """The window's tree, as the stand-in in the program's process walked it."""
        if os.path.exists(self.tree_file):
            os.remove(self.tree_file)
        self._run("tree", title)
        expect(os.path.exists(self.tree_file),
               f"no tree written for {title!r}: the stand-in uiautomationcore.dll is not in the program's process")
        with open(self.tree_file, encoding="utf-8") as file:
            return Element(json.load(file))


class Element:
    def __init__(self, data):
        self.data = data
        self.children = [Element(child) for child in data.get("children", [])]

    def __getattr__(self, key):
        try:
            return self.data[key]
        except KeyError:
            raise AttributeError(key) from None

    def __repr__(self):
        return f"{self.data.get('controlType')} {self.data.get('name')!r} at {self.data.get('rect')}"

    @property
    def shown(self):
        return not self.offscreen and self.rect is not None and self.rect[2] > 0 and self.rect[3] > 0

    def find(self, name, control_type=None):
        """The first element below this one of that name (and type)."""
        for child in self.children:
            if child.name == name and control_type in (None, child.controlType):
                return child
            if (found := child.find(name, control_type)) is not None:
                return found
        return None

    def get(self, name, control_type=None):
        found = self.find(name, control_type)
        expect(found is not None, f"no element {name!r} of type {control_type} in the tree")
        return found

    def panel(self):
        """The window's client area: the unnamed pane among its children."""
        panes = [child for child in self.children if child.controlType == PANE and child.name == ""]
        expect(len(panes) == 1, f"the window {self.name!r} has panes {panes}")
        return panes[0]


def expected_children(form, parent=""):
    """(control type, name, control, children) of what the table shows a reader in `parent`, any order."""
    rows = []
    for control in form.children(parent):
        if control.row.get("decoration", False):
            continue
        children = expected_children(form, control.name) if control.kind == "group box" else None
        rows.append((CONTROL_TYPES[control.kind], name_of(control), control, children))
    return rows


def check_children(element, rows, hidden=()):
    """Every element the table shows a reader is a child of `element`, by type and name, and nothing else; each
    in sight at its box, but those named in `hidden`: Qt leaves a hidden one out of the tree, and one that is
    there must say it is offscreen."""
    got = sorted((child.controlType, child.name) for child in element.children if child.controlType in
                 CONTROL_TYPES.values())
    want = sorted((control_type, name) for control_type, name, _, _ in rows)
    missing, extra = [w for w in want if w not in got], [g for g in got if g not in want]
    expect(not extra and all(name in hidden for _, name in missing),
           f"{element!r} holds {got}: {extra} not in the table, {[m for m in missing if m[1] not in hidden]} missing")
    origin = element.rect[:2]
    for control_type, name, control, children in rows:
        node = next((c for c in element.children if (c.controlType, c.name) == (control_type, name)), None)
        if name in hidden:
            expect(node is None or node.offscreen is True, f"the hidden {node!r} is not offscreen")
            continue
        expect(node.offscreen is False, f"{node!r} says offscreen {node.offscreen}")
        x, y, w, h = control.row["box"]
        at = node.rect
        expect(at is not None and at[2] > 0 and at[3] > 0, f"{node!r} has no rectangle")
        if control_type in (RADIO, CHECK):  # the box of its mark and caption
            inside = origin[0] + x <= at[0] and at[0] + at[2] <= origin[0] + x + w and \
                origin[1] + y <= at[1] and at[1] + at[3] <= origin[1] + y + h
            expect(inside, f"{node!r} is outside its box {(x, y, w, h)} from {origin}")
        else:
            want_at = [origin[0] + x, origin[1] + y] + ([at[2], at[3]] if control.row.get("autoSize") else [w, h])
            expect(at == want_at, f"{node!r}, expected at {want_at}")
        if children is not None:
            check_children(node, children)


def reading_order_problem(element, captions):
    """Why the children of `element` in sight are not in reading order (None when they are): top to bottom, then
    left to right by their rectangles' corners, except that a caption comes just before the field it names
    (`captions`: {field: caption}), or before the group that holds the field, and a field whose caption is in a
    group just after that group; within each group likewise."""
    shown = [child for child in element.children if child.controlType in CONTROL_TYPES.values() and child.shown]

    def holder(name, control_type):
        return next((c for c in shown if (c.controlType, c.name) == (control_type, name) or
                     c.find(name, control_type) is not None), None)

    anchors = {}  # id of a child read next to another: (that other, whether just before it)
    for field, caption in captions.items():
        at_field, at_caption = holder(field, EDIT), holder(caption, TEXT)
        if at_field is None or at_caption is None or at_field is at_caption:
            continue
        if at_caption.controlType == TEXT:
            anchors[id(at_caption)] = (at_field, True)
        elif at_field.controlType == EDIT:
            anchors[id(at_field)] = (at_caption, False)

    def place(child):
        return child.rect[1], child.rect[0]

    free = sorted((c for c in shown if id(c) not in anchors or id(anchors[id(c)][0]) in anchors), key=place)
    want = []
    for at in free:
        near = [(c, anchors[id(c)][1]) for c in shown if id(c) in anchors and anchors[id(c)][0] is at
                and id(at) not in anchors]
        want += [c.name for c, before in sorted(near, key=lambda n: place(n[0])) if before]
        want.append(at.name)
        want += [c.name for c, before in sorted(near, key=lambda n: place(n[0])) if not before]
    names = [child.name for child in shown]
    if names != want:
        return f"{element!r} is read in the order\n    {names}\n  not in the page's\n    {want}"
    for child in shown:
        if child.controlType == GROUP and (problem := reading_order_problem(child, captions)):
            return problem
    return None


def caption_before(element, caption, field):
    """Whether a reader meets `caption` just before `field` among `element`'s children or a group's: right before
    it, or before the group that holds it; or the field right after the group that holds the caption."""
    containers = [element] + [e for e in descendants(element) if e.controlType == GROUP]
    for container in containers:
        shown = [c for c in container.children if c.controlType in CONTROL_TYPES.values() and c.shown]
        for first, second in zip(shown, shown[1:]):
            if (first.controlType, first.name) == (TEXT, caption) and (
                    (second.controlType, second.name) == (EDIT, field) or second.find(field, EDIT) is not None):
                return True
            if (second.controlType, second.name) == (EDIT, field) and first.controlType == GROUP and \
                    first.find(caption, TEXT) is not None:
                return True
    return False


class Scenarios:
    def __init__(self, desktop, wine, folder, programs):
        self.desktop, self.wine, self.folder = desktop, wine, folder
        self.client = Client(wine, programs, os.path.join(desktop.work, "tree.json"))
        self.card_form, self.calculator_form = desktop.layout.form(CARD), desktop.layout.form(CALCULATOR)
        self.captions = {name_of(c): name_of(self.calculator_form.control(c.labelledBy))
                         for c in self.calculator_form.controls if c.kind == "edit" and c.labelledBy}

    def launch(self, uiautomationcore):
        env = {"WINEDLLOVERRIDES": os.environ["WINEDLLOVERRIDES"] + f";uiautomationcore={uiautomationcore}",
               "UIA_TREE_FILE": self.wine.windows_path(self.client.tree_file)}
        program = self.desktop.launch(["wine", "./Vizitka.exe"], env=env, cwd=self.folder)
        return program, self.desktop.window(CARD).wait_painted()

    def wine_client(self):
        """Each window's element as wine's own client reads it from outside, shown and hidden."""
        program, card = self.launch("b")

        def window(title, hidden):
            element = self.client.from_outside(title)
            expect(element.get("name") == title and element.get("controlType") == WINDOW,
                   f"wine reads the window {title!r} as {element}")
            expect(element.get("className") and element.get("enabled") is True, f"wine reads {title!r} as {element}")
            expect(element.get("offscreen") is hidden,
                   f"wine reads the {'hidden' if hidden else 'shown'} window {title!r} as offscreen "
                   f"{element.get('offscreen')}: {element}")
            return element

        shown_card = window(CARD, hidden=False)
        card.choose("Файл", "Вернуться в другой проект")
        self.desktop.only(CALCULATOR).wait_painted()
        window(CALCULATOR, hidden=False)
        hidden_card = window(CARD, hidden=True)
        expect(hidden_card.get("automationId") == shown_card.get("automationId"),
               f"the card's automation id changed as it was hidden: {shown_card} then {hidden_card}")
        self.desktop.windows()[0].choose("Файл", "ВЫХОД")
        program.wait_exit(0)
        print(f"uia: wine's own client: the card {shown_card}, hidden {hidden_card}", flush=True)

    def check_menus(self, window, form):
        """The window's menu bar and each of its menus opened in turn, each popup by its title."""
        tree = self.client.tree(form.title)
        expect(not (problem := menus_problem(tree, form)), problem)
        # Qt 6.4 offers the Value pattern to every element but a text, whatever the program says: recorded.
        print(f"uia: stand-in: empty values in {form.title!r}, by control type: {empty_values(tree)}", flush=True)
        for caption, _ in form.menus:
            window.open_menu(caption)
            problem = menus_problem(self.client.tree(form.title), form, open_menu=caption)
            xdotool("key", "Escape")
            self.desktop.wait(lambda: self.desktop.popup() is None, f"the menu {caption!r} closed by Escape")
            expect(not problem, problem)
        print(f"uia: stand-in: the menu bar of {form.title!r} named {form.menu_bar_name!r}, each popup by its "
              "title", flush=True)

    def stand_in(self):
        """Both windows' trees, walked in the program's process by the stand-in."""
        program, card = self.launch("n")
        card_rows = expected_children(self.card_form)
        tree = self.client.tree(CARD)
        expect(tree.name == CARD and tree.controlType == WINDOW, f"the card's tree begins with {tree!r}")
        check_children(tree.panel(), card_rows, hidden=PHOTOS[1:])
        expect(not (problem := reading_order_problem(tree.panel(), {})), problem)
        print("uia: stand-in: the card: every text and picture at its box, the hidden photos offscreen, "
              "in reading order", flush=True)
        self.check_menus(card, self.card_form)

        card.click(self.card_form.controls[[name_of(c) for c in self.card_form.controls].index(CAROUSEL_BUTTON)].name)
        def stepped_tree():
            tree = self.client.tree(CARD)
            photo = tree.panel().find(PHOTOS[1], IMAGE)
            return tree if photo is not None and photo.shown else None

        stepped = self.desktop.wait(stepped_tree, f"{PHOTOS[1]!r} in sight after a step of the carousel")
        check_children(stepped.panel(), card_rows, hidden=[p for p in PHOTOS if p != PHOTOS[1]])
        print(f"uia: stand-in: a step of the carousel shows {PHOTOS[1]!r}, the others offscreen", flush=True)

        card.choose("Файл", "Вернуться в другой проект")
        calculator = self.desktop.only(CALCULATOR).wait_painted()
        tree = self.client.tree(CALCULATOR)
        panel = tree.panel()
        check_children(panel, expected_children(self.calculator_form))
        for field, caption in self.captions.items():
            # Qt 6.4's provider has no LabeledBy: a reader meets the caption just before its field, and the
            # field by its name. A later Qt's LabeledBy must name the caption.
            node = panel.get(field, EDIT)
            expect(node.labeledBy in (None, caption), f"{node!r} is labelled by {node.labeledBy!r}, not {caption!r}")
            expect(caption_before(panel, caption, field), f"the caption {caption!r} is not read just before the "
                                                          f"field {field!r}: {[c.name for c in panel.children]}")
        expect(not (problem := reading_order_problem(panel, self.captions)), problem)
        print("uia: stand-in: the calculator: every text and control at its box, each field labelled by its "
              "caption, in reading order", flush=True)

        form = self.calculator_form
        scale, other_scale = (next(c for c in form.controls if c.kind == "radio button" and name_of(c) == n)
                              for n in ("1 : 1000", "1 : 500"))
        metres = next(c for c in form.controls if c.kind == "check box" and name_of(c) == "в кв. метры")
        hectares = next(c for c in form.controls if c.kind == "check box" and name_of(c) == "в га")
        area, equals = (next(c for c in form.controls if c.kind == k and name_of(c) == n)
                        for k, n in (("edit", "Ввести площадь объекта на карте в мм:"), ("button", "=")))
        result = next(c for c in form.controls if c.kind == "edit" and c.row.get("readOnly"))
        calculator.click(other_scale.name)
        calculator.click(scale.name)
        calculator.click(metres.name)
        calculator.click(hectares.name)
        calculator.click(hectares.name)
        calculator.click(area.name)
        xdotool("type", "--delay", 50, "100")
        calculator.click(equals.name)

        def read_result():
            panel = self.client.tree(CALCULATOR).panel()
            return panel if panel.get(name_of(result), EDIT).data.get("value") == RESULT else None

        panel = self.desktop.wait(read_result, f"the result {RESULT!r} read from the result line",
                                  seen=lambda: f"it reads {self.client.tree(CALCULATOR).panel().get(name_of(result), EDIT)!r}")
        line = panel.get(name_of(result), EDIT)
        expect(line.data.get("readOnly") is True, f"the result line {line!r} is not read-only: {line.data}")
        expect(panel.get(name_of(area), EDIT).data.get("readOnly") is False, "the area field says read-only")
        selected = {e.name: e.data.get("selected") for e in descendants(panel) if e.controlType == RADIO}
        expect(selected.get(name_of(scale)) is True and [n for n, s in selected.items() if s] == [name_of(scale)],
               f"after clicks on {name_of(other_scale)!r} then {name_of(scale)!r} the scales read {selected}")
        toggled = {e.name: e.data.get("toggleState") for e in descendants(panel) if e.controlType == CHECK}
        expect(toggled.get(name_of(metres)) == 1 and toggled.get(name_of(hectares)) == 0 and
               sorted(n for n, s in toggled.items() if s) == [name_of(metres)],
               f"after a click on {name_of(metres)!r} and two on {name_of(hectares)!r} the units read {toggled}")
        print(f"uia: stand-in: after \"=\" the result line reads {RESULT!r}, read-only; the scale and units "
              "read as clicked", flush=True)
        self.check_menus(calculator, self.calculator_form)
        calculator.choose("Файл", "ВЫХОД")
        program.wait_exit(0)


def menus_problem(window, form, open_menu=None):
    """Why the menu bar of `window` is not as a reader should meet it (None when it is): named as the layout
    names it, its titles the menus' captions in order, and the menu `open_menu`, open, a popup named by its
    title that holds its items."""
    bars = [child for child in window.children if child.controlType == MENU_BAR]
    if len(bars) != 1:
        return f"the window {window.name!r} has menu bars {bars}"
    bar = bars[0]
    if not form.menu_bar_name or bar.name != form.menu_bar_name:
        return f"{bar!r} is not named {form.menu_bar_name!r}"
    titles = [(child.controlType, child.name) for child in bar.children]
    if titles != [(MENU_ITEM, caption) for caption, _ in form.menus]:
        return f"{bar!r} holds {titles}, not the menus {[caption for caption, _ in form.menus]}"
    for title in bar.children:
        # Qt leaves a closed popup out of the tree.
        popups = [(child.controlType, child.name, [(item.controlType, item.name) for item in child.children])
                  for child in title.children]
        items = dict(form.menus)[title.name]
        want = [(MENU, title.name, [(MENU_ITEM, item) for item in items])] if title.name == open_menu else []
        if popups != want:
            return f"the menu {title.name!r} holds {popups}, not {want}"
    return None


def empty_values(element):
    """How many elements of each control type in the tree offer a Value pattern whose value is empty."""
    counts = {}
    for node in [element, *descendants(element)]:
        if node.data.get("value") == "":
            kind = TYPE_NAMES.get(node.controlType, node.controlType)
            counts[kind] = counts.get(kind, 0) + 1
    return dict(sorted(counts.items(), key=str))


def descendants(element):
    for child in element.children:
        yield child
        yield from descendants(child)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("wine-client", "stand-in"):
        print(__doc__.rsplit("Usage: ", 1)[1], file=sys.stderr)
        return 2
    part, zip_path, programs, layout = sys.argv[1], *map(os.path.realpath, sys.argv[2:])
    with Desktop(f"uia_{part}", layout=layout, seconds=60) as desktop:
        folder = unpack(zip_path, os.path.join(desktop.work, "app"))
        wine = Wine(desktop)
        if part == "stand-in":
            # Where Qt loads it from: Windows' own folder (Qt's QSystemLibrary), as wine's prefix makes it.
            shutil.copy(os.path.join(programs, "uiautomationcore.dll"),
                        os.path.join(wine.prefix, "drive_c", "windows", "system32", "uiautomationcore.dll"))
        scenarios = Scenarios(desktop, wine, folder, programs)
        named = {"wine-client": ("read from outside by wine's own client", scenarios.wine_client),
                 "stand-in": ("read inside the program by the stand-in uiautomationcore", scenarios.stand_in)}
        return 0 if run(desktop, f"uia: {part}", [named[part]]) else 1


if __name__ == "__main__":
    sys.exit(main())
