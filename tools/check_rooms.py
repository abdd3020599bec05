#!/usr/bin/env python3
"""Fails when a room includes a room it may not.

Each room's CMakeLists.txt names the rooms it may include in the DEPENDS list of hm_room().
Inside app/, models and services may not include views.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROOMS = {}
for cmake in list((ROOT / "src").glob("*/CMakeLists.txt")) + [ROOT / "realm" / "CMakeLists.txt"]:
    text = cmake.read_text()
    for match in re.finditer(r"hm_room\(\s*(\w+)(.*?)\)", text, re.S):
        name, body = match.group(1), match.group(2)
        deps = re.search(r"DEPENDS((?:\s+\w+)+)", body)
        ROOMS[name] = (cmake.parent, set(deps.group(1).split()) if deps else set())

KNOWN = {p.name for p in (ROOT / "src").iterdir() if p.is_dir()}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"]*)"', re.M)
problems = []
for room, (folder, deps) in ROOMS.items():
    allowed = deps | {room}
    for source in folder.rglob("*"):
        if source.suffix not in (".h", ".cpp"):
            continue
        rel = source.relative_to(ROOT)
        for match in INCLUDE.finditer(source.read_text(errors="replace")):
            target, rest = match.group(1), match.group(2)
            if target in KNOWN and target not in allowed:
                problems.append(f"{rel}: room '{room}' may not include \"{target}/{rest}\"")
            if room == "app" and rel.parts[2] in ("models", "proxys") and \
                    target == "app" and rest.startswith("views/"):
                problems.append(f"{rel}: models and services include no view (\"app/{rest}\")")

for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
