#!/usr/bin/python3
"""Reads and drives the running program through AT-SPI accessibility, the way
a screen reader does: it lists the names the windows announce and presses
buttons by their names. Works alike on X11 and on Wayland.

Usage:
  accessible.py windows PID       names of the program's open windows
  accessible.py names PID         every name in the open windows, one a line
  accessible.py press PID NAME    presses the button or option called NAME
  accessible.py text PID NAME     the text in the entry box called NAME
  accessible.py checked PID NAME  succeeds when the option called NAME is selected
  accessible.py tabs PID          the page tabs in the open windows, one a line:
                                  name|role|selected or empty|place, as "1 of 5"

Each call is a fresh process, so nothing cached by an earlier call can show a
stale name. Exits 1 (with a message) when the program or the button is not
found; the caller bounds the whole call with `timeout`.
"""

import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


# The roles each command acts on.
ROLES = {
    "press": (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON),
    "text": (pyatspi.ROLE_TEXT,),
    "checked": (pyatspi.ROLE_RADIO_BUTTON,),
}


def find(windows, name, roles):
    for window in windows:
        for node in walk(window):
            if node.name == name and node.getRole() in roles:
                return node
    return None


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, pid = argv[1], int(argv[2])
    app = application(pid)
    if app is None:
        print(f"no accessible application with pid {pid}", file=sys.stderr)
        return 1
    windows = [w for w in app if w is not None]
    if command == "windows":
        for window in windows:
            print(window.name)
        return 0
    if command == "tabs":
        for window in windows:
            for node in walk(window):
                if node.getRole() != pyatspi.ROLE_PAGE_TAB:
                    continue
                selected = node.getState().contains(pyatspi.STATE_SELECTED)
                place = f"{node.getIndexInParent() + 1} of {node.parent.childCount}"
                print("|".join((node.name, node.getRoleName(), "selected" if selected else "",
                                place)))
        return 0
    if command == "names":
        for window in windows:
            for node in walk(window):
                if node.name:
                    print(node.name)
        return 0
    if command in ROLES and len(argv) == 4:
        node = find(windows, argv[3], ROLES[command])
        if node is None:
            print(f"nothing to {command} called {argv[3]!r}", file=sys.stderr)
            return 1
        if command == "press":
            node.queryAction().doAction(0)
        elif command == "text":
            print(node.queryText().getText(0, -1))
        elif not node.getState().contains(pyatspi.STATE_CHECKED):
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
