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

WAIT = 30  # seconds an utterance may take to come (the program's start among them, on a busy machine)
# A user's pace: the next key only once Orca has been idle that long, neither speaking nor at work. Faster
# keys cut its speech short and make it say less than a user hears; nothing is judged by it.
PACE = 0.3


def said(pattern):
    """An utterance containing `pattern` (a regular expression), case aside."""
    return re.compile(pattern, re.IGNORECASE)


def once(pattern):
    """`pattern` said exactly once in the step."""
    return ("once", said(pattern))


def never(pattern):
    return ("never", said(pattern))


def in_order(*patterns):
    """Each of `patterns` said, in this order."""
    return ("in order", [said(pattern) for pattern in patterns])


BUTTON = r"Мои фоточки\s+и не только:\)"
PROMPT = re.escape("Ввести площадь объекта на карте в мм:")
SCALES = re.escape("Нужно выбрать масштаб:")
UNITS = ["в кв. метры", "в кв. км", "в га", "в таны", "в кв. кэны", "в плетры", "в югеры", "в кв. сажени", "в руды"]
CHECK_BOX, RADIO, TEXT, PUSH = "кнопка-флажок", "радио-кнопка", "текст", "нажимаемая кнопка"
# The card's texts in the page's reading order.
CARD_TEXTS = ["Всем Hi ! Хотите почитать сказку?", "Если нет, то закройте этот проект насовсем!",
              "Если да,тогда взгляните сюда =>", "Это-Я!", "Портрет автора", "Пародия", "А сказка, потому что",
              "Я родилась и выросла", "Мои фоточки  и не только:)", "Фото 1", "В школе я больше всего любила",
              "В свободное время я играю",
              "Меня манят тайны", "А рыбу я ловлю только на картинках", "Вот такая вот я!"]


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
    ("Tab", [said(f"Другой масштаб.*{TEXT}"), never(rf"^1 :\s+{TEXT}")]),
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
    ("KP_Add KP_Add", [in_order(*map(re.escape, CARD_TEXTS)), never("фон")]),
    ("KP_Subtract", []),
    # ВЫХОД ends the program.
    ("alt", [said("^Файл")]),
    ("Down", [said("^Вернуться в другой проект")]),
    ("Down", [said("^ВЫХОД")]),
    ("Return", []),
]


def unheard(new, wanted):
    """What of `wanted` the utterances `new` have not yet said, and where the first of what they said is."""
    missing, first = [], None
    for item in wanted:
        kind, pattern = item if isinstance(item, tuple) else ("said", item)
        if kind == "in order":  # one utterance may say several of them
            text, at = "\n".join(new), 0
            for step in pattern:
                found = step.search(text, at)
                if found is None:
                    missing.append(f"said /{step.pattern}/ in its order")
                    break
                at = found.end()
                index = text.count("\n", 0, found.start())
                first = index if first is None else min(first, index)
        elif kind != "never":
            index = next((i for i, line in enumerate(new) if pattern.search(line)), None)
            if index is None:
                missing.append(f"said /{pattern.pattern}/")
            else:
                first = index if first is None else min(first, index)
    return missing, first


def overheard(new, wanted):
    """What the utterances `new` said that `wanted` forbids: a pattern said more than once, or at all."""
    excess = []
    for kind, pattern in [item for item in wanted if isinstance(item, tuple) and item[0] in ("once", "never")]:
        count = sum(1 for line in new if pattern.search(line))
        if count > (kind == "once"):
            excess.append(f"said once /{pattern.pattern}/ ({count} times)" if kind == "once" else
                          f"never /{pattern.pattern}/")
    return excess


def listen(orca, since, wanted, what):
    """Waits until all that `wanted` says must come has come; returns where the first of it is in the
    transcript (None when nothing must)."""
    deadline = time.monotonic() + WAIT
    while True:
        missing, first = unheard(orca.utterances()[since:], wanted)
        if not missing:
            return None if first is None else since + first
        if time.monotonic() > deadline:
            raise Failure(f"{what}: waited {WAIT} s for {', '.join(missing)}")
        time.sleep(0.05)


def settle(orca, pending, until):
    """Judges what the steps in `pending` must not say, on what they said before `until`: Orca speaks in
    order, so what a later step brought ends what theirs could."""
    utterances, failures = orca.utterances(), []
    for what, since, wanted in pending:
        excess = overheard(utterances[since:until], wanted)
        if excess:
            failures.append(f"{what}: {', '.join(excess)}")
            print(f"orca e2e: FAILED: {failures[-1]}")
            print("  heard:", *[f"    {line}" for line in utterances[since:until]], sep="\n")
    pending.clear()
    return failures


def press(key):
    if key.startswith("type:"):
        xdotool("type", "--delay", 40, key[5:])
    else:
        xdotool("key", *key.split())


def at_a_users_pace(orca):
    activity, still_since = orca.activity(), time.monotonic()
    while time.monotonic() - still_since < PACE:
        time.sleep(0.05)
        if orca.activity() != activity:
            activity, still_since = orca.activity(), time.monotonic()


def steps(orca, program, keep_going):
    """Each step of SCENARIO, then ВЫХОД's end of the program."""
    failures, pending = [], []  # pending: steps whose excess waits for a later step's speech
    for number, (key, wanted) in enumerate(SCENARIO, 1):
        if key != "start":  # the start's speech is on its way already
            at_a_users_pace(orca)
        since, what = len(orca.utterances()), f"step {number} ({key})"
        try:
            if key == "alt":
                orca.lone_alt()
            elif key != "start":
                press(key)
            first = listen(orca, since, wanted, what)
            if first is not None:
                failures += settle(orca, pending, first)
            pending.append((what, since, wanted))
            if failures and not keep_going:
                break
        except Failure as failure:
            failures.append(str(failure))
            print(f"orca e2e: FAILED: {failure}")
            print("  heard:", *[f"    {line}" for line in orca.utterances()[since:]], sep="\n")
            if not keep_going:
                break
    if not failures:
        program.wait_exit(0, seconds=10)
        failures += settle(orca, pending, None)  # after the last step, only the end of the program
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
