"""The driver of a real desktop, for the tests that run the program as a user
does and judge it from outside. Run with Debian's /usr/bin/python3 (its Xlib,
PIL and pyatspi).

    with Desktop("name", layout=LAYOUT_FILE) as desktop:  # Xvfb and openbox of its own
        program = desktop.launch([PROGRAM])
        card = desktop.only("Моя визитка").wait_painted()  # by title; painted as its table says
        card.choose("Файл", "Вернуться в другой проект")    # a click on the menu's title, then on its item
        desktop.only("Считалка площади через масштаб").click("rb_500")  # a control by its layout row
        program.wait_exit(0)

Every wait polls, for the desktop's `seconds`, and fails with a Failure that
says what was waited for and what was seen. The tests run under pytest with
pytest_plugin: a `desktop` fixture, and a failed test's report with a
screenshot and its programs' errors (`run` does the same for a script's list
of scenarios, as the Windows checks still are). accessibility_bus, reader and orca add a screen reader's side:
AT-SPI, and Orca heard as text. `python3 -m desktop COMMAND...` runs a
command on a desktop of its own. The layout file is the one the build
writes from the layout tables (tools/layout_file)."""
from .layout import Layout
from .poll import Failure, eventually, expect
from .scenarios import run
from .session import Desktop
from .window import xdotool

__all__ = ["Desktop", "Failure", "Layout", "eventually", "expect", "run", "xdotool"]
