#!/usr/bin/env python3
"""Draws one medallion per skill id from the hero table, so that the skills tab shows what each
skill does: its sign follows whom the skill reaches and what it does there (a blade for a
strike on one enemy, a lance for a line, a burst for many, a spark for a silence, a shield
for the hero's own guard, a banner for the team, a heart for healing, a rune for a passive),
and its colour follows the same kind. Run it again after the hero table gains skills:

    python3 art/skills/icons.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "items"))
from icons import medallion  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent
TABLES = OUT.parents[1] / "languages" / "zh_CN" / "tables"

# Fields of a skill in a hero row (from 0): id, animation, catalog (2: passive), target type,
# effect bits, name.
ID, ANIMATION, CATALOG, TARGET, EFFECT, NAME = 0, 4, 5, 9, 12, 14
SKILLS = range(15, 20)  # main skill, then skills 1 to 4

SELF, TEAM = 101, 102
LINE, AREA, SILENCE = (9,), (8, 11, 15), (14,)
DAMAGE, HEAL = 1, 8

KINDS = {
    "strike": ("M 44 12 L 52 14 L 30 40 L 24 36 Z M 18 36 L 28 46 L 24 50 L 14 40 Z",
               ("fire_light", "fire", "fire_shade"), "a strike on one enemy"),
    "line": ("M 12 36 L 40 36 L 40 44 L 54 32 L 40 20 L 40 28 L 12 28 Z",
             ("red_light", "red", "red_dark"), "a blow along a line"),
    "area": ("M 32 8 L 37 24 L 54 18 L 42 31 L 56 42 L 38 40 L 32 56 L 26 40 L 8 42 L 22 31 "
             "L 10 18 L 27 24 Z", ("fire_light", "fire", "fire_shade"), "a blast on many"),
    "silence": ("M 32 12 L 38 28 L 52 32 L 38 36 L 32 52 L 26 36 L 12 32 L 26 28 Z",
                ("magic_light", "magic", "magic_shade"), "a spell that binds"),
    "guard": ("M 32 12 L 48 18 Q 48 40 32 52 Q 16 40 16 18 Z",
              ("blue_light", "blue", "blue_dark"), "the hero's own guard"),
    "team": ("M 20 52 V 12 H 46 L 40 20 L 46 28 H 24 V 52 Z",
             ("green_light", "green", "green_dark"), "a banner over the team"),
    "heal": ("M 32 48 L 20 36 Q 14 26 22 20 Q 28 18 32 24 Q 36 18 42 20 Q 50 26 44 36 Z",
             ("rose", "crimson", "crimson_shade"), "healing"),
    "passive": ("M 32 10 L 50 22 V 42 L 32 54 L 14 42 V 22 Z",
                ("steel_light", "steel", "steel_dark"), "a lasting gift"),
}


def kind_of(skill):
    target, effect = skill[TARGET], skill[EFFECT]
    if skill[CATALOG] == 2 and not skill[ANIMATION]:
        return "passive"
    if effect & HEAL:
        return "heal"
    if target == SELF:
        return "guard"
    if target >= TEAM:
        return "team"
    if target in SILENCE:
        return "silence"
    if target in LINE:
        return "line"
    if target in AREA:
        return "area"
    return "strike"


def main():
    heroes = json.loads((TABLES / "basic_heros.json").read_text(encoding="utf-8"))
    drawn = set()
    for row in heroes.values():
        for position in SKILLS:
            skill = row[position] if position < len(row) else None
            if not isinstance(skill, list) or not skill or skill[ID] in drawn:
                continue
            drawn.add(skill[ID])
            sign, tones, what = KINDS[kind_of(skill)]
            # The main skill wears a gold rim.
            (OUT / f"{skill[ID]}.svg").write_text(
                medallion(tones, sign, f"Skill {skill[ID]}: {what}", rim=position == SKILLS[0]))
    print(f"{len(drawn)} skill medallions")


if __name__ == "__main__":
    main()
