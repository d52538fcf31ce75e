"""The package on a Debian 12 that never saw the build: a minimal root made by
mmdebstrap from this machine's own apt source, the package installed with
apt (with its declared dependencies and nothing else), the installed program
started on an X server with a window manager, its card window seen with the
build tree's pixels, closed by the window manager with exit code 0, its
command line answered without a display, then apt purge leaving none of its
files. The X server, the window manager and the tools that look run outside
the root, so nothing but the package and its dependencies goes into it.

pytest clean_root_test.py --file deb=DEB --file program=BUILD_PROGRAM --file work=WORK_DIR --text version=VERSION
/usr/bin/python3 clean_root_test.py inside ROOT WORK_DIR   (mmdebstrap's hook, run in the root's making)
"""
import glob
import hashlib
import os
import re
import subprocess
import sys
import time

import pytest

from desktop import Desktop, expect
from expected_texts import CARD

HERE = os.path.dirname(os.path.realpath(__file__))
SECONDS = 20  # the root's first start of the program reads its libraries cold


def say(text):
    print(f"clean root: {text}", flush=True)


def read(work, name):
    with open(os.path.join(work, name), encoding="utf-8") as file:
        return file.read().strip()


def write(work, name, text):
    with open(os.path.join(work, name), "w", encoding="utf-8") as file:
        file.write(text + "\n")


def card_run(desktop, pixels, argv):
    """Starts `argv`, waits for its painted card window, notes its pixels in the work folder's file `pixels`,
    closes it through the window manager and expects exit code 0."""
    program = desktop.launch(argv)
    card = desktop.window(CARD).wait_painted()
    write(desktop.work, pixels, hashlib.md5(card.client().tobytes()).hexdigest())
    card.close("wm")
    program.wait_exit(0)


def show_card(desktop, pixels, argv):
    """card_run, told as passed or failed; a failure with what the desktop showed and the program's errors."""
    what = f"{' '.join(argv)} shows its card window and ends with 0 when the window manager closes it"
    first = len(desktop.programs)
    try:
        card_run(desktop, pixels, argv)
    except Exception as failure:
        say(f"{what}: FAILED: {failure}")
        say(f"seen: {desktop.seen()}; screenshot: {desktop.screenshot(pixels)}")
        for program in desktop.programs[first:]:
            print("".join(f"  {program} stderr: {line}\n" for line in program.stderr().splitlines()), end="")
        desktop.failed = True
        return False
    say(f"{what}: ok")
    return True


# --- Inside mmdebstrap: the root as a user's machine -----------------------------------------------------------


def files_left(root, paths):
    left = [path for path in paths if path and not os.path.isdir(root + path) and os.path.lexists(root + path)]
    return left + (["/usr/share/doc/vizitka"] if os.path.isdir(root + "/usr/share/doc/vizitka") else [])


def inside(root, work):
    with Desktop("clean root", layout=read(work, "layout"), seconds=SECONDS, work=work,
                 display=read(work, "display")) as desktop:
        return installed_run(desktop, root, work)


def installed_run(desktop, root, work):
    in_root = ["chroot", root]
    environment = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
    install = subprocess.run(in_root + ["apt-get", "install", "-y", "-q", "--no-install-recommends",
                                        "/tmp/" + read(work, "deb_name")], capture_output=True, text=True, env=environment)
    if install.returncode != 0:
        print(install.stdout + install.stderr)
        return 1
    installed = sorted(re.findall(r"^Setting up ([^ :]*)", install.stdout, re.MULTILINE))
    say(f"apt installed {len(installed)} packages: {' '.join(installed)} ")
    for line in install.stdout.splitlines():
        if line.startswith(("Need to get", "After this operation")):
            say(line)
    files = subprocess.run(in_root + ["dpkg-query", "-L", "vizitka"], capture_output=True, text=True,
                           check=True).stdout.splitlines()

    # Its lines as they are: one names an argument that is no text.
    answered = subprocess.run(["bash", os.path.join(HERE, "command_line_check.sh"), "all", read(work, "version"),
                               *in_root, "/usr/bin/Vizitka"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    sys.stdout.buffer.write(b"".join(b"clean root: " + line + b"\n" for line in answered.stdout.splitlines()))
    sys.stdout.flush()
    if answered.returncode != 0:
        return 1

    if not show_card(desktop, "installed_pixels", in_root + ["/usr/bin/Vizitka"]):
        return 1
    if read(work, "build_pixels") != read(work, "installed_pixels"):
        say("the installed program's card has other pixels than the build tree's")
        return 1
    say("the installed program's card has the build tree's pixels")

    purge = subprocess.run(in_root + ["apt-get", "purge", "-y", "-q", "vizitka"], capture_output=True, text=True,
                           env=environment)
    if purge.returncode != 0:
        print(purge.stdout + purge.stderr)
        return 1
    left = files_left(root, files)
    if left:
        say(f"apt purge left {' '.join(left)}")
        return 1
    status = subprocess.run(in_root + ["dpkg-query", "-W", "-f=${db:Status-Status}", "vizitka"], capture_output=True,
                            text=True)
    status = status.stdout if status.returncode == 0 else "not-installed"
    if status != "not-installed":
        say(f"after purge vizitka is {status}")
        return 1
    say(f"apt purge left none of its {len([f for f in files if f])} paths")
    write(work, "passed", "")
    return 0


# --- The run -----------------------------------------------------------------------------------------------------


def apt_sources():
    """The machine's own Debian sources for bookworm's main component, from its apt configuration: one-line
    sources.list files and deb822 .sources files."""
    for path in ["/etc/apt/sources.list", *sorted(glob.glob("/etc/apt/sources.list.d/*.list"))]:
        if not os.path.isfile(path):
            continue
        for line in open(path, encoding="utf-8", errors="replace"):
            words = re.sub(r"\[[^]]*\]", "", line).split()
            if len(words) >= 4 and words[0] == "deb" and words[2] == "bookworm" and "main" in words[3:]:
                yield words[1]
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8", errors="replace") as file:
            stanzas = file.read().split("\n\n")
        for stanza in stanzas:
            fields = dict(line.split(":", 1) for line in stanza.splitlines() if ":" in line and line[0] not in " \t#")
            types, uris, suites, components = (fields.get(key, "").split()
                                               for key in ("Types", "URIs", "Suites", "Components"))
            if "deb" in types and "bookworm" in suites and "main" in components and uris:
                yield uris[0]


def unmount_under(folder):
    """Unmounts what a root's making left mounted in `folder` (/proc, /sys, /dev/pts of an mmdebstrap that was
    killed at its time-out), deepest first."""
    with open("/proc/self/mountinfo", encoding="utf-8") as file:
        targets = [line.split()[4].replace("\\040", " ") for line in file]
    for target in sorted((t for t in targets if t.startswith(folder + os.sep)), reverse=True):
        subprocess.run(["umount", "--lazy", target], check=True)


@pytest.fixture(scope="module")
def desktop_options(files):
    """The work folder made afresh, and removed once its desktop has ended, unless the run failed."""
    work = files["work"]
    unmount_under(os.path.realpath(work))
    subprocess.run(["rm", "-rf", "--one-file-system", work], check=True)
    os.makedirs(os.path.join(work, "tmp"))
    yield {"seconds": SECONDS, "work": work}
    if os.path.isfile(os.path.join(work, "passed")):
        subprocess.run(["rm", "-rf", "--one-file-system", work], check=True)


def test_installed_in_a_clean_root(desktop, files, texts):
    deb, work = files["deb"], desktop.work
    os.environ["TMPDIR"] = os.path.join(work, "tmp")  # mmdebstrap's root and downloads stay in the build tree
    write(work, "deb_name", os.path.basename(deb))
    write(work, "version", texts["version"])
    write(work, "layout", os.path.realpath(os.environ["LAYOUT_FILE"]))
    uri = next((uri for uri in apt_sources() if re.match(r"https?://", uri)), None)
    expect(uri is not None, "this machine's apt configuration has no source for bookworm main")
    say("Debian from this machine's apt source")

    write(work, "display", desktop.display)
    expect(show_card(desktop, "build_pixels", [files["program"]]), "the build tree's program showed no card")
    started = time.monotonic()
    # The hook's Python finds the driver as this one does.
    hook = (f"PYTHONPATH='{os.environ['PYTHONPATH']}' LAYOUT_FILE='{os.environ['LAYOUT_FILE']}' /usr/bin/python3 -u '{os.path.realpath(__file__)}' "
            f"inside \"$1\" '{work}'")
    made = subprocess.Popen(["mmdebstrap", "--variant=minbase", "--quiet", f"--customize-hook=copy-in {deb} /tmp",
                             f"--customize-hook={hook}", "bookworm", "/dev/null", f"deb {uri} bookworm main"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    for line in made.stdout:  # bytes: the command line's check names an argument that is no text
        if not line.startswith(b"I: "):
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
    made.wait()
    expect(os.path.isfile(os.path.join(work, "passed")), "the installed package failed in the clean root (above)")
    say(f"passed in {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "inside":
        print(f"usage: {sys.argv[0]} inside ROOT WORK_DIR (the rest is pytest's)", file=sys.stderr)
        sys.exit(2)
    sys.exit(inside(sys.argv[2], sys.argv[3]))
