"""An X server of a test's own: Xvfb picks a free display (so that parallel
runs do not clash) and says which."""
import os
import select
import subprocess
import time

from Xlib import display as xdisplay, error as xerror


def connect(name, seconds):
    """A connection to display `name`, once it answers; None after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return xdisplay.Display(name)
        except (xerror.DisplayError, ConnectionError, OSError):
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)


class XServer:
    def __init__(self, log_path, size="1280x1024x24", seconds=15):
        """Starts Xvfb; `display` is None when it named no display within `seconds`."""
        read, write = os.pipe()
        with open(log_path, "w") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", size, "-dpi", "96", "-nolisten", "tcp"],
                pass_fds=(write,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write)
        self.display = None
        number = b""
        deadline = time.monotonic() + seconds
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read, 32) if ready else b""
            if ready and not chunk:
                break  # the server ended
            number += chunk
        os.close(read)
        if number.strip().isdigit():
            self.display = ":" + number.strip().decode()

    def stop(self):
        stop(self.process)


def stop(process, seconds=3):
    """Ends `process` if it still runs, killing it after `seconds`, and reaps it."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
