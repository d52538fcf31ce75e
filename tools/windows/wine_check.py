"""The Windows program of a zip, run under wine on a virtual X server as a user
runs it: the card window appears, drawn as the Linux render of the same
tables draws it but for what the faces and wine change, its menu switches to
the calculator, "1" at 1:500 in square metres gives " 0.25 кв.м", ВЫХОД ends
it with exit code 0.

Usage: [QT_PLATFORM=...] /usr/bin/python3 wine_check.py ZIP LINUX_CARD.png NAME LAYOUT_FILE [PROGRAM ARGUMENTS...]
(QT_PLATFORM: a platform choice such as windows:fontengine=freetype, set in
wine's own environment: wine hands a program no QT_* variable from here.)
"""
import os
import subprocess
import sys
import zipfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
from desktop import Desktop, expect, paint, run, xdotool  # noqa: E402

CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
RESULT = " 0.25 кв.м"
# Pixels that may differ from the Linux render where no face draws (outside
# the labels and inside the controls): today a few of the button's rounded
# corners. A broken picture, a missing label or a control moved by a few
# pixels differs by more; the faces, which wine draws otherwise, by none.
DIFFERING_AT_MOST = 40


def compare(shot, reference, form, picture_path):
    """How many pixels of `shot` differ from `reference`, in all and where no face draws; drawn over a faded
    copy, these red and the others orange."""
    changed, count = paint.differing(shot, reference)
    judged, judged_count = paint.differing(shot, reference, paint.face_free(form))
    picture = Image.blend(reference, Image.new("RGB", reference.size, "white"), 0.7)
    picture.paste((255, 160, 0), None, changed)
    picture.paste((255, 0, 0), None, judged)
    picture.save(picture_path)
    return count, judged_count


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout


def check(desktop, name, app, arguments, reference_path, out):
    program = desktop.launch(["wine", "./Vizitka.exe", *arguments], cwd=app)
    card = desktop.window(CARD).wait_painted()
    shot_path = os.path.join(out, f"card-{name}.png")
    shot = card.client()
    shot.save(shot_path)
    # The render holds the menu bar too: its client area is the bottom rows.
    render = Image.open(reference_path).convert("RGB")
    reference = render.crop((0, render.height - card.form.client_height, render.width, render.height))
    expect(shot.size == reference.size, f"the card's client area is {shot.size}, the Linux render's {reference.size}")
    count, judged = compare(shot, reference, card.form, os.path.join(out, f"card-{name}-difference.png"))
    total = reference.width * reference.height
    print(f"wine: {name}: card window shown; {count} of {total} pixels differ from Linux, {judged} where no face "
          f"draws (at most {DIFFERING_AT_MOST}) ({shot_path})", flush=True)
    expect(judged <= DIFFERING_AT_MOST,
           f"{judged} pixels differ from the Linux render where no face draws, more than {DIFFERING_AT_MOST}")

    card.choose("Файл", "Вернуться в другой проект")
    calculator = desktop.window(CALCULATOR).wait_painted()
    print(f"wine: {name}: the menu switched to the calculator", flush=True)
    calculator.click("rb_500")
    calculator.click("chx_m")
    calculator.click("edt_vvod")
    xdotool("type", "--delay", 50, "1")
    calculator.click("bbtn_rez")
    calculator.click("edt_vivod")
    xdotool("key", "ctrl+a", "ctrl+c")
    desktop.wait(lambda: clipboard() == RESULT, f"the result {RESULT!r} copied from the result line",
                 seen=lambda: f"the clipboard holds {clipboard()!r}", seconds=10)
    print(f"wine: {name}: \"1\" at 1:500 in square metres gives \"{RESULT}\"", flush=True)

    calculator.choose("Файл", "ВЫХОД")
    program.wait_exit(0)
    print(f"wine: {name}: ВЫХОД ended the program with exit code 0", flush=True)


def main():
    if len(sys.argv) < 5:
        print(f"usage: [QT_PLATFORM=...] {sys.argv[0]} ZIP LINUX_CARD.png NAME LAYOUT_FILE [PROGRAM ARGUMENTS...]",
              file=sys.stderr)
        return 2
    zip_path, reference, name, layout = map(os.path.realpath, sys.argv[1:5])
    name, arguments = sys.argv[3], sys.argv[5:]
    out = os.path.join(os.path.dirname(zip_path), "compare")
    os.makedirs(out, exist_ok=True)
    with Desktop("wine_check", layout=layout, seconds=60) as desktop:
        app = os.path.join(desktop.work, "app")
        zipfile.ZipFile(zip_path).extractall(app)
        # A wine of this run's own: nothing from another run or a real Windows program.
        os.environ.update(WINEPREFIX=os.path.join(desktop.work, "prefix"), WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=")
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        subprocess.run(["wineboot", "-i"], **quiet)
        if os.environ.get("QT_PLATFORM"):
            subprocess.run(["wine", "reg", "add", r"HKCU\Environment", "/v", "QT_QPA_PLATFORM", "/d",
                            os.environ["QT_PLATFORM"], "/f"], **quiet)
        subprocess.run(["wineserver", "-w"])
        try:
            passed = run(desktop, f"wine: {name}", [("the zip's program", lambda: check(desktop, name, app, arguments,
                                                                                       reference, out))])
        finally:
            subprocess.run(["wineserver", "-k"], **quiet)
        if not passed and os.path.exists(f"{out}/card-{name}.png"):
            print(f"  (its card: {out}/card-{name}.png, beside the Linux render: {out}/card-{name}-difference.png)")
        return 0 if passed else 1


sys.exit(main())
