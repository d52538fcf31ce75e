"""The driver of a real desktop for the tests that run the program as a user
does: tools/desktop/README.md."""
from .layout import Layout
from .poll import Failure, eventually, expect
from .scenarios import run
from .session import Desktop
from .window import xdotool
