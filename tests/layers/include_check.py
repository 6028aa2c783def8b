#!/usr/bin/env python3
"""The include directions between the source folders, checked on every #include line.

Layers, from the bottom:
  platform/logic        pure helpers of the platform (no windows.h)
  platform              our small UI library over Win32
  <subsystem>/logic     a subsystem's pure logic (no windows.h)
  <subsystem>           app, overlay, chat, gamelink: the program's windows and handlers
A folder includes its own files and the layers below it that it may use: a subsystem its
own logic and the platform, a logic leaf only logic. A logic leaf takes nothing from
<...> but the C++ standard library. One subsystem reaches into another only through the
crossings listed below, each with the reason the program has for it; a new one is added
here, with its reason, or the include goes another way.

Usage: include_check.py [source root, default: the repository's src]
Prints each include that goes the wrong way and exits 1 if there is one.
"""
import os
import re
import sys

SUBSYSTEMS = ("app", "overlay", "chat", "gamelink")

# What each folder may include besides the crossings: folder -> allowed folders.
LAYERS = {
    "platform/logic": {"platform/logic"},
    "platform": {"platform", "platform/logic"},
    "resources": set(),
}
for _s in SUBSYSTEMS:
    LAYERS[f"{_s}/logic"] = {f"{_s}/logic", "platform/logic"}
    LAYERS[_s] = {_s, f"{_s}/logic", "platform", "platform/logic"}

# The one list of crossings between subsystems: header -> (folders that may include it, why).
CROSSINGS = {
    "app/form1.h": ({"overlay", "chat", "gamelink"},
                    "the main window's class: each subsystem defines its own handlers on it, and the calls "
                    "across subsystems (saving the configuration, the option marks, sending a line) are its methods"),
    "app/logic/skin.h": ({"overlay", "chat", "chat/logic", "gamelink", "gamelink/logic"},
                         "the fixed colours, the message box's placeholder and the skin's picture numbers, "
                         "named once for every window"),
    "app/dialog_opening.h": ({"chat", "gamelink"}, "the two dialogs hold the main window's input while open"),
    "chat/chat_state.h": ({"app"}, "the configuration file holds the friend table; the first show resets the slots"),
    "chat/form2.h": ({"app", "gamelink"},
                     "start-up makes the friend dialog; its picture list also gives the main window's colour "
                     "button and the hotkey dialog's OK and Cancel their pictures"),
    "chat/logic/colors.h": ({"app"}, "the own-colour button writes its colour text with the colour conversions"),
    "gamelink/form3.h": ({"app"}, "start-up makes the hotkey dialog and has it build its keyboard; closing ends it"),
    "gamelink/control_bytes.h": ({"app"}, "closing gives the players' control bytes back"),
    "gamelink/control_state.h": ({"app"}, "the first show resets the hotkeys' state"),
    "gamelink/link_state.h": ({"app", "chat", "overlay"},
                              "the game link's state: reset at the first show, asked whether the game is linked"),
    "gamelink/game.h": ({"app", "chat", "overlay"},
                        "the game: closing lets it go, the overlay lies over its window, a received line asks "
                        "whether it is in front"),
    "overlay/overlay_forms.h": ({"app", "chat", "gamelink"},
                                "start-up makes the overlay windows and applies the settings to them; chat lines, "
                                "notices and game events are written into its boxes; the game link shows and moves it"),
    "overlay/overlay_state.h": ({"gamelink"}, "the game link switches the overlay on and off"),
    "resources/resource_ids.h": ({"app"}, "the program names its icon to the platform"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    return os.path.dirname(path).replace(os.sep, "/")


def problems_in(root, relative, text, used=None):
    """The wrong-way includes of one file (`relative` to the source root); the crossings
    it takes are added to `used`."""
    used = set() if used is None else used
    folder = folder_of(relative)
    found = []
    if folder not in LAYERS:
        return [f"{relative}: the folder {folder} has no place in the layers (tests/layers/include_check.py)"]
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, name = m.groups()
        where = f"{relative}:{number}"
        if kind == "<":
            if folder.endswith("/logic") and name.endswith(".h"):
                found.append(f"{where}: pure logic includes <{name}>; it builds without the system's headers")
            continue
        if os.path.isfile(os.path.join(root, name)):
            target = name
        elif os.path.isfile(os.path.join(root, folder, name)):
            target = f"{folder}/{name}"
        else:
            found.append(f'{where}: "{name}" is not a file of the sources; include it by its path from src')
            continue
        target_folder = folder_of(target)
        if target_folder in LAYERS[folder]:
            continue
        if crossing_of(folder, target):
            used.add((folder, target))
            continue
        found.append(f'{where}: {folder} may not include "{target}"')
    return found


def crossing_of(folder, target):
    crossing = CROSSINGS.get(target)
    return crossing is not None and folder in crossing[0]


def check(root):
    found = []
    used = set()  # (folder, header) of the crossings in use
    for base, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(base, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                found += problems_in(root, relative, f.read(), used)
    # A crossing that no include takes any more is struck from the list.
    for header, (folders, _) in sorted(CROSSINGS.items()):
        for folder in sorted(folders - {f for f, h in used if h == header}):
            found.append(f'the crossing {folder} -> "{header}" is taken by no include any more; strike it')
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src")
    found = check(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) go the wrong way; the layers and the allowed crossings are listed in "
              "tests/layers/include_check.py")
        return 1
    print("include directions: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
