"""Scenarios run one after another on one desktop, each told as passed or
failed; a failed one with what was seen, a screenshot and its programs'
errors, and the programs it left running ended."""
import traceback

from .poll import Failure


def run(desktop, prefix, scenarios):
    """Runs each (name, function) of `scenarios`; true when all passed."""
    passed = failed = 0
    for name, scenario in scenarios:
        first = len(desktop.programs)
        try:
            scenario()
            print(f"{prefix}: {name}: ok", flush=True)
            passed += 1
        except Exception as failure:  # an unexpected error reports like any failed check
            failed += 1
            told = str(failure) if isinstance(failure, Failure) else traceback.format_exc().rstrip()
            print(f"{prefix}: {name}: FAILED: {told}")
            if "; seen: " not in told:
                print(f"  seen: {desktop.seen()}")
            print(f"  screenshot: {desktop.screenshot(name)}")
            for program in desktop.programs[first:]:
                print("".join(f"  {program} stderr: {line}\n" for line in program.stderr().splitlines()), end="")
        for program in desktop.programs[first:]:
            program.stop()
    if len(scenarios) > 1:
        print(f"{prefix}: {passed} passed, {failed} failed")
    desktop.failed = desktop.failed or failed > 0
    return failed == 0
