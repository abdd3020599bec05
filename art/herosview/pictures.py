#!/usr/bin/env python3
"""Draws the small pictures of the hero screens: stars, roster tags, hero type and damage marks,
fate and skill medallions, comparison arrows, slot placeholders, locks and level pips.

    python3 art/herosview/pictures.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "items"))
import icons  # noqa: E402
from icons import grad, line, shape, svg  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent
TABLES = OUT.parents[1] / "languages" / "zh_CN" / "tables"
STAR = ("M 32 4 L 40 22 L 60 24 L 45 37 L 49 58 L 32 48 L 15 58 L 19 37 L 4 24 L 24 22 Z")


def write(name, text):
    (OUT / f"{name}.svg").write_text(text)


def star(name, tones, note):
    write(name, svg(grad("g", *tones) + shape(STAR, "url(#g)") + line("M 32 12 L 36 22"), note))


def ribbon(name, colour, sign, note):
    body = shape("M 4 6 H 116 L 108 24 L 116 42 H 4 L 12 24 Z", f"@{colour}")
    body += f'  <path d="{sign}" fill="@white" stroke="@ink" stroke-width="1.6"/>\n'
    body += line("M 30 14 H 96 M 30 34 H 96", "white", 2.2, 0.5)
    write(name, f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" '
                f'viewBox="0 0 120 48">\n  <!-- {note} -->\n{body}</svg>\n')


def medallion(name, tones, sign, note):
    write(name, icons.medallion(tones, sign, note))


# A fate turns points of one main attribute into another attribute: its medallion takes the
# colour of the main attribute and the sign of what it raises.
FATE_SOURCES = {33: (("fire_light", "fire", "fire_shade"), "strength"),
                34: (("green_light", "green", "green_dark"), "agility"),
                35: (("magic_light", "magic", "magic_shade"), "intelligence"),
                36: (("gold_light", "ochre", "ochre_shade"), "vitality")}
FATE_TARGETS = {
    1: ("M 32 48 L 20 36 Q 14 26 22 20 Q 28 18 32 24 Q 36 18 42 20 Q 50 26 44 36 Z", "life"),
    2: ("M 44 12 L 52 14 L 30 40 L 24 36 Z M 18 36 L 28 46 L 24 50 L 14 40 Z", "attack"),
    3: ("M 20 16 L 28 14 Q 32 20 36 14 L 44 16 L 48 26 L 42 28 L 42 50 L 22 50 L 22 28 L 16 26 Z",
        "physical defence"),
    4: ("M 32 14 A 18 18 0 1 0 50 32 A 12 12 0 1 1 32 14 Z", "magic defence"),
    38: ("M 14 32 Q 30 14 50 16 Q 40 28 48 30 Q 32 34 34 46 Q 22 40 14 32 Z", "dodge"),
    39: ("M 32 12 L 36 26 L 50 26 L 39 35 L 43 50 L 32 41 L 21 50 L 25 35 L 14 26 L 28 26 Z",
         "critical strikes"),
    40: ("M 32 12 L 48 18 Q 48 40 32 52 Q 16 40 16 18 Z", "blocking"),
    42: ("M 18 52 H 46 V 46 H 40 V 22 H 46 V 14 H 18 V 22 H 24 V 46 H 18 Z", "resistance"),
}


def fates():
    """One medallion per fate id, from the first level's conversion in the fate table."""
    table = json.loads((TABLES / "basic_fates_effect.json").read_text(encoding="utf-8"))
    for fate_id, levels in sorted(table.items(), key=lambda item: int(item[0])):
        source, target = (int(word) for word in levels[0]["effect"].split()[:2])
        tones, source_name = FATE_SOURCES[source]
        sign, target_name = FATE_TARGETS[target]
        medallion(f"fate_{fate_id}", tones, sign,
                  f"Fate {fate_id}: {source_name} into {target_name}")


def main():
    star("star", ("gold_light", "gold", "gold_shade"), "A star of a hero's rank")
    star("star_up", ("rose", "crimson", "crimson_shade"), "A raised star, above five")
    ribbon("tag_can_hire", "green", "M 60 10 H 66 V 21 H 77 V 27 H 66 V 38 H 60 V 27 H 49 V 21 "
           "H 60 Z", "Roster tag: enough crystals to summon this hero")
    ribbon("tag_in_troop", "royal", "M 52 8 V 40 M 52 10 L 74 16 L 52 24", "Roster tag: in the "
           "line-up")
    signs = {
        "type_1": ("M 18 40 L 30 28 L 26 20 L 38 16 L 46 24 L 42 36 L 34 32 L 22 44 Z",
                   ("fire_light", "fire", "fire_shade"), "Strength hero: a fist"),
        "type_2": ("M 14 32 Q 30 14 50 16 Q 40 28 48 30 Q 32 34 34 46 Q 22 40 14 32 Z",
                   ("green_light", "green", "green_dark"), "Agility hero: a wing"),
        "type_3": ("M 32 12 L 38 28 L 52 32 L 38 36 L 32 52 L 26 36 L 12 32 L 26 28 Z",
                   ("magic_light", "magic", "magic_shade"), "Intelligence hero: a spark"),
        "hurt_attack": ("M 44 12 L 52 14 L 30 40 L 24 36 Z M 18 36 L 28 46 L 24 50 L 14 40 Z",
                        ("steel_light", "steel", "steel_dark"), "Physical damage: a sword"),
        "hurt_magic": ("M 32 12 Q 46 28 40 40 Q 36 50 28 48 Q 18 44 22 32 Q 26 36 30 32 Q 24 22 "
                       "32 12 Z", ("blue_light", "blue", "blue_dark"), "Magic damage: a flame"),
    }
    for name, (sign, tones, note) in signs.items():
        medallion(name, tones, sign, note)
    # A castle that asks for heroes of one main attribute shows that hero type's sign.
    for kind, (name, what) in enumerate((("l", "strength"), ("m", "agility"),
                                         ("z", "intelligence")), 1):
        sign, tones, _ = signs[f"type_{kind}"]
        medallion(f"lan_castle_icon_{name}", tones, sign, f"Castle condition: {what} heroes")
    fates()
    skill_signs = [
        "M 32 10 L 40 28 L 54 30 L 40 38 L 44 54 L 32 44 L 20 54 L 24 38 L 10 30 L 24 28 Z",
        "M 44 12 L 52 14 L 28 42 L 22 38 Z M 16 38 L 26 48 L 22 52 L 12 42 Z",
        "M 22 18 H 42 V 32 Q 42 44 32 50 Q 22 44 22 32 Z",
        "M 32 48 Q 20 44 22 32 Q 24 28 26 31 Q 26 22 32 16 Q 32 24 38 28 Q 44 34 40 40 Q 38 46 32 48 Z",
        "M 14 32 L 26 20 V 28 H 50 V 36 H 26 V 44 Z",
    ]
    tones = [("gold_light", "gold", "gold_dark"), ("steel_light", "steel", "steel_dark"),
             ("blue_light", "blue", "blue_dark"), ("fire_light", "fire", "fire_shade"),
             ("green_light", "green", "green_dark")]
    notes = ["Main skill", "Skill: a strike", "Skill: a guard", "Skill: a blaze", "Skill: a dash"]
    for k in range(5):
        medallion(f"skill_{k + 1}", tones[k], skill_signs[k], notes[k])
    arrows = {"diff_up": ("M 32 8 L 56 36 H 42 V 56 H 22 V 36 H 8 Z", "green", "Better: up"),
              "diff_down": ("M 32 56 L 56 28 H 42 V 8 H 22 V 28 H 8 Z", "red", "Worse: down"),
              "diff_same": ("M 10 24 H 54 V 40 H 10 Z", "grey_light", "Unchanged: a bar")}
    for name, (d, colour, note) in arrows.items():
        write(name, svg(shape(d, f"@{colour}"), note))
    slots = [
        ("M 44 8 L 54 12 L 28 40 L 22 36 Z M 16 38 L 26 48 L 22 52 L 12 42 Z", "Weapon slot"),
        ("M 14 42 Q 12 12 32 10 Q 52 12 50 42 H 14 Z", "Helmet slot"),
        ("M 18 10 L 32 16 L 46 10 L 56 20 L 48 28 V 54 H 16 V 28 L 8 20 Z", "Armour slot"),
        ("M 20 8 H 36 V 36 L 54 44 V 54 H 16 V 40 Z", "Boots slot"),
        ("M 14 10 Q 32 40 50 10 M 32 32 L 42 44 L 32 56 L 22 44 Z", "Necklace slot"),
        ("M 32 20 A 18 18 0 1 1 31.9 20 Z M 32 28 A 10 10 0 1 0 32.1 28 Z", "Ring slot"),
    ]
    for k, (d, note) in enumerate(slots):
        write(f"slot_{k + 1}", svg(f'  <path d="{d}" fill="@parchment_shade" stroke="@ink_soft" '
                                   f'stroke-width="2" fill-rule="evenodd" opacity="0.7"/>\n',
                                   note))
    write("lock", svg(shape("M 14 28 H 50 V 58 H 14 Z", "@brass") +
                      shape("M 20 28 V 20 Q 20 6 32 6 Q 44 6 44 20 V 28", "none", 4) +
                      '  <circle cx="32" cy="42" r="5" fill="@ink"/>\n', "A padlock"))
    write("unlock", svg(shape("M 14 28 H 50 V 58 H 14 Z", "@green") +
                        shape("M 20 28 V 20 Q 20 6 32 6 Q 44 6 44 16", "none", 4) +
                        line("M 22 42 L 30 50 L 44 34", "white", 4, 1), "An open padlock"))
    coin_edges = "M 10 34 A 10 4 0 0 0 30 34 M 10 40 A 10 4 0 0 0 30 40 M 10 46 A 10 4 0 0 0 30 46"
    write("inn_gold", svg(grad("g", "gold_light", "gold", "gold_dark") +
                          shape("M 10 26 V 50 A 10 4 0 0 0 30 50 V 26 A 10 4 0 0 0 10 26 Z",
                                "url(#g)") +
                          shape("M 10 26 A 10 4 0 1 0 30 26 A 10 4 0 1 0 10 26 Z", "@gold_light",
                                2) +
                          line(coin_edges, "gold_dark", 1.6, 1) +
                          shape("M 32 38 V 52 A 10 4 0 0 0 52 52 V 38 A 10 4 0 0 0 32 38 Z",
                                "url(#g)") +
                          shape("M 32 38 A 10 4 0 1 0 52 38 A 10 4 0 1 0 32 38 Z", "@gold_light",
                                2) +
                          line("M 32 45 A 10 4 0 0 0 52 45", "gold_dark", 1.6, 1) +
                          shape("M 40 37 A 11 11 0 1 1 39.9 37 Z", "url(#g)") +
                          shape("M 40 41 L 42 45 L 46 45 L 43 48 L 44 52 L 40 50 L 36 52 L 37 48 "
                                "L 34 45 L 38 45 Z", "@gold_light", 1.4) +
                          line("M 14 24 L 20 23 M 32 42 A 9 9 0 0 1 36 39"),
                          "Stacks of gold coins and one standing coin with a star: the gold draws"))
    write("inn_diamond", svg(grad("g", "wood_light", "wood", "wood_dark") +
                             shape("M 10 30 L 13 12 Q 32 4 51 12 L 54 30 Z", "url(#g)") +
                             line("M 14 14 Q 32 7 50 14", "brass", 3, 1) +
                             shape("M 12 32 L 18 18 L 26 26 L 33 12 L 41 24 L 47 17 L 52 32 Z",
                                   "@diamond") +
                             line("M 18 18 L 22 32 M 33 12 L 30 32 M 33 12 L 37 32 M 47 17 L 44 32",
                                  "diamond_dark", 1.4, 0.8) +
                             line("M 24 24 L 26 26 M 31 17 L 33 14", "white", 2, 0.9) +
                             shape("M 8 32 H 56 V 56 H 8 Z", "url(#g)") +
                             line("M 18 32 V 56 M 46 32 V 56", "brass", 4, 1) +
                             shape("M 27 36 H 37 V 47 H 27 Z", "@brass", 1.8) +
                             '  <circle cx="32" cy="40.5" r="2" fill="@ink"/>\n' +
                             line("M 32 41 V 44.5", "ink", 1.8, 1),
                             "An open chest heaped with diamonds: the diamond draws"))
    write("inn_door", svg(grad("g", "gold_light", "brass", "brass_shade") +
                          shape("M 32 4 A 28 28 0 1 1 31.9 4 Z M 32 14 A 18 18 0 1 0 32.1 14 Z",
                                "url(#g)", 2.2, ' fill-rule="evenodd"') +
                          '  <circle cx="32" cy="32" r="16" fill="@white" opacity="0.7"/>\n' +
                          line("M 32 6 V 14 M 32 50 V 58 M 6 32 H 14 M 50 32 H 58", "white", 3, 1),
                          "The glowing ring of a draw"))
    for name, sign, colour in (("btn_minus", "M 18 28 H 46 V 36 H 18 Z", "red"),
                               ("btn_plus", "M 18 28 H 28 V 18 H 36 V 28 H 46 V 36 H 36 V 46 "
                                            "H 28 V 36 H 18 Z", "green")):
        write(name, svg(shape("M 32 4 A 28 28 0 1 1 31.9 4 Z", f"@{colour}") +
                        f'  <path d="{sign}" fill="@white" stroke="@ink" stroke-width="1.6"/>\n',
                        "A round stepper button"))
    write("melting", svg(grad("g", "fire_light", "fire", "fire_shade") +
                         shape("M 12 40 H 52 L 46 58 H 18 Z", "@steel") +
                         shape("M 32 6 Q 46 20 44 32 Q 42 42 32 42 Q 22 42 20 32 Q 18 20 32 6 Z",
                               "url(#g)") + line("M 27 26 Q 26 32 29 36"),
                         "Melting points: a flame over a crucible"))
    medallion("lan_castle_icon_man", ("blue_light", "blue", "blue_dark"),
              "M 28 26 A 10 10 0 1 0 28.1 26 Z M 34 28 L 46 16 M 40 16 H 46 V 22",
              "Castle condition: male heroes")
    medallion("lan_castle_icon_woman", ("rose", "crimson", "crimson_shade"),
              "M 32 14 A 10 10 0 1 0 32.1 14 Z M 32 34 V 50 M 25 43 H 39",
              "Castle condition: female heroes")
    for k, (name, note) in enumerate((("qian", "front"), ("zhong", "middle"), ("hou", "back")), 1):
        mark = f"M {14 + 14 * (k - 1) - 4} 18 H {14 + 14 * (k - 1) + 4} V 46 H {14 + 14 * (k - 1) - 4} Z"
        medallion(f"lan_castle_icon_{name}", ("parchment_light", "ochre", "ochre_shade"), mark,
                  f"Castle condition: heroes of the {note} row")
    write("pip", svg(grad("g", "gold_light", "gold", "gold_shade") +
                     shape("M 32 6 L 58 32 L 32 58 L 6 32 Z", "url(#g)", 4), "A skill level pip"))


if __name__ == "__main__":
    main()
