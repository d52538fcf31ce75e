"""A screen reader's view of the desktop, through AT-SPI alone: the events it
is told, the objects it walks (names, roles, states, extents) and the means
its user works with (actions, keys, clicks). Needs the accessibility bus
(accessibility_bus.py) up before it is made."""
import pyatspi
from gi.repository import GLib

from .poll import Failure, eventually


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


def descendants(node):
    """Everything under `node` but closed menus, never in sight."""
    for kid in node:
        if kid is None or kid.getRoleName() == "popup menu":
            continue
        yield kid
        yield from descendants(kid)


def find(node, role, name):
    for found in [node, *descendants(node)]:
        if found.getRoleName() == role and found.name == name:
            return found
    raise Failure(f"no {role} {name!r} in {describe(node)}")


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Failure(f"{describe(node)} offers {names}, not {action}")
    actions.doAction(names.index(action))


def choose(window, menu, item):
    """A menu item through its action, as a reader's menu command does."""
    bar = next((node for node in window if node is not None and node.getRoleName() == "menu bar"), None)
    if bar is None:
        raise Failure(f"{describe(window)} has no menu bar: {[describe(n) for n in window]}")
    menu_node = child(bar, "menu item", menu)
    act(child(menu_node[0], "menu item", item), "Press")


def text_of(node):
    return node.queryText().getText(0, -1)


def click(node):
    x, y, w, h = extents(node)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)


class Reader:
    """What the reader is told: (kind, role, name, value) an event, of the `kinds` it listens to."""

    def __init__(self, *kinds, seconds=10):
        self.events, self.seconds = [], seconds
        pyatspi.Registry.registerEventListener(self._heard, *kinds)

    def _heard(self, event):
        try:
            source = event.source
            self.events.append((event.type.split(":")[-1] or event.type, source.getRoleName(), source.name,
                                event.detail1))
        except Exception:  # a source gone by now
            pass

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, condition, what, seen=None):
        """Polls `condition()`, with the reader's events taken in between."""
        return eventually(lambda: (self.pump(), condition())[1], what, self.seconds, seen=seen, interval=0.02)

    def application(self, name):
        return self.wait(lambda: next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == name),
                                      None), f"the application {name!r} on the AT-SPI bus")

    def window(self, app, name):
        """The application's window `name`, once it is in sight."""
        return self.wait(lambda: (w := self.window_of(app, name)) is not None and in_sight(w) and w,
                         f"the {name!r} window shown")

    @staticmethod
    def window_of(app, name):
        return next((node for node in app if node is not None and node.name == name), None)

    def announced(self, since, wanted, what):
        """Waits until every (kind, role, name, value) of `wanted` is among the events after `since`."""
        missing = lambda: set(wanted) - set(self.events[since:])
        self.wait(lambda: not missing(), what, seen=lambda: f"never announced {sorted(missing())}")
