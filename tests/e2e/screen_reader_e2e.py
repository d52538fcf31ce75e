"""The program as a screen reader meets it, judged through AT-SPI alone: what
each window offers (names, roles, states, extents, relations), what changes
and is announced as windows switch and the carousel steps, and the actions,
text, keys and clicks a reader's user works with. What each window must
offer is what its layout table says.

pytest screen_reader_e2e.py --file program=PROGRAM (LAYOUT_FILE set)
"""
import pyatspi
import pytest

from desktop import Failure, expect
from desktop.accessibility_bus import AccessibilityBus
from desktop.reader import (Reader, act, child, choose, click, describe, descendants, extents, find, in_sight,
                            press, states, text_of, type_text)
from expected_texts import APPLICATION, CALCULATOR, CARD, OVERFLOW

PROMPT = "Ввести площадь объекта на карте в мм:"
PHOTOS = [f"Фото {n}" for n in range(1, 7)]  # the carousel's ring
# Each window's reading order, by row, each group's members after it: top to bottom, then left to right, a
# caption just before its field.
CARD_ORDER = ["lbl_title", "lbl_close", "lbl_open", "lbl_me", "Img_me", "img_Parodia", "lbl_GoodBad", "lbl_Biograf",
              "Bbtn_right", "img_2", "img_1", "lbl_school", "img_5", "img_6", "lbl_music", "img_3", "img_4",
              "lbl_Mistic", "lbl_Fish", "lbl_Iam"]
CALCULATOR_ORDER = ["lbl_zaglav", "gpx_mastab", "rb_500", "rb_1000", "rb_2000", "rb_10000", "rb_20000", "rb_drmas",
                    "lbl_drma", "edt_drmas", "gpx_edIzm", "chx_m", "chx_km", "chx_ga", "chx_ken", "chx_rud",
                    "chx_tan", "chx_uger", "chx_pletr", "chx_sazen", "lbl_rez", "lbl_vvod", "edt_vvod", "bbtn_rez",
                    "lbl_gotovo", "edt_vivod", "bbtn_clear"]
TAB = 0xFF09

# The role a reader is told for each kind of row.
ROLES = {"label": "label", "picture": "image", "button": "push button", "radio button": "radio button",
         "check box": "check box", "edit": "text"}


def name_of(control):
    return control.accessibleName or control.row.get("caption", "")


def role_of(form, control):
    if control.kind != "group box":
        return ROLES[control.kind]
    # A group of radio buttons labels each of them: a filler, so that a reader says it once.
    return "filler" if any(c.kind == "radio button" for c in form.children(control.name)) else "panel"


def rows_of(form, order, parent=""):
    """What the panel (or a group) offers, child by child: role, name, box in the parent's client coordinates
    (None for a size the text decides), then a group's own children. Drawn labels and pictures and controls
    come in `order`; decorations are not shown to a reader. A radio button or check box offers the box of its
    mark and caption, inside its own."""
    children = [c for c in form.children(parent) if not c.row.get("decoration", False)]
    rows = []
    for control in sorted(children, key=lambda c: order.index(c.name)):
        x, y, w, h = control.row["box"]
        box = (x, y, None, None) if control.row.get("autoSize", False) else (x, y, w, h)
        row = (role_of(form, control), name_of(control), box)
        rows.append(row + ((rows_of(form, order, control.name),) if control.kind == "group box" else ()))
    return rows


class Windows:
    """What the reader must be offered of both windows, by their tables."""

    def __init__(self, layout):
        card, calculator = layout.form(CARD), layout.form(CALCULATOR)
        self.card_rows, self.calculator_rows = rows_of(card, CARD_ORDER), rows_of(calculator, CALCULATOR_ORDER)
        self.menus = {form.title: dict(form.menus) for form in (card, calculator)}
        self.menu_bars = {form.title: form.menu_bar_name for form in (card, calculator)}
        # Each field and the drawn caption a reader says with it.
        self.captions = {name_of(c): name_of(calculator.control(c.labelledBy)) for c in calculator.controls
                         if c.kind == "edit" and c.labelledBy}
        self.scales = [name_of(c) for c in calculator.controls if c.kind == "radio button"]
        # Tab from the first unit with no scale chosen: the units, then the fields and buttons, round again
        # to the first scale, which stands for its group while none is chosen.
        units = sorted((c for c in calculator.controls if c.kind == "check box"), key=lambda c: c.tabOrder)
        self.tab_order = [("check box", name_of(c)) for c in units[1:]] + [
            ("text", "Другой масштаб"), ("push button", "="), ("text", PROMPT), ("push button", "Всё заново!"),
            ("text", "Готово!"), ("radio button", "1 : 500"), ("check box", "в кв. метры")]


def check_rows(parent, rows, origin, out_of_sight=()):
    """Every child of `parent` as `rows` has it, in sight but for those named in `out_of_sight`. (A window's
    notification, never in sight but while it tells, is judged by what it tells.)"""
    nodes = [node for node in parent if node.getRoleName() != "notification"]
    got = [(n.getRoleName(), n.name) for n in nodes]
    expect(got == [row[:2] for row in rows], f"{describe(parent)} offers {got}")
    for node, (role, name, box, *children) in zip(nodes, rows):
        if name in out_of_sight:
            expect(not in_sight(node), f"{describe(node)} says it is showing while hidden")
            continue
        expect(in_sight(node), f"{describe(node)} is not showing: {sorted(states(node))}")
        x, y, w, h = box
        at = extents(node)
        expect(at is not None and at[2] > 0 and at[3] > 0, f"{describe(node)} has extents {at}")
        if role in ("radio button", "check box"):
            inside = origin[0] + x <= at[0] and at[0] + at[2] <= origin[0] + x + w and \
                origin[1] + y <= at[1] and at[1] + at[3] <= origin[1] + y + h
            expect(inside, f"{describe(node)} at {at}, outside its box {box} from {origin}")
        else:
            want = (origin[0] + x, origin[1] + y, w or at[2], h or at[3])
            expect(at == want, f"{describe(node)} at {at}, expected {want}")
        if role in ("push button", "radio button", "check box", "text"):
            expect("focusable" in states(node), f"{describe(node)}: {sorted(states(node))}")
        if children:
            check_rows(node, children[0], at[:2])


def out_of_sight(window):
    """The window and everything in it say they are not showing, and are nowhere. (Qt's own menu bar titles
    keep saying they are: not the program's to change.)"""
    seen = [describe(n) for n in [window, *descendants(window)]
            if n.getRoleName() != "menu item" and (in_sight(n) or (extents(n) or (0, 0, 0, 0))[2:] != (0, 0))]
    return not seen or (False, seen)


def graphics_of(rows, shown):
    """(role, name) of the drawn labels and pictures among `rows` and their groups, those in `shown`."""
    found = []
    for role, name, _, *children in rows:
        if role in ("label", "image") and name in shown:
            found.append((role, name))
        if children:
            found += graphics_of(children[0], shown)
    return found


def names_of(rows):
    return {name for _, name, *_ in rows} | {n for row in rows if len(row) > 3 for n in names_of(row[3])}


class Scenario:
    def __init__(self, reader, windows, app):
        self.reader, self.windows, self.app = reader, windows, app

    def switch(self, window, menu, item, leaving_rows, leaving_shown, arriving, arriving_rows=None,
               arriving_shown=()):
        """A menu command that hides one window and shows the other: everything hidden is out of sight, and the
        graphics that go out of sight, and those that come into sight once a reader has met them, are
        announced."""
        since = len(self.reader.events)
        choose(window, menu, item)
        arrived = self.reader.window(self.app, arriving)
        self.reader.wait(lambda: out_of_sight(window) is True, f"hidden {describe(window)} out of sight",
                         seen=lambda: f"still in sight: {out_of_sight(window)[1]}")
        wanted = [("showing", role, name, 0) for role, name in graphics_of(leaving_rows, leaving_shown)]
        if arriving_rows is not None:
            wanted += [("showing", role, name, 1) for role, name in graphics_of(arriving_rows, arriving_shown)]
        self.reader.announced(since, wanted, f"switching to {arriving!r}")
        return arrived

    def check_menus(self, window):
        name = self.windows.menu_bars[window.name]
        expect(name, f"the layout gives the menu bar of {describe(window)} no name")
        bar = child(window, "menu bar", name)
        got = {title.name: [item.name for item in title[0]] for title in bar}
        expect(got == self.windows.menus[window.name], f"the menus of {describe(window)} are {got}")
        popups = [(title.name, describe(title[0])) for title in bar]
        expect(all(described == f"popup menu {name!r}" for name, described in popups), f"the popups are {popups}")
        expect(all(in_sight(title) and extents(title)[2] > 0 for title in bar),
               f"a menu title of {describe(window)} is hidden")

    def check_card(self, card, photo):
        panel = child(card, "panel", "")
        self.check_menus(card)
        check_rows(panel, self.windows.card_rows, extents(panel)[:2], out_of_sight=set(PHOTOS) - {photo})
        return panel

    def carousel(self, card):
        """Each step hides one photo and shows the next, and says so."""
        button = child(child(card, "panel", ""), "push button", "Мои фоточки  и не только:)")
        for step in range(6):
            before, after = PHOTOS[step], PHOTOS[(step + 1) % 6]
            since = len(self.reader.events)
            act(button, "Press")
            self.reader.announced(since, [("showing", "image", before, 0), ("showing", "image", after, 1),
                                          ("showing", "notification", f"{after} из 6", 1)], f"carousel step {step + 1}")
            self.check_card(card, after)

    def check_calculator(self, calculator):
        panel = child(calculator, "panel", "")
        self.check_menus(calculator)
        check_rows(panel, self.windows.calculator_rows, extents(panel)[:2])
        for field, caption in self.windows.captions.items():
            node = child(panel, "text", field)
            labels = [r.getTarget(0) for r in node.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            expect([(n.getRoleName(), n.name) for n in labels] == [("label", caption)],
                   f"{describe(node)} is labelled by {[describe(n) for n in labels]}, not the label {caption!r}")
            back = [r.getTarget(0) for r in labels[0].getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            expect([extents(n) for n in back] == [extents(node)], f"the label {caption!r} is no label for {describe(node)}")
        result = child(panel, "text", "Готово!")
        expect("editable" not in states(result), f"the result line says it is editable: {sorted(states(result))}")
        expect("read only" in states(result), f"the result line does not say read-only: {sorted(states(result))}")
        expect("EditableText" not in result.get_interfaces(), "the result line offers to have text typed in")
        for field in ("Другой масштаб", PROMPT):
            node = child(panel, "text", field)
            expect("editable" in states(node) and "EditableText" in node.get_interfaces(),
                   f"{describe(node)} is not editable")
        return panel

    def focus_moves_with_tab(self, panel):
        first = find(panel, "check box", "в кв. метры")
        first.queryComponent().grabFocus()
        self.reader.wait(lambda: "focused" in states(first), "the first unit taking the focus")
        for role, name in self.windows.tab_order:
            since = len(self.reader.events)
            press(TAB)
            self.reader.announced(since, [("focused", role, name, 1)], f"Tab to {role} {name!r}")
            expect("focused" in states(find(panel, role, name)), f"{role} {name!r} took the focus but does not say so")

    def checked(self, node, value, what):
        self.reader.wait(lambda: ("checked" in states(node)) == value,
                         f"{describe(node)} {'un' * (not value)}checked {what}")

    def choices(self, panel):
        """Clicks and Toggle: each change of a choice is told, the one it replaces too."""
        radios = {name: find(panel, "radio button", name) for name in self.windows.scales}
        since = len(self.reader.events)
        click(radios["1 : 500"])
        self.checked(radios["1 : 500"], True, "after a click")
        click(radios["1 : 10000"])
        self.checked(radios["1 : 10000"], True, "after a click")
        self.checked(radios["1 : 500"], False, "after another scale's click")
        self.reader.announced(since, [("checked", "radio button", "1 : 500", 1),
                                      ("checked", "radio button", "1 : 500", 0),
                                      ("checked", "radio button", "1 : 10000", 1)], "choosing scales")
        metres, hectares = find(panel, "check box", "в кв. метры"), find(panel, "check box", "в га")
        since = len(self.reader.events)
        click(metres)
        self.checked(metres, True, "after a click")
        act(hectares, "Toggle")
        self.checked(hectares, True, "after Toggle")
        act(hectares, "Toggle")
        self.checked(hectares, False, "after a second Toggle")
        self.reader.announced(since, [("checked", "check box", "в кв. метры", 1), ("checked", "check box", "в га", 1),
                                      ("checked", "check box", "в га", 0)], "ticking units")

    def typing_and_result(self, panel):
        area, result = find(panel, "text", PROMPT), find(panel, "text", "Готово!")
        area.queryComponent().grabFocus()
        self.reader.wait(lambda: "focused" in states(area), "the area field taking the focus")
        type_text("2500")
        self.reader.wait(lambda: text_of(area) == "2500", "2500 in the area field",
                         seen=lambda: f"it reads {text_of(area)!r}")
        since = len(self.reader.events)
        act(find(panel, "push button", "="), "Press")
        line = "250000.00 кв.м"
        self.reader.wait(lambda: text_of(result) == line, f"the result line reading {line!r}",
                         seen=lambda: f"it reads {text_of(result)!r}")
        self.reader.announced(since, [("showing", "notification", line, 1)], "the result")

        # An area beyond a double's range: the error box, and the window as it was.
        area.queryEditableText().setTextContents("1e309")
        self.reader.wait(lambda: text_of(area) == "1e309", "the area field taking 1e309")
        act(find(panel, "push button", "="), "Press")
        box = self.reader.window(self.app, APPLICATION)
        message = [n.name for n in descendants(box) if n.getRoleName() == "label" and n.name]
        expect(OVERFLOW in message, f"the error box says {message}")
        buttons = [n for n in descendants(box) if n.getRoleName() == "push button"]
        expect(len(buttons) == 1, f"the error box offers buttons {[describe(b) for b in buttons]}")
        act(buttons[0], "Press")
        self.reader.wait(lambda: (w := self.reader.window_of(self.app, APPLICATION)) is None or not in_sight(w),
                         "the error box gone")
        expect(text_of(result) == line, f"after the overflow the result line reads {text_of(result)!r}")
        expect("enabled" in states(find(panel, "push button", "=")), "\"=\" is disabled after the overflow")
        return line

    def run(self, program):
        card_rows, calculator_rows = self.windows.card_rows, self.windows.calculator_rows
        card = self.reader.window(self.app, CARD)
        self.check_card(card, "Фото 1")
        self.carousel(card)  # round the ring, back to photo 1

        card_shown = names_of(card_rows) - set(PHOTOS[1:])
        calculator = self.switch(card, "Файл", "Вернуться в другой проект", card_rows, card_shown, CALCULATOR)
        panel = self.check_calculator(calculator)
        self.focus_moves_with_tab(panel)
        self.choices(panel)
        line = self.typing_and_result(panel)

        calculator_shown = names_of(calculator_rows)
        card = self.switch(calculator, "Справка", "Об Авторе", calculator_rows, calculator_shown,
                           CARD, card_rows, card_shown)
        self.check_card(card, "Фото 1")
        calculator = self.switch(card, "Файл", "Вернуться в другой проект", card_rows, card_shown, CALCULATOR,
                                 calculator_rows, calculator_shown)
        panel = self.check_calculator(calculator)
        expect(text_of(find(panel, "text", "Готово!")) == line, "the result line was not kept while hidden")
        # A conversion at a preset scale turned the custom scale off, and a reader is told.
        expect("enabled" not in states(find(panel, "text", "Другой масштаб")), "the custom scale field says enabled")

        card = self.switch(calculator, "Файл", "Открыть другой проект", calculator_rows, calculator_shown,
                           CARD, card_rows, card_shown)
        choose(card, "Файл", "ВЫХОД")
        try:
            program.wait_exit(0, seconds=10)
        except Failure as failure:
            raise Failure(f"after ВЫХОД: {failure}") from None


@pytest.fixture(scope="module")
def reader(desktop_session):
    """What a reader hears of the desktop: the accessibility bus, and on it the events a reader follows."""
    AccessibilityBus(desktop_session)
    return Reader("object:state-changed:showing", "object:state-changed:checked", "object:state-changed:focused")


def test_what_a_reader_is_offered(desktop, reader, files):
    running = desktop.launch([files["program"]], env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    try:
        Scenario(reader, Windows(desktop.layout), reader.application(APPLICATION)).run(running)
    except Failure as failure:
        raise Failure("\n".join([str(failure), "  last events:", *[f"    {e}" for e in reader.events[-12:]]]))
