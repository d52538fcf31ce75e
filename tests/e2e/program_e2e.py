"""The real program on its own X server with a window manager, driven the way a
user drives it (clicks, keys, the window manager's close) and judged from
outside: shown windows, their titles, pixels, exit codes.

pytest program_e2e.py --file program=PROGRAM --file broken=BROKEN_PROGRAM (LAYOUT_FILE set)
"""
import hashlib
import os

import pytest

from desktop import expect, xdotool
from desktop.xserver import XServer
from expected_texts import (APPLICATION, BROKEN_PICTURE_ERROR, BROKEN_PICTURE_PROGRAM, CALCULATOR, CARD,
                            DISPLAY_UNREACHABLE)


def shown(desktop, title):
    return desktop.only(title).wait_painted()


def to_calculator(desktop, card):
    card.choose("Файл", "Вернуться в другой проект")
    return shown(desktop, CALCULATOR)


def close(window, how):
    if how == "ВЫХОД":  # second in "Файл" on both windows
        window.choose("Файл", "ВЫХОД")
    else:
        window.close(how)


# A close request on either window ends the program: the window manager's
# (as wmctrl -c sends it), Alt+F4, the close box, the menu's ВЫХОД.
@pytest.mark.parametrize("how", ["wm", "alt+F4", "close box", pytest.param("ВЫХОД", id="menu exit")])
@pytest.mark.parametrize("where", [CARD, CALCULATOR], ids=["card", "calculator"])
def test_closing(desktop, files, where, how):
    running = desktop.launch([files["program"]])
    window = shown(desktop, CARD)
    if where == CALCULATOR:
        window = to_calculator(desktop, window)
    close(window, how)
    running.wait_exit(0)


def test_switching_between_the_windows(desktop, files):
    running = desktop.launch([files["program"]])
    calculator = to_calculator(desktop, shown(desktop, CARD))
    calculator.choose("Файл", "Открыть другой проект")
    calculator = to_calculator(desktop, shown(desktop, CARD))
    calculator.choose("Справка", "Для тех,кто не в курсе...")
    # The next menu opening shows the program has handled that choice.
    menu = calculator.open_menu("Справка")
    expect(desktop.titles() == [CALCULATOR], "\"Для тех,кто не в курсе...\" changed the windows")
    expect(not calculator.unpainted(), "the calculator looks different after \"Для тех,кто не в курсе...\"")
    menu.pick("Об Авторе")
    close(shown(desktop, CARD), "ВЫХОД")
    running.wait_exit(0)


def test_overflow_error_box(desktop, files):
    running = desktop.launch([files["program"]])
    calculator = to_calculator(desktop, shown(desktop, CARD))
    result = calculator.form.control("edt_vivod").box.inset(2)  # inside its frame
    result_pixels = lambda: hashlib.md5(calculator.client(result).tobytes()).hexdigest()
    calculator.click("rb_500")
    calculator.click("chx_m")
    calculator.click("edt_vvod")
    xdotool("type", "--delay", 20, "1e309")
    empty = result_pixels()
    calculator.click("bbtn_rez")
    desktop.wait(lambda: desktop.titles() == sorted([APPLICATION, CALCULATOR]),
                 f"an error box titled {APPLICATION} over the calculator")
    box = desktop.window(APPLICATION)
    expect(box.modal(), "the error box is not modal")
    box.activate()
    xdotool("key", "Return")
    desktop.only(CALCULATOR)
    expect(result_pixels() == empty, "the result field changed after the overflow")
    # "=" still works: a valid area gives a result.
    calculator.click("edt_vvod")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", 20, "1")
    calculator.click("bbtn_rez")
    desktop.wait(lambda: result_pixels() != empty, "a result after \"=\" with area 1")
    expect(desktop.titles() == [CALCULATOR], "a window appeared beside the calculator after a valid \"=\"")
    close(calculator, "ВЫХОД")
    running.wait_exit(0)


def messages(running):
    return [line for line in running.stderr().splitlines() if not line.startswith("QStandardPaths: ")]


def test_broken_picture(desktop, files):
    running = desktop.launch([files["broken"]])
    # Before ending, the start-up failure is reported in a box too.
    desktop.only(BROKEN_PICTURE_PROGRAM).activate()
    xdotool("key", "Return")
    running.wait_exit(1)
    expect(messages(running) == [BROKEN_PICTURE_ERROR], f"stderr is not the one line {BROKEN_PICTURE_ERROR!r}")


@pytest.fixture
def dead_display(desktop):
    """An X server that was there and has gone (as after a closed session)."""
    server = XServer(os.path.join(desktop.work, "dead-xvfb.log"), size="640x480x24")
    server.stop()
    expect(server.display is not None, "the second X server did not start")
    return server.display


@pytest.mark.parametrize("remote", [False, True], ids=["gone", "never there"])
def test_a_display_that_cannot_be_reached(desktop, files, dead_display, remote):
    """The program says so in one line and ends with 1, where Qt alone would abort."""
    display = f"localhost:{int(dead_display[1:]) + 1000}" if remote else dead_display
    running = desktop.launch([files["program"]], env={"DISPLAY": display}, unset=("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"))
    status = running.wait_exit(seconds=20)
    expect(status == 1, f"exit code {status} on {display}, not 1")
    lines = messages(running)
    expect(len(lines) == 1 and lines[0].startswith(DISPLAY_UNREACHABLE.format(display=display)),
           f"stderr on {display} is not the one line saying the display cannot be reached")
