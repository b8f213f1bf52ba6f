#!/usr/bin/python3
# A screen reader's view of the running program, read over the AT-SPI bus:
# the main window is a frame, each shown glyph cell a toggle that says
# whether it is checked and no hidden cell is listed, the command buttons
# are named push buttons, a press answers at once even when it opens a
# modal window, the about box and the chooser are dialogs, the about box's
# pictures are named and its contact address is a link, and the chooser has
# one focused object at a time. From the keyboard alone, with the pointer
# parked away from the grid: the Menu key opens the selected cell's menu,
# whose items show their shortcuts and whose Copy Path copies the full path;
# Ctrl+I opens the inspector, whose pixel read-out is read as it changes
# under the arrow keys; Ctrl+F opens Find Name, whose "no match" is read.
# Each change of such a text is heard as a name-change event. Every check is
# made and reported; the exit status says whether any failed. Every wait is
# bounded. The file LISTENING is made once the client listens for events,
# for the program to be started after it.
#
# Usage: accessibility_client.py LISTENING CONTACT-ADDRESS GLYPH-FOLDER GLYPH-NAME...
import os
import sys

import pyatspi

from atspi_support import (action_names, app, check, children, descendants, failures, focus_x_window, has, key, named,
                           press, run, showing, wait_until, window)

listening = sys.argv[1]
contact = sys.argv[2]
folder = sys.argv[3]
glyphs = sys.argv[4:]


# The names told by name-change events, each as its object had it then.
told_names = []


def name_changed(event):
    try:
        told_names.append(event.source.name)
    except Exception:  # gone already
        pass


pyatspi.Registry.registerEventListener(name_changed, "object:property-change:accessible-name")

# The objects that took the focus, last one last: a popup menu is listed
# nowhere else, and is known by the item that takes the focus.
focused_objects = []


def focus_changed(event):
    if event.detail1:
        focused_objects.append(event.source)


pyatspi.Registry.registerEventListener(focus_changed, "object:state-changed:focused")
# The registry knows both listeners now (registering waits for its answer).
open(listening, "w").close()


def heard(prefix):
    """Whether a name-change event told a name that starts with prefix."""
    return any(name.startswith(prefix) for name in told_names)


def seen():
    """What the keyboard and the screen reader see now, for a check that
    gives up: the X window with the keyboard, the program's shown X windows,
    its active top-level windows, the objects that last took the focus and
    the names last told."""
    focus = run("xdotool", "getwindowfocus", "getwindowname").strip() or "none"
    shown = [run("xdotool", "getwindowname", w).strip() or w
             for w in run("xdotool", "search", "--onlyvisible", "--class", "Pixmoor").split()]
    try:
        active = [top.name for top in children(app()) if top is not None and has(top, pyatspi.STATE_ACTIVE)]
    except Exception as error:  # the program went away
        active = [f"unknown ({error})"]
    last = []
    for obj in focused_objects[-3:]:
        try:
            last.append(f"{obj.getRoleName()} {obj.name!r}")
        except Exception:  # gone already
            last.append("gone")
    return (f"X focus on {focus!r}; shown X windows {shown}; active {active}; last focused {last}; "
            f"{len(told_names)} name changes heard, the last {told_names[-3:]}")


def clipboard():
    return run("xclip", "-o", "-selection", "clipboard")


def answered_at_once(seconds, what):
    """A press's call came back at all: one that waited until the modal
    window it opens is closed would get no answer, as that window stays up
    until this client closes it."""
    if seconds is None:
        return check(False, f"{what}: answered (no answer at all)")
    return check(True, f"{what}: answered ({seconds:.2f} s)")


def inspector_window():
    return window("Glyph Inspector", str.endswith)


def focused_menu_item():
    """The menu item that last took the focus, while it has it."""
    if focused_objects:
        item = focused_objects[-1]
        if item.getRoleName() == "menu item" and has(item, pyatspi.STATE_FOCUSED) and showing(item):
            return item
    return None


def key_binding(item):
    try:
        action = item.queryAction()
        return " ".join(action.getKeyBinding(i) for i in range(action.nActions))
    except NotImplementedError:
        return ""


program = wait_until(20, app)
if not program:
    sys.exit("FAIL  the program never showed on the accessibility bus")
main = wait_until(10, lambda: window("Pixmoor!"))
if not main:
    sys.exit("FAIL  the main window never showed on the accessibility bus")

# --- the main window and its glyph cells
check(main.getRoleName() == "frame", f"the main window is a frame (is a {main.getRoleName()})")

second = None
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
        check(wait_until(5, lambda: has(second, pyatspi.STATE_CHECKED)), f"cell {second.name} is checked after Toggle")
        check(not has(cells[0], pyatspi.STATE_CHECKED), f"cell {cells[0].name} stays unchecked")

# --- from the keyboard alone, the pointer parked away from the grid; the
# second cell is selected (Toggle above)
if second is not None and check(focus_x_window("^Pixmoor!"), "the main window takes the keyboard"):
    run("xdotool", "mousemove", "1000", "700")
    key("Menu")
    # Down goes to the first item, as a screen reader's user would.
    key("Down")
    item = wait_until(5, focused_menu_item)
    if check(item is not None, "the Menu key opens a menu with the pointer away from the grid", seen):
        menu = item.parent
        items = {i.name: key_binding(i) for i in children(menu) if i is not None and i.getRoleName() == "menu item"}
        print(f"      items and their keys: {items}", flush=True)
        for name, shortcut in (("Inspect", "Ctrl+I"), ("Find Name...", "Ctrl+F")):
            check(shortcut in items.get(name, ""), f"the menu shows {shortcut} for {name} ({items.get(name)!r})")
        key("p")  # Copy &Path
        check(wait_until(5, lambda: not showing(menu)), "the item's letter picks it and closes the menu")
        # The name as the folder spells it.
        path = f"{folder}/" + next(f for f in os.listdir(folder) if f.lower() == second.name)
        check(wait_until(5, lambda: clipboard() == path),
              f"it was {second.name}'s menu: Copy Path copied {path} (the clipboard holds {clipboard()!r})")

    key("ctrl+i")
    inspector = wait_until(5, inspector_window)
    if check(inspector is not None and second.name in inspector.name,
             f"Ctrl+I opens the inspector on the selected cell ({inspector.name if inspector else None})", seen):
        strip = named(inspector, "Enlarged glyph")
        if check(strip is not None, "the inspector has its enlarged glyph"):
            strip.queryComponent().grabFocus()
            focus_x_window("Glyph Inspector$")
            for arrow, read in (("Right", "x 0, y 0: "), ("Right", "x 1, y 0: "), ("Down", "x 1, y 1: ")):
                key(arrow)
                label = wait_until(5, lambda: next((o for o in descendants(inspector)
                                                    if o.getRoleName() == "label" and o.name.startswith(read)), None))
                check(label is not None, f"after {arrow} the pixel read-out reads \"{read}...\""
                      + (f" ({label.name})" if label else ""))
                check(wait_until(5, lambda: heard(read)), f"its change to \"{read}...\" is told by an event", seen)
        key("Escape")
        check(wait_until(5, lambda: inspector_window() is None), "Escape closes the inspector")

    focus_x_window("^Pixmoor!")
    key("ctrl+f")
    find = wait_until(5, lambda: window("Find Name"))
    if check(find is not None, "Ctrl+F opens Find Name", seen):
        focus_x_window("^Find Name$")
        run("xdotool", "type", "--delay", "20", "no such glyph")
        key("Return")
        no_match = "No glyph name matches."
        check(wait_until(5, lambda: named(find, no_match, "label")) is not None, f"Find Name reads \"{no_match}\"")
        check(wait_until(5, lambda: heard(no_match)), f"\"{no_match}\" is told by an event", seen)
        key("Escape")
        check(wait_until(5, lambda: window("Find Name") is None), "Escape closes Find Name")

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
        # The window becomes active and its focus settles as the program
        # gets to it.
        wait_until(5, lambda: len([o for o in descendants(chooser) if has(o, pyatspi.STATE_FOCUSED)]) == 1)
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
