"""What the desktop tests expect the program to show, each written once.
A text that is the program's own (a window's title) is read from the layout
file the build writes from the windows' tables (LAYOUT_FILE, the card's
table first); the rest is what the program must say, as the tests hold it to."""
import os

from desktop import Layout

LAYOUT = Layout(os.environ["LAYOUT_FILE"])
CARD, CALCULATOR = (form.title for form in LAYOUT.forms)

# The title of the program's message boxes: its name.
APPLICATION = "Vizitka"
# A start-up failure's box is titled with the program file's name.
BROKEN_PICTURE_PROGRAM = "Vizitka-broken-picture"
BROKEN_PICTURE_ERROR = "Vizitka-broken-picture: JPEG error #53"
# The one line a display that has gone away gets, before its name and reason.
DISPLAY_UNREACHABLE = "The display {display} cannot be reached: "
OVERFLOW = "Floating point overflow."
