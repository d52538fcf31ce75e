"""A session bus of the test's own, and on it the accessibility bus, as a
desktop session has: what AT-SPI clients and Qt's bridge talk over."""
import os
import subprocess

from .xserver import stop


class AccessibilityBus:
    def __init__(self, desktop):
        with open(os.path.join(desktop.work, "dbus.log"), "w") as log:
            self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                        stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL, text=True)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        with open(os.path.join(desktop.work, "at-spi.log"), "w") as log:
            self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                             stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        desktop.services.append(self)
        # Asked whether the launcher is on the bus: asked for the bus itself, D-Bus would start a launcher of its own.
        query = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
        desktop.wait(lambda: "boolean true" in subprocess.run(query, capture_output=True, text=True).stdout,
                     "the AT-SPI bus up", seen=lambda: f"at-spi-bus-launcher's log in {log.name}")

    @staticmethod
    def address():
        """The accessibility bus's own address, as the launcher gives it."""
        query = ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"]
        return subprocess.run(query, capture_output=True, text=True, check=True).stdout.strip()

    def stop(self):
        stop(self.launcher)
        stop(self.bus)
