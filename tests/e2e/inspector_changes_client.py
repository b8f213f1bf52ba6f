#!/usr/bin/python3
# What a save changed, heard as a screen reader hears it (run inside a
# session bus of its own): starts the accessibility bus and the program with
# Qt's accessibility on over a folder of one 16 x 16 glyph, selects it over
# the bus and opens the inspector with its shortcut, Ctrl+I, rewrites
# the glyph in place with three pixels changed, and reads "3 pixels changed"
# in the inspector's facts, then in the Compare window that Alt+M opens,
# which Escape closes. Every check is made and reported; the exit status
# says whether any failed. Every wait is bounded.
#
# Usage: inspector_changes_client.py PROGRAM GLYPH-FOLDER OUT-FOLDER
import os
import signal
import struct
import subprocess
import sys

import pyatspi

from atspi_support import check, failures, focus_x_window, has, key, named, press, run, wait_until, window

program, folder, out = sys.argv[1:4]


def bitmap(changed):
    """A 16 x 16 bottom-up 24-bit bitmap: a black ring on magenta, with the
    first `changed` pixels of its middle row white."""
    rows = []
    for y in range(16):
        row = b""
        for x in range(16):
            colour = (255, 0, 255)
            if 3 <= x <= 12 and 3 <= y <= 12 and (x in (3, 12) or y in (3, 12)):
                colour = (0, 0, 0)
            if y == 8 and 4 <= x < 4 + changed:
                colour = (255, 255, 255)
            row += bytes((colour[2], colour[1], colour[0]))
        rows.append(row)
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


glyph = os.path.join(folder, "aaa.bmp")
with open(glyph, "wb") as f:
    f.write(bitmap(0))

launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
shown = None
try:
    bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    if not wait_until(5, lambda: subprocess.run(bus, capture_output=True).returncode == 0):
        sys.exit("FAIL  the accessibility bus did not start")
    with open(os.path.join(out, "changes-program.log"), "wb") as log:
        shown = subprocess.Popen([program], cwd=folder, stdout=log, stderr=log,
                                 env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    main = wait_until(20, lambda: window("Pixmoor!"))
    if not main:
        sys.exit("FAIL  the main window never showed on the accessibility bus")

    # The glyph selected as assistive technology selects it, and Ctrl+I.
    cell = wait_until(10, lambda: named(main, "aaa.bmp"))
    if not check(cell is not None, "the glyph's cell is named aaa.bmp"):
        sys.exit(1)
    press(cell, "Toggle")
    check(wait_until(5, lambda: has(cell, pyatspi.STATE_CHECKED)), "Toggle selects the cell")
    run("xdotool", "mousemove", "1000", "700")
    focus_x_window("^Pixmoor!")
    key("ctrl+i")
    inspector = wait_until(10, lambda: window("aaa.bmp - Glyph Inspector"))
    if not check(inspector is not None, "Ctrl+I opens the inspector on aaa.bmp"):
        sys.exit(1)

    # Three pixels of the middle row rewritten in place, as an editor saves.
    with open(glyph, "r+b") as f:
        f.write(bitmap(3))
    fact = wait_until(10, lambda: named(inspector, "3 pixels changed"))
    check(fact is not None, "the inspector's facts read '3 pixels changed' after the rewrite")

    focus_x_window("Glyph Inspector$")
    key("alt+m")
    compare = wait_until(10, lambda: window("aaa.bmp - Compare"))
    if check(compare is not None, "Alt+M opens the Compare window"):
        count = wait_until(5, lambda: named(compare, "3 pixels changed"))
        check(count is not None and count.getRoleName() == "label",
              "its count reads '3 pixels changed' as a label" +
              (f" (a {count.getRoleName()})" if count is not None else ""))
        key("Escape")
        check(wait_until(5, lambda: window("aaa.bmp - Compare") is None), "Escape closes it")
finally:
    if shown is not None:
        shown.send_signal(signal.SIGTERM)
        shown.wait(10)
    launcher.terminate()
    launcher.wait(10)

if failures:
    print(f"{len(failures)} check(s) failed", flush=True)
    sys.exit(1)
