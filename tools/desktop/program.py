"""A program started on the desktop: its process, its output in the work
folder, and the wait for its end."""
import os
import subprocess

from .poll import Failure
from .xserver import stop


class Program:
    def __init__(self, desktop, argv, env=None, unset=(), cwd=None):
        """Starts `argv` with the desktop's environment, `env` added and the variables `unset` taken out."""
        self.desktop, self.argv = desktop, list(argv)
        environment = {k: v for k, v in os.environ.items() if k not in unset}
        environment.update(env or {})
        desktop.launched += 1
        base = os.path.join(desktop.work, f"program-{desktop.launched}")
        self.stdout_path, self.stderr_path = base + ".stdout", base + ".stderr"
        with open(self.stdout_path, "w") as out, open(self.stderr_path, "w") as err:
            self.process = subprocess.Popen(self.argv, stdout=out, stderr=err, env=environment, cwd=cwd,
                                            stdin=subprocess.DEVNULL)
        self.pid = self.process.pid

    def __repr__(self):
        return os.path.basename(self.argv[0]) if len(self.argv) == 1 else " ".join(self.argv)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, expected=None, seconds=None):
        """Waits for its end and gives its exit code; fails when it still runs or ends otherwise than `expected`."""
        want = "" if expected is None else f" with {expected}"
        self.desktop.wait(lambda: not self.running(), f"{self} to end{want}",
                          seen=lambda: f"it still runs; {self.desktop.seen()}", seconds=seconds)
        status = self.process.returncode
        if expected is not None and status != expected:
            raise Failure(f"{self} ended with exit code {status}, expected {expected}")
        return status

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def stop(self):
        stop(self.process)
