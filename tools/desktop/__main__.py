"""/usr/bin/python3 -m desktop COMMAND...: runs COMMAND on a desktop of its
own (an X server with openbox, DISPLAY set), and ends with its exit code."""
import os
import subprocess
import sys

from .session import Desktop


def main():
    if len(sys.argv) < 2:
        print("usage: python3 -m desktop COMMAND...", file=sys.stderr)
        return 2
    with Desktop(os.path.basename(sys.argv[1])) as desktop:
        status = subprocess.run(sys.argv[1:]).returncode
        desktop.failed = status != 0
    return status


sys.exit(main())
