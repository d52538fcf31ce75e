"""The program as a screen reader meets it, judged through AT-SPI alone: what
each window offers (names, roles, states, extents, relations), what changes
and is announced as windows switch and the carousel steps, and the actions,
text, keys and clicks a reader's user works with.

Usage: /usr/bin/python3 screen_reader_e2e.py PROGRAM CARD_ASSETS_DIR WORK_DIR
(on a session with the AT-SPI bus and a display; see screen_reader_e2e.sh).
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program, assets, work = sys.argv[1:4]

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
PROMPT = "Ввести площадь объекта на карте в мм:"
PHOTOS = [f"Фото {n}" for n in range(1, 7)]  # the carousel's ring
CUSTOM_CAPTION = "Другой масштаб 1 : "  # the drawn "1 : ", read with the choice it completes


def paragraph(name):
    with open(os.path.join(assets, name), encoding="utf-8") as file:
        return file.read()


# Each window's panel, child by child: role, name, box in the parent's client
# coordinates (None for a size the text decides), then a group's own children.
# A radio button or check box offers the box of its mark and caption, inside its own.
# The two backgrounds only decorate: a reader is not shown them.
CARD_ROWS = [
    ("label", "Всем Hi ! Хотите почитать сказку? ", (72, 0, 417, 33)),
    ("label", "Если нет, то закройте этот проект насовсем! ", (80, 32, 425, 33)),
    ("image", "Портрет автора", (96, 112, 209, 217)),
    ("label", paragraph("biograf.txt"), (8, 408, None, None)),
    ("image", "Пародия", (304, 112, 185, 217)),
    ("label", paragraph("school.txt"), (8, 480, None, None)),
    ("label", paragraph("mistic.txt"), (8, 616, None, None)),
    ("label", paragraph("fish.txt"), (8, 664, None, None)),
    ("label", paragraph("music.txt"), (8, 512, 321, 105)),
    ("label", "Вот такая вот я! ", (104, 688, None, None)),
    ("label", "Если да,тогда взгляните сюда => ", (128, 64, None, None)),
    ("label", "Это-Я!", (216, 88, None, None)),
    ("label", "А сказка, потому что  написать о себе плохо не поднимается рука, а хорошо - не позволяет "
              "скромность...", (56, 336, 457, 41)),
    ("image", "Фото 6", (336, 504, 233, 177)),
    ("image", "Фото 3", (328, 512, 233, 177)),
    ("image", "Фото 2", (376, 464, 161, 225)),
    ("image", "Фото 1", (376, 464, 161, 225)),
    ("image", "Фото 5", (328, 504, 241, 185)),
    ("image", "Фото 4", (328, 512, 233, 169)),
    ("push button", "Мои фоточки  и не только:)", (344, 416, 233, 41)),
]
SCALES = [("1 : 500", (16, 32, 73, 25)), ("1 : 1000", (16, 64, 97, 25)), ("1 : 2000", (16, 96, 97, 25)),
          ("1 : 10000", (16, 128, 97, 25)), ("1 : 20000", (16, 160, 105, 25)), ("Другой масштаб", (16, 192, 161, 25))]
UNITS = [("в кв. метры", (16, 24, 113, 25)), ("в кв. км", (16, 48, 97, 33)), ("в га", (16, 72, 113, 33)),
         ("в таны", (16, 168, 105, 33)), ("в кв. кэны", (16, 104, 89, 33)), ("в плетры", (16, 232, 89, 25)),
         ("в югеры", (16, 192, 89, 41)), ("в кв. сажени", (16, 264, 137, 25)), ("в руды", (16, 144, 89, 17))]
CALCULATOR_ROWS = [
    ("label", PROMPT, (8, 424, 177, 49)),
    ("label", "Что нужно сделать, чтобы найти 'реальную' площадь объекта,нарисованного на карте?..",
     (40, 16, 436, 54)),
    ("label", "Щелкнуть сюда", (176, 408, 137, 33)),
    ("label", "Готово!", (328, 448, 114, 45)),
    # The scale group labels each of its radio buttons: a filler, so that a reader says it once.
    ("filler", "Нужно выбрать масштаб:", (32, 96, 193, 297),
     [("label", CUSTOM_CAPTION, (16, 240, 41, 19))] + [("radio button", name, box) for name, box in SCALES]),
    ("panel", "В какие единицы площади переводить:", (272, 96, 217, 297),
     [("check box", name, box) for name, box in UNITS]),
    ("text", "Другой масштаб", (80, 336, 137, 25)),
    ("push button", "=", (176, 472, 81, 41)),
    ("text", PROMPT, (8, 472, 153, 33)),
    ("push button", "Всё заново!", (24, 584, 441, 25)),
    ("text", "Готово!", (0, 520, 505, 57)),
]
MENUS = {CARD: {"Файл": ["Вернуться в другой проект", "ВЫХОД"]},
         CALCULATOR: {"Файл": ["Открыть другой проект", "ВЫХОД"], "Справка": ["Об Авторе", "Для тех,кто не в курсе..."]}}
# Each field and the drawn caption a reader says with it.
CAPTIONS = {"Другой масштаб": CUSTOM_CAPTION, PROMPT: PROMPT, "Готово!": "Готово!"}
# Tab from the first unit with no scale chosen: the units, then the fields and buttons, round again to
# the first scale, which stands for its group while none is chosen.
TAB_ORDER = [("check box", name) for name, _ in UNITS[1:]] + [
    ("text", "Другой масштаб"), ("push button", "="), ("text", PROMPT), ("push button", "Всё заново!"),
    ("text", "Готово!"), ("radio button", "1 : 500"), ("check box", "в кв. метры")]


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


events = []  # (kind, role, name, value), as the reader is told


def on_event(event):
    try:
        source = event.source
        events.append((event.type.split(":")[-1] or event.type, source.getRoleName(), source.name, event.detail1))
    except Exception:  # a source gone by now
        pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def eventually(condition, what, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what} (waited {seconds} s)")
        time.sleep(0.02)


def announced(since, wanted, what):
    """Waits until every (kind, role, name, value) in `wanted` is among the events after `since`."""
    missing = lambda: set(wanted) - set(events[since:])
    try:
        eventually(lambda: not missing(), what)
    except Failure:
        raise Failure(f"{what}: never announced {sorted(missing())}")


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def in_sight(node):
    return {"showing", "visible"} <= states(node)


def extents(node):
    """Desktop extents, or None where nothing is offered."""
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return box.x, box.y, box.width, box.height


def describe(node):
    return f"{node.getRoleName()} {node.name[:40]!r}"


def child(parent, role, name):
    for node in parent:
        if node is not None and node.getRoleName() == role and node.name == name:
            return node
    raise Failure(f"{describe(parent)} has no {role} {name[:40]!r}: {[describe(n) for n in parent]}")


def app_window(app, name):
    return next((node for node in app if node is not None and node.name == name), None)


def shown_window(app, name):
    return eventually(lambda: (w := app_window(app, name)) is not None and in_sight(w) and w,
                      f"the {name!r} window is not shown")


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    expect(action in names, f"{describe(node)} offers {names}, not {action}")
    actions.doAction(names.index(action))


def choose(window, menu, item):
    """A menu item through its action, as a reader's menu command does."""
    menu_node = child(child(window, "menu bar", ""), "menu item", menu)
    act(child(menu_node[0], "menu item", item), "Press")


def text_of(node):
    return node.queryText().getText(0, -1)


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


def descendants(node):
    for kid in node:
        if kid is None or kid.getRoleName() == "popup menu":  # a closed menu is never in sight
            continue
        yield kid
        yield from descendants(kid)


def out_of_sight(window):
    """The window and everything in it say they are not showing, and are nowhere. (Qt's own menu bar titles
    keep saying they are: not the program's to change.)"""
    seen = [describe(n) for n in [window, *descendants(window)]
            if n.getRoleName() != "menu item" and (in_sight(n) or (extents(n) or (0, 0, 0, 0))[2:] != (0, 0))]
    return not seen or (False, seen)


def gone_out_of_sight(window):
    try:
        eventually(lambda: out_of_sight(window) is True, "")
    except Failure:
        raise Failure(f"hidden {describe(window)} still offers in sight: {out_of_sight(window)[1]}")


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


def switch(app, window, menu, item, leaving_rows, leaving_shown, arriving, arriving_rows=None, arriving_shown=()):
    """A menu command that hides one window and shows the other: everything hidden is out of sight, and the
    graphics that go out of sight, and those that come into sight once a reader has met them, are announced."""
    since = len(events)
    choose(window, menu, item)
    arrived = shown_window(app, arriving)
    gone_out_of_sight(window)
    wanted = [("showing", role, name, 0) for role, name in graphics_of(leaving_rows, leaving_shown)]
    if arriving_rows is not None:
        wanted += [("showing", role, name, 1) for role, name in graphics_of(arriving_rows, arriving_shown)]
    announced(since, wanted, f"switching to {arriving!r}")
    return arrived


def check_menus(window):
    bar = child(window, "menu bar", "")
    got = {title.name: [item.name for item in title[0]] for title in bar}
    expect(got == MENUS[window.name], f"the menus of {describe(window)} are {got}")
    expect(all(in_sight(title) and extents(title)[2] > 0 for title in bar), f"a menu title of {describe(window)} is hidden")


def check_card(card, photo):
    panel = child(card, "panel", "")
    check_menus(card)
    check_rows(panel, CARD_ROWS, extents(panel)[:2], out_of_sight=set(PHOTOS) - {photo})
    return panel


def carousel(card):
    """Each step hides one photo and shows the next, and says so."""
    button = child(child(card, "panel", ""), "push button", "Мои фоточки  и не только:)")
    for step in range(6):
        before, after = PHOTOS[step], PHOTOS[(step + 1) % 6]
        since = len(events)
        act(button, "Press")
        announced(since, [("showing", "image", before, 0), ("showing", "image", after, 1),
                          ("showing", "notification", f"{after} из 6", 1)], f"carousel step {step + 1}")
        check_card(card, after)


def check_calculator(calculator):
    panel = child(calculator, "panel", "")
    check_menus(calculator)
    check_rows(panel, CALCULATOR_ROWS, extents(panel)[:2])
    for field, caption in CAPTIONS.items():
        node = child(panel, "text", field)
        labels = [r.getTarget(0) for r in node.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        expect([(n.getRoleName(), n.name) for n in labels] == [("label", caption)],
               f"{describe(node)} is labelled by {[describe(n) for n in labels]}, not the label {caption!r}")
        back = [r.getTarget(0) for r in labels[0].getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        expect([extents(n) for n in back] == [extents(node)], f"the label {caption!r} is no label for {describe(node)}")
    result = child(panel, "text", "Готово!")
    expect("editable" not in states(result), f"the result line says it is editable: {sorted(states(result))}")
    expect("read only" in states(result), f"the result line does not say read-only: {sorted(states(result))}")
    expect("EditableText" not in result.get_interfaces(), "the result line offers to have text typed in")
    for field in ("Другой масштаб", PROMPT):
        node = child(panel, "text", field)
        expect("editable" in states(node) and "EditableText" in node.get_interfaces(), f"{describe(node)} is not editable")
    return panel


def find(panel, role, name):
    for node in [panel, *descendants(panel)]:
        if node.getRoleName() == role and node.name == name:
            return node
    raise Failure(f"no {role} {name!r}")


def focus_moves_with_tab(panel):
    first = find(panel, "check box", "в кв. метры")
    first.queryComponent().grabFocus()
    eventually(lambda: "focused" in states(first), "the first unit does not take the focus")
    for role, name in TAB_ORDER:
        since = len(events)
        pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
        announced(since, [("focused", role, name, 1)], f"Tab to {role} {name!r}")
        expect("focused" in states(find(panel, role, name)), f"{role} {name!r} took the focus but does not say so")


def click(node):
    x, y, w, h = extents(node)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def checked(node, value, what):
    eventually(lambda: ("checked" in states(node)) == value, f"{describe(node)} is not {'un' * (not value)}checked {what}")


def choices(panel):
    """Clicks and Toggle: each change of a choice is told, the one it replaces too."""
    radios = {name: find(panel, "radio button", name) for name, _ in SCALES}
    since = len(events)
    click(radios["1 : 500"])
    checked(radios["1 : 500"], True, "after a click")
    click(radios["1 : 10000"])
    checked(radios["1 : 10000"], True, "after a click")
    checked(radios["1 : 500"], False, "after another scale's click")
    announced(since, [("checked", "radio button", "1 : 500", 1), ("checked", "radio button", "1 : 500", 0),
                      ("checked", "radio button", "1 : 10000", 1)], "choosing scales")
    metres, hectares = find(panel, "check box", "в кв. метры"), find(panel, "check box", "в га")
    since = len(events)
    click(metres)
    checked(metres, True, "after a click")
    act(hectares, "Toggle")
    checked(hectares, True, "after Toggle")
    act(hectares, "Toggle")
    checked(hectares, False, "after a second Toggle")
    announced(since, [("checked", "check box", "в кв. метры", 1), ("checked", "check box", "в га", 1),
                      ("checked", "check box", "в га", 0)], "ticking units")


def typing_and_result(app, panel):
    area, result = find(panel, "text", PROMPT), find(panel, "text", "Готово!")
    area.queryComponent().grabFocus()
    eventually(lambda: "focused" in states(area), "the area field does not take the focus")
    pyatspi.Registry.generateKeyboardEvent(0, "2500", pyatspi.KEY_STRING)
    eventually(lambda: text_of(area) == "2500", f"typed 2500, the area field reads {text_of(area)!r}")
    since = len(events)
    act(find(panel, "push button", "="), "Press")
    line = "250000.00 кв.м"
    eventually(lambda: text_of(result) == line, f"the result line reads {text_of(result)!r}, not {line!r}")
    announced(since, [("showing", "notification", line, 1)], "the result")

    # An area beyond a double's range: the error box, and the window as it was.
    area.queryEditableText().setTextContents("1e309")
    eventually(lambda: text_of(area) == "1e309", "the area field does not take 1e309")
    act(find(panel, "push button", "="), "Press")
    box = shown_window(app, "Vizitka")
    message = [n.name for n in descendants(box) if n.getRoleName() == "label" and n.name]
    expect("Floating point overflow." in message, f"the error box says {message}")
    buttons = [n for n in descendants(box) if n.getRoleName() == "push button"]
    expect(len(buttons) == 1, f"the error box offers buttons {[describe(b) for b in buttons]}")
    act(buttons[0], "Press")
    eventually(lambda: (w := app_window(app, "Vizitka")) is None or not in_sight(w), "the error box stays")
    expect(text_of(result) == line, f"after the overflow the result line reads {text_of(result)!r}")
    expect("enabled" in states(find(panel, "push button", "=")), "\"=\" is disabled after the overflow")
    return line


def scenario(app, process):
    card = shown_window(app, CARD)
    check_card(card, "Фото 1")
    carousel(card)  # round the ring, back to photo 1

    card_shown = names_of(CARD_ROWS) - set(PHOTOS[1:])
    calculator = switch(app, card, "Файл", "Вернуться в другой проект", CARD_ROWS, card_shown, CALCULATOR)
    panel = check_calculator(calculator)
    focus_moves_with_tab(panel)
    choices(panel)
    line = typing_and_result(app, panel)

    calculator_shown = names_of(CALCULATOR_ROWS)
    card = switch(app, calculator, "Справка", "Об Авторе", CALCULATOR_ROWS, calculator_shown,
                  CARD, CARD_ROWS, card_shown)
    check_card(card, "Фото 1")
    calculator = switch(app, card, "Файл", "Вернуться в другой проект", CARD_ROWS, card_shown, CALCULATOR,
                        CALCULATOR_ROWS, calculator_shown)
    panel = check_calculator(calculator)
    expect(text_of(find(panel, "text", "Готово!")) == line, "the result line was not kept while hidden")
    # A conversion at a preset scale turned the custom scale off, and a reader is told.
    expect("enabled" not in states(find(panel, "text", "Другой масштаб")), "the custom scale field says enabled")

    card = switch(app, calculator, "Файл", "Открыть другой проект", CALCULATOR_ROWS, calculator_shown,
                  CARD, CARD_ROWS, card_shown)
    choose(card, "Файл", "ВЫХОД")
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("ВЫХОД did not end the program")
    expect(status == 0, f"the program ended with {status}")


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing", "object:state-changed:checked",
                                           "object:state-changed:focused")
    with open(os.path.join(work, "stderr"), "w") as stderr:
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        app = eventually(lambda: next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and
                                       a.name == "Vizitka"), None), "the program never reached the AT-SPI bus")
        scenario(app, process)
    except Failure as failure:
        print(f"screen reader e2e: FAILED: {failure}")
        print("  last events:", *[f"    {e}" for e in events[-12:]], sep="\n")
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print("screen reader e2e: ok")
    return 0


sys.exit(main())
