"""The installer under wine, as a user meets it and as the clean-root test meets
the .deb: `msiexec /i MSI /qn` puts the zip's files under Program
Files\\Vizitka, a Start menu shortcut "Моя визитка" with the program's icon,
and an entry under Apps with its name, version and publisher; the shortcut
starts the program (its card appears, and closes); a later version (the same
files as VERSION+1, made here) replaces it, one entry left; `msiexec /x … /qn`
then removes every file, the shortcut and the entry: nothing of the program is
left in the prefix's files or registry.

Usage: PYTHONPATH=tools /usr/bin/python3 tests/windows/msi_check.py MSI ZIP LAYOUT_FILE
"""
import filecmp
import os
import subprocess
import sys

from desktop import Desktop, Failure, expect, run
from windows.wine import Wine, unpack

TITLE = "Моя визитка"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
REPOSITORY = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..")


def property_of(msi, name):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True, text=True, check=True).stdout
    return next((row.split("\t")[1].strip() for row in table.splitlines() if row.split("\t")[0] == name), "")


def packed(guid):
    """Windows' packed form of a GUID, as the installer's registry keys hold it."""
    digits = guid.strip("{}").replace("-", "")
    out = digits[7::-1] + digits[11:7:-1] + digits[15:11:-1]
    return out + "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2))


class Installer:
    def __init__(self, desktop, wine):
        self.desktop, self.wine, self.work = desktop, wine, desktop.work
        self.drive = os.path.join(wine.prefix, "drive_c")
        self.installed = os.path.join(self.drive, "Program Files", "Vizitka")

    def msiexec(self, action, msi):
        """`msiexec /i|/x MSI /qn`, its log's end told when it fails."""
        log = os.path.join(self.work, "msiexec.log")
        status = self.wine.run("msiexec", action, self.wine.windows_path(msi), "/qn", "/l",
                               self.wine.windows_path(log))
        self.wine.settle()
        if status:
            with open(log, "rb") as file:
                tail = file.read().decode("utf-16", errors="replace").splitlines()[-12:]
            raise Failure(f"msiexec {action} {os.path.basename(msi)} ended with {status}; its log ends:\n" +
                          "\n".join(f"  {line.rstrip()}" for line in tail))

    def _exported(self, path, *argv):
        """What `wine ARGV...` writes into `path` (ARGV names it as FILE), as text; "" when it writes nothing."""
        if os.path.exists(path):
            os.remove(path)
        self.wine.run(*(self.wine.windows_path(path) if a == "FILE" else a for a in argv))
        self.wine.settle()
        if not os.path.exists(path):
            return ""
        with open(path, "rb") as file:
            return file.read().decode("utf-16", errors="replace")

    def registry(self):
        return self._exported(os.path.join(self.work, "registry.reg"), "regedit", "/e", "FILE")

    def entry(self, code, name):
        """The value `name` of the Apps entry of product `code`, or ""."""
        text = self._exported(os.path.join(self.work, "entry.reg"), "reg", "export", f"{UNINSTALL}\\{code}", "FILE", "/y")
        for line in text.splitlines():
            parts = line.split('"')
            if len(parts) >= 4 and parts[1] == name:
                return parts[3]
        return ""

    def files(self):
        found = set()
        for where, folders, names in os.walk(self.drive):
            found.update(os.path.relpath(os.path.join(where, n), self.drive) for n in folders + names)
        return found

    def shortcut(self):
        for top in ("users", "ProgramData"):
            for where, _, names in os.walk(os.path.join(self.drive, top)):
                if f"{TITLE}.lnk" in names:
                    return os.path.join(where, f"{TITLE}.lnk")
        return None

    def left_over(self, before, code, upgrade):
        """What of the program the prefix still holds: files that were not there before, registry lines that
        name it."""
        # Windows' own C:\\Windows\\Installer is made by the first install and kept.
        files = sorted(f for f in self.files() - before if not f.lower().startswith("windows/installer"))
        names = [code.strip("{}"), packed(code), packed(upgrade), "Vizitka", TITLE]
        lines = [line for line in self.registry().splitlines() if any(n.lower() in line.lower() for n in names)]
        return [f"file: {f}" for f in files[:20]] + [f"registry: {line}" for line in lines[:20]]


def same_folder(expected, actual):
    comparison = filecmp.dircmp(expected, actual)
    differing = comparison.left_only + comparison.right_only + comparison.diff_files
    if differing:
        return differing
    return [f"{sub}/{f}" for sub, inner in comparison.subdirs.items()
            for f in same_folder(os.path.join(expected, sub), os.path.join(actual, sub))]


def check(desktop, wine, msi, zip_path):
    installer = Installer(desktop, wine)
    folder = unpack(zip_path, os.path.join(desktop.work, "zip"))
    version, code = property_of(msi, "ProductVersion"), property_of(msi, "ProductCode")
    upgrade, publisher = property_of(msi, "UpgradeCode"), property_of(msi, "Manufacturer")
    before = installer.files()

    installer.msiexec("/i", msi)
    differing = same_folder(folder, installer.installed)
    expect(not differing, f"Program Files\\Vizitka is not the zip's folder: {differing[:10]}")
    link = installer.shortcut()
    expect(link is not None, f"no Start menu shortcut {TITLE!r}")
    with open(link, "rb") as file:
        data = file.read()
    # Its strings are UTF-16 at either alignment.
    shortcut = data.decode("utf-16-le", errors="replace") + data[1:].decode("utf-16-le", errors="replace")
    expect("Vizitka.exe" in shortcut, "the shortcut does not start Vizitka.exe")
    expect(f"{code}\\program.ico" in shortcut, "the shortcut does not show the program's icon")
    for name, value in (("DisplayName", TITLE), ("DisplayVersion", version), ("Publisher", publisher)):
        expect(installer.entry(code, name) == value, f"the Apps entry's {name} is {installer.entry(code, name)!r}")
    print(f"msi: {version} installed: the zip's files, the shortcut {TITLE!r}, the Apps entry", flush=True)

    program = desktop.launch(["wine", "start", "/unix", link])
    card = desktop.window(TITLE).wait_painted()
    print("msi: the shortcut started the program: its card is on screen", flush=True)
    card.close("wm")
    desktop.wait(lambda: TITLE not in desktop.titles(), "the card closed")
    program.wait_exit()
    wine.settle()

    installer.msiexec("/x", msi)
    left = installer.left_over(before, code, upgrade)
    expect(not left, "msiexec /x left:\n" + "\n".join(f"  {line}" for line in left))
    print("msi: msiexec /x: nothing of the program is left", flush=True)

    # A later version: the same files under another version replace these.
    major_minor, patch = version.rsplit(".", 1)
    later = f"{major_minor}.{int(patch) + 1}"
    later_msi = os.path.join(desktop.work, "later.msi")
    subprocess.run(["cmake", f"-DFOLDER={folder}", f"-DOUTPUT={later_msi}", f"-DVERSION={later}", "-P",
                    os.path.join(REPOSITORY, "cmake", "WindowsInstaller.cmake")], check=True, capture_output=True)
    later_code = property_of(later_msi, "ProductCode")
    installer.msiexec("/i", msi)
    installer.msiexec("/i", later_msi)
    expect(installer.entry(code, "DisplayName") == "", f"{later} left {version}'s Apps entry beside its own")
    expect(installer.entry(later_code, "DisplayVersion") == later, f"no Apps entry of {later}")
    expect(os.path.exists(os.path.join(installer.installed, "Vizitka.exe")) and installer.shortcut(),
           f"{later} did not install the program and its shortcut")
    print(f"msi: {later} replaced {version}: one Apps entry, of {later}", flush=True)
    installer.msiexec("/x", later_msi)
    left = installer.left_over(before, code, upgrade) + installer.left_over(before, later_code, upgrade)
    expect(not left, f"msiexec /x of {later} left:\n" + "\n".join(f"  {line}" for line in sorted(set(left))))
    print(f"msi: msiexec /x of {later}: nothing of the program is left", flush=True)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    msi, zip_path, layout = map(os.path.realpath, sys.argv[1:])
    with Desktop("msi_check", layout=layout, seconds=60) as desktop:
        wine = Wine(desktop)
        return 0 if run(desktop, "msi", [("install, start, upgrade, remove", lambda: check(desktop, wine, msi,
                                                                                       zip_path))]) else 1


sys.exit(main())
