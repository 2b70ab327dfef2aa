"""Prints a Markdown table of every animation of every written skeleton: its
duration and the events it raises, with their times."""

import json
import os
import sys

sys.dont_write_bytecode = True

NAMES = ["vavez", "zombie1", "cat", "zombie4", "vavez_title", "zombie_title", "boss"]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                "..", "..", "..", "assets", "animations")
    print("| Skeleton | Skins | Animation | Duration (s) | Events (name @ s) |")
    print("|---|---|---|---|---|")
    for name in NAMES:
        with open(os.path.join(folder, name + ".json")) as f:
            doc = json.load(f)
        skins = ", ".join(s for s in doc["skins"])
        for an in sorted(doc["animations"]):
            a = doc["animations"][an]
            ev = ", ".join(f"`{e['name']}` @ {e['time']:g}" for e in a.get("events", [])) or "none"
            print(f"| `{name}` | {skins} | `{an}` | {a['duration']:g} | {ev} |")


if __name__ == "__main__":
    main()
