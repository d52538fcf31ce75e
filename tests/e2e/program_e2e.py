"""The real program on its own X server with a window manager, driven the way a
user drives it (clicks, keys, the window manager's close) and judged from
outside: shown windows, their titles, pixels, exit codes.

Usage: /usr/bin/python3 program_e2e.py PROGRAM BROKEN_PROGRAM LAYOUT_FILE
"""
import functools
import hashlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "tools"))
from desktop import Desktop, expect, run, xdotool  # noqa: E402
from desktop.xserver import XServer  # noqa: E402

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"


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


# A close request on one window ends the program: name, window, how.
CLOSINGS = [
    ("start, then wmctrl -c on the card", CARD, "wm"),
    ("card Alt+F4", CARD, "alt+F4"),
    ("card close box", CARD, "close box"),
    ("calculator close box", CALCULATOR, "close box"),
    ("calculator Alt+F4", CALCULATOR, "alt+F4"),
    ("calculator ВЫХОД", CALCULATOR, "ВЫХОД"),
    ("calculator wmctrl -c", CALCULATOR, "wm"),
]


def closing(desktop, program, where, how):
    running = desktop.launch([program])
    window = shown(desktop, CARD)
    if where == CALCULATOR:
        window = to_calculator(desktop, window)
    close(window, how)
    running.wait_exit(0)


def switching(desktop, program):
    running = desktop.launch([program])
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


def overflow(desktop, program):
    running = desktop.launch([program])
    calculator = to_calculator(desktop, shown(desktop, CARD))
    result = calculator.form.control("edt_vivod").box.inset(2)  # inside its frame
    result_pixels = lambda: hashlib.md5(calculator.client(result).tobytes()).hexdigest()
    calculator.click("rb_500")
    calculator.click("chx_m")
    calculator.click("edt_vvod")
    xdotool("type", "--delay", 20, "1e309")
    empty = result_pixels()
    calculator.click("bbtn_rez")
    desktop.wait(lambda: desktop.titles() == ["Vizitka", CALCULATOR], "an error box titled Vizitka over the calculator")
    box = desktop.window("Vizitka")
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


def broken_picture(desktop, broken):
    running = desktop.launch([broken])
    # Before ending, the start-up failure is reported in a box too.
    desktop.only("Vizitka-broken-picture").activate()
    xdotool("key", "Return")
    running.wait_exit(1)
    expect(messages(running) == ["Vizitka-broken-picture: JPEG error #53"],
           "stderr is not the one line naming JPEG error #53")


def dead_display(desktop, program):
    """An X server that was there and has gone (as after a closed session): the
    program says so in one line and ends with 1, where Qt alone would abort."""
    server = XServer(os.path.join(desktop.work, "dead-xvfb.log"), size="640x480x24")
    server.stop()
    expect(server.display is not None, "the second X server did not start")
    for display in (server.display, f"localhost:{int(server.display[1:]) + 1000}"):
        running = desktop.launch([program], env={"DISPLAY": display}, unset=("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"))
        status = running.wait_exit(seconds=20)
        expect(status == 1, f"exit code {status} on {display}, not 1")
        lines = messages(running)
        expect(len(lines) == 1 and lines[0].startswith(f"The display {display} cannot be reached: "),
               f"stderr on {display} is not the one line saying the display cannot be reached")


def main():
    if len(sys.argv) != 4:
        print(f"usage: {sys.argv[0]} PROGRAM BROKEN_PROGRAM LAYOUT_FILE", file=sys.stderr)
        return 2
    program, broken, layout = map(os.path.realpath, sys.argv[1:])
    with Desktop("program_e2e", layout=layout) as desktop:
        scenarios = [(name, functools.partial(closing, desktop, program, where, how))
                     for name, where, how in CLOSINGS]
        scenarios += [("switching between the windows", functools.partial(switching, desktop, program)),
                      ("overflow error box", functools.partial(overflow, desktop, program)),
                      ("broken picture", functools.partial(broken_picture, desktop, broken)),
                      ("a display that cannot be reached", functools.partial(dead_display, desktop, program))]
        return 0 if run(desktop, "e2e", scenarios) else 1


sys.exit(main())
