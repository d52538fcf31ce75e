"""Waiting on a desktop: a condition polled until it holds, and the failure
that says what was waited for and what was seen instead."""
import time


class Failure(Exception):
    """A check that did not hold."""


def expect(condition, message):
    if not condition:
        raise Failure(message)


def eventually(condition, what, seconds, seen=None, interval=0.05):
    """Polls `condition()` until it gives a true value, and returns that value.
    After `seconds` fails with `what` (what was waited for) and, from `seen()`,
    what there was instead."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            instead = f"; seen: {seen()}" if seen is not None else ""
            raise Failure(f"waited {seconds:g} s for {what}{instead}")
        time.sleep(interval)
