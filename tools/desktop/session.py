"""A desktop of a test's own: a work folder, an X server with openbox as its
window manager, and the programs started on it; or, with `display`, a desktop
another process runs, to look at. Used with `with`, it ends everything it
started, and removes its work folder unless something failed."""
import os
import shutil
import subprocess
import tempfile

from Xlib import X, Xatom, error as xerror

from .layout import Layout
from .poll import eventually
from .program import Program
from .window import Window, grab
from .xserver import XServer, connect, stop

ATTEMPTS = 3  # other runs on the machine start and end servers too


class Desktop:
    def __init__(self, name, layout=None, seconds=15, work=None, display=None, screen="1280x1024x24"):
        """`layout`: the layout file the build writes; `seconds`: how long any wait on this desktop may take;
        `work`: a folder to use (kept), else a new one; `screen`: the X server's WIDTHxHEIGHTxDEPTH."""
        self.name, self.seconds, self.failed, self.launched, self.screen = name, seconds, False, 0, screen
        self.layout = Layout(layout) if layout is not None else None
        self.own_work = work is None
        self.work = work if work is not None else tempfile.mkdtemp(prefix=f"{name}.")
        self.programs, self.services, self.server, self.window_manager, self.x = [], [], None, None, None
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        if display is not None:
            self.x = connect(display, seconds)
        else:
            for attempt in range(1, ATTEMPTS + 1):
                if self._start():
                    break
                print(f"{name}: X server or openbox did not start (attempt {attempt}, display {self.display}):")
                for log in ("xvfb.log", "openbox.log"):
                    if os.path.exists(path := os.path.join(self.work, log)):
                        with open(path, errors="replace") as file:
                            print("".join(f"  {line}" for line in file), end="")
                self._stop_x()
        if self.x is None:
            self.failed = True
            self.close()
            raise RuntimeError(f"{name}: no desktop")
        self.display = self.x.get_display_name()
        os.environ["DISPLAY"] = self.display

    def _start(self):
        self.server = XServer(os.path.join(self.work, "xvfb.log"), size=self.screen, seconds=self.seconds)
        self.display = self.server.display
        if self.display is None or (x := connect(self.display, self.seconds)) is None:
            return False
        self.x = x
        with open(os.path.join(self.work, "openbox.log"), "w") as log:
            self.window_manager = subprocess.Popen(["openbox"], stdout=log, stderr=subprocess.STDOUT,
                                                   env={**os.environ, "DISPLAY": self.display})
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        return self._poll(lambda: self._root().get_full_property(check, Xatom.WINDOW) is not None)

    def _poll(self, condition):
        try:
            return eventually(condition, "", self.seconds)
        except Exception:
            return False

    def _stop_x(self):
        if self.x is not None:
            try:
                self.x.close()
            except xerror.ConnectionClosedError:
                pass
        stop(self.window_manager)
        if self.server is not None:
            self.server.stop()
        self.window_manager = self.server = self.x = None

    def _root(self):
        return self.x.screen().root

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        self.failed = self.failed or kind is not None
        self.close()

    def close(self):
        for program in self.programs:
            program.stop()
        for service in reversed(self.services):  # each stops what it started
            service.stop()
        self._stop_x()
        if self.own_work and not self.failed:
            shutil.rmtree(self.work, ignore_errors=True)

    # --- Waiting ---------------------------------------------------------------

    def wait(self, condition, what, seen=None, seconds=None):
        """`condition()` polled until true, for this desktop's time unless `seconds` says otherwise."""
        return eventually(condition, what, self.seconds if seconds is None else seconds,
                          seen=seen if seen is not None else self.seen)

    def seen(self):
        popup = " and an open menu" if self.popup() is not None else ""
        return f"windows {self.titles()}{popup}"

    def screenshot(self, name):
        """The whole screen, in the work folder; gives its path."""
        path = os.path.join(self.work, "".join(c if c.isalnum() else "_" for c in name) + ".png")
        geometry = self._root().get_geometry()
        grab(self._root(), 0, 0, geometry.width, geometry.height).save(path)
        return path

    # --- Programs --------------------------------------------------------------

    def launch(self, argv, env=None, unset=("QT_QPA_PLATFORM",), cwd=None):
        """Starts a program, by default on this desktop's display whatever platform the test runs with."""
        program = Program(self, argv, env, unset, cwd)
        self.programs.append(program)
        return program

    # --- Windows ---------------------------------------------------------------

    def _attributes(self, xwindow):
        try:
            return xwindow.get_attributes(), xwindow.get_geometry()
        except xerror.XError:  # gone by now
            return None, None

    def windows(self):
        """The windows the window manager shows, by title."""
        listed = self._root().get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        shown = []
        for number in listed.value if listed is not None else []:
            xwindow = self.x.create_resource_object("window", number)
            attributes, _ = self._attributes(xwindow)
            if attributes is not None and attributes.map_state == X.IsViewable:
                try:
                    shown.append(Window(self, xwindow))
                except xerror.XError:
                    pass
        return sorted(shown, key=lambda window: window.title)

    def titles(self):
        return [window.title for window in self.windows()]

    def only(self, title):
        """Waits until the window titled `title` is the only one shown, and gives it."""
        self.wait(lambda: self.titles() == [title], f"only {title!r} shown")
        return self.windows()[0]

    def window(self, title):
        """Waits until a window titled `title` is shown, beside any others, and gives it."""
        return self.wait(lambda: next((w for w in self.windows() if w.title == title), None), f"{title!r} shown")

    def popup(self):
        """The open menu: a mapped override-redirect window of a menu's size, no tooltip."""
        screen = self._root().get_geometry()
        tooltip = self.x.intern_atom("_NET_WM_WINDOW_TYPE_TOOLTIP")
        for xwindow in self._root().query_tree().children:
            attributes, size = self._attributes(xwindow)
            if attributes is None or not attributes.override_redirect or attributes.map_state != X.IsViewable:
                continue
            if not (20 < size.width < screen.width and 10 < size.height < screen.height):
                continue
            try:
                kind = xwindow.get_full_property(self.x.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
            except xerror.XError:
                continue
            if kind is None or tooltip not in kind.value:
                return xwindow
        return None

    def active_window(self):
        active = self._root().get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return active.value[0] if active is not None and len(active.value) else None
