"""A wine of a check's own, on a desktop of the driver's: a prefix and a home
in the desktop's work folder (nothing from another run or a real Windows
program reaches it), no menu entries written for this machine, and ended
with the desktop; and the zip a user downloads, unpacked."""
import os
import subprocess
import zipfile

QUIET = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


class Wine:
    def __init__(self, desktop, platform=None):
        """`platform`: a Qt platform choice for the programs (such as windows:fontengine=freetype), set in the
        prefix's own environment: wine hands a program no QT_* variable from here."""
        self.prefix = os.path.join(desktop.work, "prefix")
        home = os.path.join(desktop.work, "home")
        os.makedirs(home, exist_ok=True)
        os.environ.update(WINEPREFIX=self.prefix, HOME=home, WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        desktop.services.append(self)
        subprocess.run(["wineboot", "-i"], **QUIET)
        # A program that crashes writes winedbg's backtrace to its stderr, which
        # a failing check shows, instead of opening a dialog no one reads.
        self.run("reg", "add", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug", "/v", "Auto", "/d", "1", "/f")
        if platform:
            self.run("reg", "add", r"HKCU\Environment", "/v", "QT_QPA_PLATFORM", "/d", platform, "/f")
        self.settle()

    def run(self, *argv):
        """`wine ARGV...` to its end, quietly; gives its exit code."""
        return subprocess.run(["wine", *argv], **QUIET).returncode

    def settle(self):
        """Waits until every program of the prefix has ended."""
        subprocess.run(["wineserver", "-w"])

    def windows_path(self, path):
        return subprocess.run(["winepath", "-w", path], capture_output=True, text=True, check=True).stdout.strip()

    def stop(self):
        subprocess.run(["wineserver", "-k"], **QUIET)


def unpack(zip_path, folder):
    """The zip unpacked into `folder`; gives the folder it holds the program in."""
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(folder)
    for where, _, files in os.walk(folder):
        if "Vizitka.exe" in files:
            return where
    raise RuntimeError(f"{zip_path} holds no Vizitka.exe")
