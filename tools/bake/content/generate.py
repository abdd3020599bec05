#!/usr/bin/env python3
"""Generates the simplified Chinese content tables from the short sources of this folder.

    python3 tools/bake/content/generate.py          writes languages/zh_CN/tables/*.json
    python3 tools/bake/content/generate.py --check  fails when a written table is out of date

Each module's build(tables) adds its tables to the dictionary; later modules may read the
tables of earlier ones (the region names, the equipment ids), so the tables agree.
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(__file__))

import tables as table_files  # noqa: E402

MODULES = ['regions', 'rewards', 'progress', 'guild_shops', 'equipment_rules', 'equipment',
           'world', 'items', 'quests', 'guides', 'rule_pages',
           'names', 'npc_units']


def build_all():
    built = {}
    for name in MODULES:
        __import__(name).build(built)
    return built


def main():
    check = '--check' in sys.argv[1:]
    stale = []
    for name, value in build_all().items():
        text = table_files.text_of(value)
        path = table_files.path_of(name)
        old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
    if stale:
        print('out of date: ' + ', '.join(sorted(stale)) + ' (run tools/bake/content/generate.py)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
