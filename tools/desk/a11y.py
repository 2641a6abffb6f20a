#!/usr/bin/python3
"""Reads the running app over the accessibility bus (AT-SPI), as a screen
reader would. Needs DBUS_SESSION_BUS_ADDRESS of the desk session.

  a11y.py focus                 the focused control: role, name, description, states, place
  a11y.py tree [DEPTH]          the app's tree of showing objects
  a11y.py find TEXT             showing objects whose name or description holds TEXT
  a11y.py watch SECONDS         focus changes, alerts, name/description changes as they come

Developer tooling only.
"""
import sys
import pyatspi

APP_NAMES = ("KiruBooks", "kirubooks", "Kiru Books")


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name in APP_NAMES:
            return child
    names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
    sys.exit("the app is not on the bus (found: %s)" % names)


def states(obj):
    s = obj.getState()
    wanted = [
        ("focused", pyatspi.STATE_FOCUSED), ("focusable", pyatspi.STATE_FOCUSABLE),
        ("invalid", pyatspi.STATE_INVALID_ENTRY), ("checked", pyatspi.STATE_CHECKED),
        ("showing", pyatspi.STATE_SHOWING), ("editable", pyatspi.STATE_EDITABLE),
        ("expanded", pyatspi.STATE_EXPANDED), ("selected", pyatspi.STATE_SELECTED),
    ]
    return ",".join(n for n, st in wanted if s.contains(st))


def extents(obj):
    try:
        e = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return "%d,%d %dx%d" % (e.x, e.y, e.width, e.height)
    except Exception:
        return "?"


def value(obj):
    try:
        v = obj.queryValue()
        return " value=%s" % v.currentValue
    except Exception:
        return ""


def describe(obj):
    if obj is None:
        return "<none>"
    try:
        text = ""
        try:
            t = obj.queryText()
            text = t.getText(0, min(t.characterCount, 60))
            text = " text=%r" % text if text else ""
        except Exception:
            pass
        return "%s name=%r desc=%r [%s] at %s%s%s" % (
            obj.getRoleName(), obj.name, obj.description, states(obj), extents(obj), value(obj), text)
    except Exception as error:
        return "<gone: %s>" % error


def walk(obj, depth, limit, visit):
    if obj is None or depth > limit:
        return
    try:
        if not obj.getState().contains(pyatspi.STATE_SHOWING) and depth > 1:
            return
    except Exception:
        return
    visit(obj, depth)
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), depth + 1, limit, visit)


def focused():
    found = []

    def visit(obj, _depth):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            found.append(obj)
    walk(app(), 0, 60, visit)
    # A text editor's viewport and a field's wrapper say focused too (Qt
    # reports a widget whose focus proxy has the focus as focused); the
    # control itself is the one that can take the focus, and the one the
    # focus event names.
    focusable = [obj for obj in found if obj.getState().contains(pyatspi.STATE_FOCUSABLE)]
    return (focusable or found)[-1] if found else None


def ancestry(obj):
    parts = []
    parent = obj.parent if obj else None
    while parent is not None and parent.getRoleName() != "application":
        parts.append("%s %r" % (parent.getRoleName(), parent.name))
        parent = parent.parent
    return " < ".join(parts[:4])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    command = sys.argv[1]
    if command == "focus":
        obj = focused()
        print(describe(obj))
        if obj is not None:
            print("  in: " + ancestry(obj))
    elif command == "tree":
        limit = int(sys.argv[2]) if len(sys.argv) > 2 else 40
        walk(app(), 0, limit, lambda o, d: print("  " * d + describe(o)))
    elif command == "find":
        needle = sys.argv[2].lower()

        def visit(obj, _d):
            if needle in (obj.name or "").lower() or needle in (obj.description or "").lower():
                print(describe(obj))
        walk(app(), 0, 60, visit)
    elif command == "watch":
        seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10

        def on_event(event):
            source = event.source
            print("%s %s %s" % (event.type, event.detail1, describe(source)), flush=True)
        for kind in ("object:state-changed:focused", "object:state-changed:invalid-entry",
                     "object:property-change:accessible-name",
                     "object:property-change:accessible-description", "object:announcement",
                     "window:activate", "object:state-changed:showing"):
            pyatspi.Registry.registerEventListener(on_event, kind)
        from gi.repository import GLib
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
        pyatspi.Registry.start()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
