"""The program as a blind user meets it: keys pressed on the real program and
what the Orca screen reader then says, as its speech transcript has it.
Each step is a key (or text typed) and the utterances it must bring: the
names, roles, states and results a user needs, not Orca's incidental words.

pytest orca_e2e.py --file program=PROGRAM [--text keep_going=yes] (LAYOUT_FILE set)
"""
import re
import time

import pytest

from desktop import Failure, xdotool
from desktop.orca import OrcaSession
from expected_texts import CALCULATOR, CARD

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


def heard(new, wanted):
    """What of `wanted` is not in the utterances `new`: patterns not said,
    patterns said more than once, patterns said that must never be."""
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


def listen(orca, since, wanted, what):
    """Waits until all of `wanted` is heard and Orca has gone quiet."""
    deadline = time.monotonic() + WAIT
    count, last_change = len(orca.utterances()), time.monotonic()
    while True:
        time.sleep(0.05)
        now, utterances = time.monotonic(), orca.utterances()
        if len(utterances) != count:
            count, last_change = len(utterances), now
        missing = heard(utterances[since:], wanted)
        if not [m for m in missing if not m.startswith("never")] and now - last_change >= QUIET:
            if missing:  # something said that must not be
                raise Failure(f"{what}: {', '.join(missing)}")
            return
        if now > deadline:
            raise Failure(f"{what}: waited {WAIT} s for {', '.join(missing) or 'quiet'}")


def press(key):
    if key.startswith("type:"):
        xdotool("type", "--delay", 40, key[5:])
    else:
        xdotool("key", *key.split())


def steps(orca, program, keep_going):
    """Each step of SCENARIO, then ВЫХОД's end of the program."""
    failures = []
    for number, (key, wanted) in enumerate(SCENARIO, 1):
        since = len(orca.utterances())
        try:
            if key == "alt":
                orca.lone_alt()
            elif key != "start":
                press(key)
            listen(orca, since, wanted, f"step {number} ({key})")
        except Failure as failure:
            failures.append(str(failure))
            print(f"orca e2e: FAILED: {failure}")
            print("  heard:", *[f"    {line}" for line in orca.utterances()[since:]], sep="\n")
            if not keep_going:
                break
    if not failures:
        program.wait_exit(0, seconds=10)
    if failures:
        print("orca e2e: the whole transcript:", *[f"  {line}" for line in orca.utterances()], sep="\n")
        raise Failure(f"{len(failures)} steps failed")


@pytest.fixture(scope="module")
def orca(desktop_session):
    return OrcaSession(desktop_session)


def test_what_a_blind_user_hears(desktop, orca, files, texts):
    # Orca switches Qt's accessibility on by itself, as on a user's desktop.
    program = desktop.launch([files["program"]], unset=("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    steps(orca, program, texts.get("keep_going") == "yes")
