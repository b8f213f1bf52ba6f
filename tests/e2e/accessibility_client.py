#!/usr/bin/python3
# A screen reader's view of the running program, read over the AT-SPI bus:
# the main window is a frame, each shown glyph cell a toggle that says
# whether it is checked and no hidden cell is listed, the command buttons
# are named push buttons, a press answers at once even when it opens a
# modal window, the about box and the chooser are dialogs, the about box's
# pictures are named and its contact address is a link, and the chooser has
# one focused object at a time. Every check is made and reported; the exit
# status says whether any failed. Every wait is bounded.
#
# Usage: accessibility_client.py CONTACT-ADDRESS GLYPH-NAME...
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

contact = sys.argv[1]
glyphs = sys.argv[2:]
failures = []

# A call the program does not answer fails after this many milliseconds,
# instead of libatspi's 25 seconds.
pyatspi.setTimeout(5000, 15000)


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_until(seconds, probe):
    """probe() until it gives something true or seconds pass; its last answer."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # the object went away or is not there yet
            found = None
        if found or time.monotonic() >= end:
            return found
        time.sleep(0.1)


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


def answered_at_once(seconds, what):
    if seconds is None:
        return check(False, f"{what}: answered within a second (no answer at all)")
    return check(seconds < 1.0, f"{what}: answered within a second ({seconds:.2f} s)")


def app():
    for candidate in children(pyatspi.Registry.getDesktop(0)):
        if candidate is not None and candidate.name == "Pixmoor":
            return candidate
    return None


def window(name):
    """The program's shown top-level window called name (or starting with it)."""
    for top in children(app()):
        if top is not None and top.name.startswith(name) and showing(top):
            return top
    return None


program = wait_until(20, app)
if not program:
    sys.exit("FAIL  the program never showed on the accessibility bus")
main = wait_until(10, lambda: window("Pixmoor!"))
if not main:
    sys.exit("FAIL  the main window never showed on the accessibility bus")

# --- the main window and its glyph cells
check(main.getRoleName() == "frame", f"the main window is a frame (is a {main.getRoleName()})")

first = named(main, glyphs[0])
if check(first is not None, f"a cell is named {glyphs[0]}"):
    grid = first.parent
    listed = [cell.name for cell in children(grid)]
    check(listed == glyphs, f"the grid lists only the shown cells, {glyphs} (lists {len(listed)}: {listed[:6]}...)")
    cells = [named(grid, name) for name in glyphs]
    for cell in cells:
        if cell is None:
            continue
        role = cell.getRoleName()
        check(role == "check box", f"cell {cell.name} is a toggle that can be checked (is a {role})")
        check(not has(cell, pyatspi.STATE_CHECKED), f"cell {cell.name} starts unchecked")
        check(not has(cell, pyatspi.STATE_FOCUSABLE), f"cell {cell.name} takes no keyboard focus")
    second = cells[1] if len(cells) > 1 else None
    if second is not None and check("Toggle" in action_names(second), f"cell {second.name} offers Toggle"):
        answered_at_once(press(second, "Toggle"), f"Toggle on {second.name}")
        check(wait_until(2, lambda: has(second, pyatspi.STATE_CHECKED)), f"cell {second.name} is checked after Toggle")
        check(not has(cells[0], pyatspi.STATE_CHECKED), f"cell {cells[0].name} stays unchecked")

commands = {}
for name in ("First page", "Previous page", "Next page", "Last page", "Copy path",
             "Choose folder", "Disabled look", "About", "Exit"):
    button = named(main, name)
    if check(button is not None, f"command {name} is there"):
        check(button.getRoleName() == "push button", f"command {name} is a push button (is a {button.getRoleName()})")
        check(not has(button, pyatspi.STATE_FOCUSABLE), f"command {name} takes no keyboard focus")
        check("Press" in action_names(button), f"command {name} offers Press")
        commands[name] = button

# --- the about box, opened by its command
if "About" in commands:
    answered_at_once(press(commands["About"], "Press"), "Press on About")
    about = wait_until(5, lambda: window("About"))
    if check(about is not None, "the about box shows"):
        check(about.getRoleName() == "dialog", f"the about box is a dialog (is a {about.getRoleName()})")
        # Pictures are the only objects that hold nothing and say nothing.
        for name in ("Pixmoor! icon", "Vorlix emblem"):
            check(named(about, name) is not None, f"the about box has a picture named {name}")
        nameless = [o.getRoleName() for o in descendants(about) if not o.name and o.childCount == 0]
        check(not nameless, f"every object of the about box has a name (nameless: {nameless})")
        link = named(about, contact)
        if check(link is not None, f"the contact address {contact} is there"):
            check(link.getRoleName() == "link", f"the contact address is a link (is a {link.getRoleName()})")
            check(bool(action_names(link)), f"the contact link can be followed (actions {action_names(link)})")
        ok = named(about, "OK", "push button")
        if check(ok is not None, "the about box has its OK button"):
            press(ok, "Press")
            check(wait_until(5, lambda: window("About") is None), "OK closes the about box")

# --- the folder chooser, opened by its command
if "Choose folder" in commands:
    answered_at_once(press(commands["Choose folder"], "Press"), "Press on Choose folder")
    chooser = wait_until(5, lambda: window("Select Directory"))
    if check(chooser is not None, "the folder chooser shows"):
        check(chooser.getRoleName() == "dialog", f"the chooser is a dialog (is a {chooser.getRoleName()})")
        # Give the window time to become active and its focus to settle.
        focused = wait_until(3, lambda: [o for o in descendants(chooser) if has(o, pyatspi.STATE_FOCUSED)])
        focused = [o for o in descendants(chooser) if has(o, pyatspi.STATE_FOCUSED)]
        check(len(focused) == 1,
              f"one object of the chooser is focused ({[(o.getRoleName(), o.name) for o in focused]})")
        cancel = named(chooser, "Cancel", "push button")
        if check(cancel is not None, "the chooser has its Cancel button"):
            press(cancel, "Press")
            check(wait_until(5, lambda: window("Select Directory") is None), "Cancel closes the chooser")

# --- and out by the exit command
if "Exit" in commands:
    press(commands["Exit"], "Press")

print(f"{len(failures)} failed" if failures else "accessibility: every check passed", flush=True)
sys.exit(1 if failures else 0)
