#!/usr/bin/python3
"""Prints the text a clock window shows, as a screen reader reads it through AT-SPI.

usage: shown_text.py [--controls | --control NAME] PID TITLE [X Y WIDTH HEIGHT]

The window is the one of process PID whose accessible name is TITLE (its title) and, when
several are, the one at X, Y of size WIDTH x HEIGHT on the screen; the text is the accessible
name of the first label in it, printed as it is, line breaks and all. A program joins the
accessibility bus a moment after its window shows, so the window is looked for again every tenth
of a second, for up to 2 s times E2E_PATIENCE (the end-to-end tests' slowness factor); the exit
status is 1 when it never appears, with the reason on standard error. It only reads: it listens
to no events.

With --controls it prints instead what a screen reader user reaches in the window (a dialog) by
the keyboard: every control that can take the focus and is enabled, in the window's order, one a
line as its role and its name ("push button: Close").

With --control NAME it prints where the control named NAME lies, which a user reaches by the
keyboard in that window, as "X Y WIDTH HEIGHT ON": its place on the screen, and 1 or 0 for a
check box that is ticked or not, for any other control that has the keyboard focus or not. The
tests choose a dialog's controls so, by the names a screen reader says, not by their places.
"""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def windows_of(desktop, pid):
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        try:
            if application is None or application.get_process_id() != pid:
                continue
        except GLib.Error:
            # A program that has just ended stays listed a moment longer; it is not this one.
            continue
        for j in range(application.get_child_count()):
            window = application.get_child_at_index(j)
            if window is not None:
                yield window


def first_label(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == Atspi.Role.LABEL:
            return child
        found = first_label(child)
        if found is not None:
            return found
    return None


def focusable_controls(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        states = child.get_state_set()
        if states.contains(Atspi.StateType.FOCUSABLE) and states.contains(
            Atspi.StateType.ENABLED
        ):
            yield child
        yield from focusable_controls(child)


def named_control(window, name):
    """The control named name that takes the focus in window (not its label, which a box is
    often named after), or None."""
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        if child is None:
            continue
        states = child.get_state_set()
        if (
            child.get_name() == name
            and states.contains(Atspi.StateType.FOCUSABLE)
            and states.contains(Atspi.StateType.SHOWING)
        ):
            return child
        found = named_control(child, name)
        if found is not None:
            return found
    return None


def control_place(control):
    if control is None:
        return None
    on = Atspi.StateType.FOCUSED
    if control.get_role() == Atspi.Role.CHECK_BOX:
        on = Atspi.StateType.CHECKED
    return "%d %d %d %d %d\n" % (extents(control) + (int(control.get_state_set().contains(on)),))


def shown_label(window):
    label = first_label(window)
    return label.get_name() if label is not None else None


def controls_read(window):
    return "".join(
        "%s: %s\n" % (c.get_role_name(), c.get_name()) for c in focusable_controls(window)
    )


def shown_window(pid, title, place):
    desktop = Atspi.get_desktop(0)
    # What an earlier look cached may be gone or renamed since: every look asks afresh.
    desktop.clear_cache()
    windows = [
        w
        for w in windows_of(desktop, pid)
        if w.get_name() == title and w.get_state_set().contains(Atspi.StateType.SHOWING)
    ]
    if len(windows) > 1 and place is not None:
        windows = [w for w in windows if extents(w) == place]
    return windows[0] if len(windows) == 1 else None


def extents(window):
    box = window.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def main(argv):
    # What to read in the window, and what the window lacks when that cannot be read.
    look, wanted = shown_label, "a label"
    if len(argv) > 1 and argv[1] == "--controls":
        look, wanted = controls_read, "controls"
        argv = argv[:1] + argv[2:]
    elif len(argv) > 2 and argv[1] == "--control":
        name = argv[2]
        look, wanted = (lambda window: control_place(named_control(window, name))), (
            "a control named '%s'" % name
        )
        argv = argv[:1] + argv[3:]
    if len(argv) not in (3, 7):
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    pid, title = int(argv[1]), argv[2]
    place = tuple(int(v) for v in argv[3:7]) if len(argv) == 7 else None
    patience = float(os.environ.get("E2E_PATIENCE", "5"))
    deadline = time.monotonic() + 2 * patience
    # A program on a loaded machine may take longer than the library's 0.8 s to answer.
    Atspi.set_timeout(int(800 * patience), 15000)
    while True:
        try:
            window = shown_window(pid, title, place)
            text = look(window) if window is not None else None
            if text is not None:
                sys.stdout.write(text)
                return 0
            reason = "process %d shows no window named '%s' with %s" % (pid, title, wanted)
        except GLib.Error as error:
            # A program that is busy, or just went, does not answer; asking again is all a
            # reader can do.
            reason = error.message
        if time.monotonic() >= deadline:
            print("shown_text: " + reason, file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
