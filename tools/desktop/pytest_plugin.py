"""The driver under pytest (`pytest -p desktop.pytest_plugin`): a `desktop`
fixture, one desktop for a test file's tests, each test's programs ended
after it; and on a failure, what the desktop showed, a screenshot and the
errors of the test's programs, in its report and its JUnit properties.

A test file may give its desktop's options (Desktop's keywords) as a
module-scoped fixture `desktop_options`, and may start services on it (an
accessibility bus) in a module-scoped fixture of its own. `--file NAME=PATH`
names a file the tests use (the program under test), given to them by the
`files` fixture, and `--text NAME=VALUE` a text (a version) by `texts`;
LAYOUT_FILE is the layout file the build writes."""
import os

import pytest

from .session import Desktop


def pytest_addoption(parser):
    parser.addoption("--file", action="append", default=[], metavar="NAME=PATH",
                     help="a file the tests use, as files[NAME]")
    parser.addoption("--text", action="append", default=[], metavar="NAME=VALUE",
                     help="a text the tests use, as texts[NAME]")


def _named(config, option):
    return dict(entry.partition("=")[::2] for entry in config.getoption(option))


@pytest.fixture(scope="session")
def files(request):
    return {name: os.path.realpath(path) for name, path in _named(request.config, "file").items()}


@pytest.fixture(scope="session")
def texts(request):
    return _named(request.config, "text")


@pytest.fixture(scope="module")
def desktop_options():
    return {}


@pytest.fixture(scope="module")
def desktop_session(request, desktop_options):
    options = {"layout": os.environ.get("LAYOUT_FILE"), **desktop_options}
    with Desktop(request.module.__name__, **options) as desktop:
        yield desktop


@pytest.fixture
def desktop(request, desktop_session):
    """The file's desktop; the programs the test starts on it end with the test."""
    first = len(desktop_session.programs)
    request.node.desktop_and_first_program = desktop_session, first
    yield desktop_session
    for program in desktop_session.programs[first:]:
        program.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    held = getattr(item, "desktop_and_first_program", None)
    if held is None or not report.failed or call.when == "teardown":
        return
    desktop, first = held
    desktop.failed = True  # its work folder, screenshots and logs kept
    try:
        seen, screenshot = desktop.seen(), desktop.screenshot(item.name)
    except Exception as failure:  # a desktop that went away says so instead
        seen, screenshot = f"nothing: {failure!r}", "none"
    report.sections.append(("desktop", f"seen: {seen}\nscreenshot: {screenshot}\n"))
    report.user_properties.append(("screenshot", screenshot))
    for program in desktop.programs[first:]:
        errors = program.stderr()
        report.sections.append((f"{program} stderr", errors))
        report.user_properties.append((f"{program} stderr", errors))
