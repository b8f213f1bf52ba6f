# What the end-to-end tests read of the running program over the AT-SPI
# bus, as a screen reader does: each check reported, waiting for what the
# program shows, typing into it with xdotool, and finding its windows and
# their objects by name. Every wait is bounded.
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

# A call the program does not answer fails after this many milliseconds,
# instead of libatspi's 25 seconds.
pyatspi.setTimeout(5000, 15000)

# What failed, in the order checked.
failures = []


def check(ok, what, saw=None):
    """Reports a check, ok or FAIL; what it was given. A failed one also
    prints what saw() tells."""
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
        if saw is not None:
            print(f"      saw: {saw()}", flush=True)
    return ok


def pump():
    """Hands the events that have come to their listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(seconds, probe):
    """probe() until it gives something true or seconds pass; its last answer."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = probe()
        except Exception:  # the object went away or is not there yet
            found = None
        if found or time.monotonic() >= end:
            return found
        time.sleep(0.1)


def run(*command):
    return subprocess.run(command, capture_output=True, timeout=10).stdout.decode("utf-8", "replace")


def key(*keys):
    """Types keys, as xdotool names them, into the window that has the focus."""
    run("xdotool", "key", "--delay", "50", *keys)


def focus_x_window(title):
    """Gives the keyboard to the shown window whose title the regular
    expression title matches."""
    ids = run("xdotool", "search", "--onlyvisible", "--name", title).split()
    if ids:
        run("xdotool", "windowfocus", "--sync", ids[0])
    return bool(ids)


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def descendants(obj):
    found = []
    for child in children(obj):
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def has(obj, state):
    return obj.getState().contains(state)


def showing(obj):
    return has(obj, pyatspi.STATE_SHOWING)


def named(root, name, role=None):
    for obj in descendants(root):
        if obj.name == name and (role is None or obj.getRoleName() == role):
            return obj
    return None


def app():
    for candidate in children(pyatspi.Registry.getDesktop(0)):
        if candidate is not None and candidate.name == "Pixmoor":
            return candidate
    return None


def window(name, where=str.startswith):
    """The program's shown top-level window called name (or starting with it,
    or as where says)."""
    for top in children(app()):
        if top is not None and where(top.name, name) and showing(top):
            return top
    return None


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(obj, name):
    """Carries out the action called name; the seconds the call took, or
    None when it got no answer."""
    action = obj.queryAction()
    index = [action.getName(i) for i in range(action.nActions)].index(name)
    start = time.monotonic()
    try:
        action.doAction(index)
    except Exception as error:  # libatspi's time-out
        print(f"      no answer: {error}", flush=True)
        return None
    return time.monotonic() - start
