"""The Orca screen reader on a desktop of the test's own, heard as text: a
private home, a Russian locale built for this run alone, the accessibility
bus, speech-dispatcher whose one module writes every message to a
transcript (a line each), and Orca speaking Russian through it, ready.

Orca runs once per user: a session waits for any other of the same user on
this machine to end (a lock under /tmp) before it starts its own."""
import fcntl
import os
import re
import subprocess

from .accessibility_bus import AccessibilityBus
from .poll import Failure
from .xserver import stop

LOCK = f"/tmp/vizitka-orca-session.{os.getuid()}.lock"
READY = "Чтение с экрана включено"

# Each message on a line of its own. The module cuts a message at its
# delimiters and into chunks: neither may happen, so the one delimiter is a
# byte no text holds (written as the byte itself: the configuration reader
# takes "\001" as the digits) and a chunk is as long as any message.
MODULE = """GenericExecuteSynth "'{speak}' \\'$DATA\\'"
GenericMaxChunkLength 100000
GenericDelimiters "\x01"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
DefaultVoice "ru"
"""
SPEECHD = """LogLevel 3
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "ru"
AudioOutputMethod "alsa"
"""
# Key echo off: the test hears what the program says, not the keys it pressed.
ORCA_SETTINGS = """{"general": {"enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                          "enableEchoByCharacter": false, "enableEchoByWord": false}},
 "pronunciations": {}, "keybindings": {}}
"""
# Orca's debug file is block-buffered; a line at a time, it can be read as it grows.
ORCA_CUSTOMIZATIONS = """import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""


class KeyAnswers:
    """The keys the program hands the reader, and the reader's answers, as the
    accessibility bus carries them: a monitor of that bus, writing a file."""
    CALL = re.compile(r"method call .* sender=(\S+) .*serial=(\d+) .*member=NotifyListenersSync")
    ANSWER = re.compile(r"method return .* destination=(\S+) serial=\d+ reply_serial=(\d+)")

    def __init__(self, desktop, address):
        self.path = os.path.join(desktop.work, "key-answers.log")
        with open(self.path, "w") as out:
            self.monitor = subprocess.Popen(["dbus-monitor", "--address", address, "--monitor",
                                             "type='method_call',member='NotifyListenersSync'", "type='method_return'"],
                                            stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        desktop.services.append(self)

    def answered(self):
        """How many of the keys handed over have had their answer."""
        calls, answers = set(), 0
        with open(self.path, encoding="utf-8", errors="replace") as file:
            for line in file:
                if call := self.CALL.match(line):
                    calls.add(call.groups())
                elif (answer := self.ANSWER.match(line)) and answer.groups() in calls:
                    answers += 1
        return answers

    def stop(self):
        stop(self.monitor)


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    os.chmod(path, mode)


class OrcaSession:
    def __init__(self, desktop, seconds=30):
        """Prepares the home before anything of the session starts, then starts it on `desktop`."""
        self.desktop, self.orca, self.speech = desktop, None, None
        work = desktop.work
        self.transcript, self.log = os.path.join(work, "transcript"), os.path.join(work, "orca.log")
        self.lock = open(LOCK, "a")  # released when closed, or when this process ends
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        self._prepare_home(work)
        AccessibilityBus(desktop)
        self.keys = KeyAnswers(desktop, AccessibilityBus.address())
        desktop.services.append(self)  # stopped before the bus
        with open(os.path.join(work, "speech.log"), "w") as log:
            self.speech = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-L", os.path.join(work, "speech-logs")],
                                           stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        with open(os.path.join(work, "orca.out"), "w") as out:
            self.orca = subprocess.Popen(["orca", "--debug-file", self.log], stdout=out, stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL)
        desktop.wait(lambda: any(READY in line for line in self.utterances()), "Orca saying it is on",
                     seen=lambda: f"its output in {out.name}, the transcript {self.utterances()}", seconds=seconds)

    def _prepare_home(self, work):
        """A private home, in Russian: nothing of the machine's own settings reaches Orca."""
        home = os.path.join(work, "home")
        config, data = os.path.join(home, ".config"), os.path.join(home, ".local", "share")
        os.environ.update(HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data)
        # Russian as a Russian user has it, without touching the machine's locales.
        locales = os.path.join(work, "locale")
        os.makedirs(locales, exist_ok=True)
        built = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, "ru_RU.UTF-8")],
                               capture_output=True, text=True)
        if not os.path.isfile(os.path.join(locales, "ru_RU.UTF-8", "LC_CTYPE")):
            raise Failure(f"the Russian locale could not be built: {built.stdout}{built.stderr}")
        os.environ.update(LOCPATH=locales, LANG="ru_RU.UTF-8", LANGUAGE="ru")
        os.environ.pop("LC_ALL", None)
        # No sound card: whatever still plays goes nowhere.
        write(os.path.join(home, ".asoundrc"), "pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        write(self.transcript, "")
        speak = os.path.join(work, "speak")
        write(speak, f"#!/bin/sh\n{{ printf '%s' \"$1\" | tr '\\n' ' '; echo; }} >>'{self.transcript}'\n", 0o755)
        write(os.path.join(config, "speech-dispatcher", "modules", "transcript.conf"), MODULE.format(speak=speak))
        write(os.path.join(config, "speech-dispatcher", "speechd.conf"), SPEECHD)
        write(os.path.join(data, "orca", "user-settings.conf"), ORCA_SETTINGS)
        write(os.path.join(data, "orca", "orca-customizations.py"), ORCA_CUSTOMIZATIONS)

    def utterances(self):
        with open(self.transcript, encoding="utf-8", errors="replace") as file:
            return file.read().splitlines()

    def activity(self):
        """How much Orca has said and logged so far: it stays the same while Orca is idle."""
        return tuple(os.path.getsize(path) for path in (self.transcript, self.log))

    def lone_alt(self):
        """A lone Alt, held until Orca's answer for its press is on its way to
        the program. Qt's bridge hands each key to the reader first and delivers
        it again once the reader answers: a press answered only after the
        release comes back as a second Alt, which closes the menu the first one
        opened. A user holds Alt long enough; xdotool's own press is over in a
        few milliseconds."""
        answered = self.keys.answered()
        subprocess.run(["xdotool", "keydown", "Alt_L"], check=True)
        try:
            self.desktop.wait(lambda: self.keys.answered() > answered, "Orca answering the program for the Alt key",
                              seconds=10, seen=lambda: f"the bus's key calls and answers in {self.keys.path}")
        finally:
            subprocess.run(["xdotool", "keyup", "Alt_L"], check=True)

    def stop(self):
        # Orca can take its time over a TERM, or miss it.
        stop(self.orca)
        stop(self.speech)
        self.lock.close()
