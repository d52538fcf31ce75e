"""The program as a blind user meets it: keys pressed on the real program and
what the Orca screen reader then says, as its speech transcript has it.
Each step is a key (or text typed) and the utterances it must bring: the
names, roles, states and results a user needs, not Orca's incidental words.

Usage: /usr/bin/python3 orca_e2e.py PROGRAM WORK_DIR [--keep-going]
(on the session orca_session.sh starts; see orca_e2e.sh).
"""
import os
import re
import subprocess
import sys
import time

program, work = sys.argv[1:3]
keep_going = "--keep-going" in sys.argv[3:]
transcript = os.path.join(work, "transcript")

QUIET = 0.5  # seconds without a new utterance: Orca has said all it will
WAIT = 10  # seconds an utterance may take to come


def said(pattern):
    """An utterance containing `pattern` (a regular expression), case aside."""
    return re.compile(pattern, re.IGNORECASE)


def once(pattern):
    """`pattern` said exactly once in the step."""
    return ("once", said(pattern))


def never(pattern):
    return ("never", said(pattern))


CARD, CALCULATOR = "Моя визитка", "Считалка площади через масштаб"
BUTTON = r"Мои фоточки\s+и не только:\)"
PROMPT = re.escape("Ввести площадь объекта на карте в мм:")
SCALES = re.escape("Нужно выбрать масштаб:")
UNITS = ["в кв. метры", "в кв. км", "в га", "в таны", "в кв. кэны", "в плетры", "в югеры", "в кв. сажени", "в руды"]
CHECK_BOX, RADIO, TEXT, PUSH = "кнопка-флажок", "радио-кнопка", "текст", "нажимаемая кнопка"
CARD_TEXTS = ["Всем Hi ! Хотите почитать сказку?", "Если нет, то закройте этот проект насовсем!",
              "Если да,тогда взгляните сюда =>", "Это-Я!", "Портрет автора", "Пародия", "Я родилась и выросла",
              "В школе я больше всего любила", "В свободное время я играю", "Меня манят тайны",
              "А рыбу я ловлю только на картинках", "Вот такая вот я!", "Фото 1"]


def unit(name, *more):
    return ("Tab", [said(f"^{re.escape(name)} {CHECK_BOX} не отмечено"), *more])


# (key, or "type:TEXT"; what Orca must say after it, in any order)
SCENARIO = [
    # The card comes up, its button focused (the first announcement, however the start goes).
    ("start", [said(f"^{CARD} рамка"), said(f"^{BUTTON} {PUSH}")]),
    # Each step of the carousel says which photo is on show, round the ring to photo 1.
    *[("space", [said(f"Фото {n % 6 + 1} из 6")]) for n in range(1, 7)],
    # The menu by Alt and the arrows, into the calculator.
    ("alt", [said("^Файл")]),
    ("Down", [said("^Вернуться в другой проект")]),
    ("Down", [said("^ВЫХОД")]),
    ("Up", [said("^Вернуться в другой проект")]),
    # The calculator, its first tab stop the first scale while none is chosen; the
    # group's caption said once.
    ("Return", [said(f"^{CALCULATOR} рамка"), once(SCALES), said(r"^1 : 500\.?$"), said(f"^не выбрано {RADIO}")]),
    # Tab through every control, round to the scales again.
    unit(UNITS[0], said("В какие единицы площади переводить")),
    *[unit(name) for name in UNITS[1:]],
    ("Tab", [said(f"Другой масштаб.*{TEXT}"), never(f"^1 :\s+{TEXT}")]),
    ("Tab", [said(f"^= {PUSH}")]),
    ("Tab", [said(f"^{PROMPT}.*{TEXT}")]),
    ("Tab", [said(f"^Всё заново! {PUSH}")]),
    ("Tab", [said("^Готово!.*только для чтения")]),
    ("Tab", [once(SCALES), said(r"^1 : 500\.?$"), said(f"^не выбрано {RADIO}")]),
    # 1 : 500 and square metres chosen from the keyboard.
    ("space", [said("^выбрано")]),
    unit(UNITS[0]),
    ("space", [said("^отмечено")]),
    # The area typed, then "=": the result is said where the focus is.
    *[("Tab", [])] * 10,
    ("Tab", [said(f"^{PROMPT}")]),
    ("type:2500", []),
    ("shift+Tab", [said(f"^= {PUSH}")]),
    ("space", [said(r"625\.00 кв\.м")]),
    # Square metres untaken: no unit at all, and "=" says it cannot convert.
    *[("shift+Tab", [])] * 8,
    ("shift+Tab", [said(f"^{re.escape(UNITS[0])} {CHECK_BOX} отмечено")]),
    ("space", [said("^не отмечено")]),
    *[("Tab", [])] * 8,
    ("Tab", [said(f"^= {PUSH}")]),
    ("space", [said("«=» недоступна"), said(f"^{PROMPT}")]),
    # Back to the card, whose texts a review of the window finds.
    ("alt", [said("^Файл")]),
    ("Down", [said("^Открыть другой проект")]),
    ("Return", [said(f"^{CARD} рамка"), said(f"^{BUTTON} {PUSH}")]),
    ("KP_Add KP_Add", [said(re.escape(text)) for text in CARD_TEXTS] + [never("фон")]),
    ("KP_Subtract", []),
    # ВЫХОД ends the program.
    ("alt", [said("^Файл")]),
    ("Down", [said("^Вернуться в другой проект")]),
    ("Down", [said("^ВЫХОД")]),
    ("Return", []),
]


class Failure(Exception):
    pass


def utterances():
    with open(transcript, encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()


def heard(since, wanted):
    """What of `wanted` is not yet in the utterances after `since`: patterns
    not said, patterns said more than once, patterns said that must never be."""
    new = utterances()[since:]
    missing = []
    for item in wanted:
        kind, pattern = item if isinstance(item, tuple) else ("said", item)
        count = sum(1 for line in new if pattern.search(line))
        if kind == "said" and count == 0:
            missing.append(f"said /{pattern.pattern}/")
        elif kind == "once" and count != 1:
            missing.append(f"said once /{pattern.pattern}/ ({count} times)")
        elif kind == "never" and count:
            missing.append(f"never /{pattern.pattern}/")
    return missing


def listen(since, wanted, what):
    """Waits until all of `wanted` is heard and Orca has gone quiet."""
    deadline = time.monotonic() + WAIT
    count, last_change = len(utterances()), time.monotonic()
    while True:
        time.sleep(0.05)
        now = time.monotonic()
        if len(utterances()) != count:
            count, last_change = len(utterances()), now
        missing = heard(since, wanted)
        if not [m for m in missing if not m.startswith("never")] and now - last_change >= QUIET:
            if missing:  # something said that must not be
                raise Failure(f"{what}: {', '.join(missing)}")
            return
        if now > deadline:
            raise Failure(f"{what}: waited {WAIT} s for {', '.join(missing) or 'quiet'}")


def press(key):
    if key.startswith("type:"):
        subprocess.run(["xdotool", "type", "--delay", "40", key[5:]], check=True)
    else:
        subprocess.run(["xdotool", "key", *key.split()], check=True)


def orca_log_lines():
    with open(os.path.join(work, "orca.log"), encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()


def open_menu(what, wanted):
    """A lone Alt, held until Orca has answered for its press. Qt's bridge
    hands each key to the reader first and delivers it again once the reader
    answers: a press answered only after the release comes back as a second
    Alt, which closes the menu the first one opened. A user holds Alt long
    enough; xdotool's own press is over in a few milliseconds."""
    pressed = "^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'Alt_L'"
    since, answered = len(utterances()), sum(pressed in line for line in orca_log_lines())
    subprocess.run(["xdotool", "keydown", "Alt_L"], check=True)
    deadline = time.monotonic() + WAIT
    while sum(pressed in line for line in orca_log_lines()) == answered:
        if time.monotonic() > deadline:
            subprocess.run(["xdotool", "keyup", "Alt_L"], check=True)
            raise Failure(f"{what}: Orca never answered for the Alt key")
        time.sleep(0.02)
    time.sleep(0.2)  # its answer on the way back to the program
    subprocess.run(["xdotool", "keyup", "Alt_L"], check=True)
    listen(since, wanted, what)


def main():
    failures = []
    with open(os.path.join(work, "stderr"), "w") as stderr:
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        for number, (key, wanted) in enumerate(SCENARIO, 1):
            since = len(utterances())
            try:
                if key == "alt":
                    open_menu(f"step {number} ({key})", wanted)
                else:
                    if key != "start":
                        press(key)
                    listen(since, wanted, f"step {number} ({key})")
            except Failure as failure:
                failures.append(str(failure))
                print(f"orca e2e: FAILED: {failure}")
                print("  heard:", *[f"    {line}" for line in utterances()[since:]], sep="\n")
                if not keep_going:
                    break
        if not failures:
            try:
                status = process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                failures.append("ВЫХОД did not end the program")
            else:
                if status != 0:
                    failures.append(f"the program ended with {status}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if failures:
        print("orca e2e: the whole transcript:", *[f"  {line}" for line in utterances()], sep="\n")
        return 1
    print("orca e2e: ok")
    return 0


sys.exit(main())
