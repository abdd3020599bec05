#!/usr/bin/env python3
"""Draws the item and equipment icons from the tables, one SVG per icon id.

Each family has its own drawing: soul crystals, emblems, materials, chests, potions, food and
the six equipment slots, tinted by quality so that a piece reads as its slot and its rank at a
glance. Run it again after the tables gain ids:

    python3 art/items/icons.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "languages" / "zh_CN" / "tables"
QUALITY = ["quality_white", "quality_green", "quality_blue", "quality_purple", "quality_orange",
           "quality_red"]
HUES = ["crimson", "royal", "forest", "plum", "ochre", "teal", "rose", "magic", "fire", "ice"]


def svg(body, note, size=64):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 64 64">\n  <!-- {note} -->\n{body}</svg>\n')


def grad(gid, light, mid, dark):
    return (f'  <defs><linearGradient id="{gid}" x1="0" y1="0" x2="0.4" y2="1">'
            f'<stop offset="0" stop-color="@{light}"/><stop offset="0.55" stop-color="@{mid}"/>'
            f'<stop offset="1" stop-color="@{dark}"/></linearGradient></defs>\n')


def shape(d, fill, width=2.4, extra=""):
    return (f'  <path d="{d}" transform="translate(1.5 2)" fill="@shadow" opacity="0.35"/>\n'
            f'  <path d="{d}" fill="{fill}" stroke="@ink" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"{extra}/>\n')


def line(d, color="white", width=2.2, opacity=0.8):
    return (f'  <path d="{d}" fill="none" stroke="@{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="{opacity}"/>\n')


def medallion(tones, sign, note, rim=False):
    """A round medal in three tones with a white sign on it, as the hero and skill screens
    draw fates, hero kinds and skills; `rim` gives it the gold edge of a main skill."""
    body = grad("g", *tones) + shape("M 32 4 A 28 28 0 1 1 31.9 4 Z", "url(#g)")
    body += shape("M 32 11 A 21 21 0 1 1 31.9 11 Z", "none", 1.4)
    if rim:
        body += ('  <path d="M 32 3 A 29 29 0 1 1 31.9 3 Z" fill="none" stroke="@gold" '
                 'stroke-width="3"/>\n')
    body += (f'  <path d="{sign}" fill="@white" stroke="@ink" stroke-width="1.8" '
             f'stroke-linejoin="round"/>\n')
    return svg(body + line("M 16 20 Q 20 12 28 10"), note)


def pair(name):
    """The light, middle and dark tones of a palette colour."""
    base = {"quality_white": ("white", "grey_light", "grey"),
            "quality_green": ("green_light", "green", "green_dark"),
            "quality_blue": ("blue_light", "blue", "blue_dark"),
            "quality_purple": ("magic_light", "magic", "magic_shade"),
            "quality_orange": ("gold_light", "gold", "gold_dark"),
            "quality_red": ("red_light", "red", "red_dark")}
    if name in base:
        return base[name]
    if name == "steel":
        return "steel_light", "steel", "steel_dark"
    light = {"crimson": "rose", "royal": "blue_light", "forest": "green_light",
             "plum": "magic_light", "ochre": "gold_light", "teal": "ice", "rose": "blush",
             "magic": "magic_light", "fire": "fire_light", "ice": "white"}[name]
    return light, name, name + "_shade" if name not in ("rose",) else "rose_shade"


# ---- Items ----

def soul_crystal(item):
    light, mid, dark = pair(HUES[item["id"] % len(HUES)])
    d = "M 32 5 L 48 22 L 42 54 L 22 54 L 16 22 Z"
    return svg(grad("g", light, mid, dark) + shape(d, "url(#g)") +
               line("M 16 22 H 48 M 32 5 L 27 22 L 32 54 L 37 22 Z", dark, 1.4, 1) +
               '  <circle cx="32" cy="32" r="6" fill="@white" opacity="0.55"/>\n' +
               line("M 24 14 L 21 20") +
               '  <path d="M 52 8 L 54 13 L 59 15 L 54 17 L 52 22 L 50 17 L 45 15 L 50 13 Z" '
               'fill="@white" stroke="@ink" stroke-width="1"/>\n',
               f"Soul crystal of {item['name']}")


EMBLEM_SIGNS = {
    1: "M 32 18 L 35 22 V 40 H 29 V 22 Z M 25 40 H 39 M 32 40 V 47",          # courage: sword
    2: "M 21 24 Q 32 18 43 24 V 42 Q 32 36 21 42 Z M 32 21 V 39",              # wisdom: book
    3: "M 24 21 H 40 V 32 Q 40 42 32 46 Q 24 42 24 32 Z",                     # tenacity: shield
    4: "M 22 42 Q 26 24 44 20 Q 38 28 40 30 Q 32 32 34 36 Q 28 38 22 42 Z",    # swiftness: wing
    5: "M 32 45 L 22 34 Q 18 26 25 23 Q 30 22 32 27 Q 34 22 39 23 Q 46 26 42 34 Z",  # life: heart
    6: "M 32 46 Q 22 42 24 32 Q 26 28 28 31 Q 28 22 34 18 Q 33 26 38 28 Q 42 33 40 38 Q 38 45 32 46 Z",
}


def emblem(item):
    kind = item["id"] // 10 % 10
    light, mid, dark = pair(QUALITY[item["class"] - 1])
    d = "M 32 4 L 54 14 V 34 Q 54 52 32 60 Q 10 52 10 34 V 14 Z"
    return svg(grad("g", "brass_light", "brass", "brass_shade") + shape(d, "url(#g)") +
               f'  <path d="M 32 10 L 48 18 V 34 Q 48 48 32 54 Q 16 48 16 34 V 18 Z" '
               f'fill="@{mid}" stroke="@{dark}" stroke-width="1.6"/>\n' +
               f'  <path d="{EMBLEM_SIGNS.get(kind, EMBLEM_SIGNS[1])}" fill="@white" '
               f'stroke="@ink" stroke-width="1.8" stroke-linejoin="round"/>\n' +
               line("M 18 16 L 26 12", "white", 2, 0.6), f"Emblem: {item['name']}")


def gem(note, tones, facets=True):
    light, mid, dark = tones
    d = "M 20 12 H 44 L 54 26 L 32 56 L 10 26 Z"
    body = grad("g", light, mid, dark) + shape(d, "url(#g)")
    if facets:
        body += line("M 10 26 H 54 M 20 12 L 25 26 L 32 56 L 39 26 L 44 12", dark, 1.4, 1)
    return svg(body + line("M 22 16 L 26 23"), note)


def chest(note, wood, band):
    body = grad("g", wood + "_light" if wood == "wood" else wood + "_light", wood,
                wood + "_shade" if wood != "wood" else "wood_dark")
    body += shape("M 8 28 H 56 V 54 H 8 Z", "url(#g)")
    body += shape("M 8 28 Q 8 12 32 12 Q 56 12 56 28 Z", "url(#g)")
    body += (f'  <path d="M 8 28 H 56 M 18 13 V 54 M 46 13 V 54" stroke="@{band}" '
             f'stroke-width="4" fill="none"/>\n')
    body += shape("M 28 24 H 36 V 36 H 28 Z", f"@{band}", 1.8)
    body += '  <circle cx="32" cy="31" r="2" fill="@ink"/>\n'
    return svg(body + line("M 14 20 Q 22 15 30 15"), note)


def potion(note, tones):
    light, mid, dark = tones
    body = grad("g", light, mid, dark)
    body += shape("M 26 6 H 38 V 20 Q 54 28 52 42 Q 50 58 32 58 Q 14 58 12 42 Q 10 28 26 20 Z",
                  "@parchment_light")
    body += ('  <path d="M 14 38 Q 22 34 32 38 Q 42 42 50 38 Q 50 56 32 56 Q 14 56 14 38 Z" '
             'fill="url(#g)"/>\n')
    body += shape("M 24 4 H 40 V 10 H 24 Z", "@wood", 1.8)
    body += line("M 20 30 Q 18 36 19 42", "white", 2.4, 0.8)
    return svg(body, note)


# The enhancement stone: rough grey ore with forge-hot veins, so that it never reads as the
# cut blue diamond that the shops charge in. The reward icons draw the same stone.
STONE_VEINS = "M 10 37 L 17 34 L 21 39 L 27 35 L 33 42 L 37 54 M 21 39 L 19 47 M 33 42 L 40 38"
REFINE_STONE = [
    grad("g", "steel_light", "steel", "steel_shade"),
    shape("M 12 30 L 20 14 L 37 8 L 52 18 L 56 38 L 43 55 L 21 55 L 8 43 Z", "url(#g)"),
    '  <path d="M 20 14 L 37 8 L 52 18 L 33 25 Z" fill="@steel_light" opacity="0.9"/>\n',
    '  <path d="M 33 25 L 52 18 L 56 38 L 43 55 Z" fill="@steel_dark" opacity="0.45"/>\n',
    line("M 20 14 L 33 25 L 52 18 M 33 25 L 43 55", "steel_dark", 1.4, 1),
    line(STONE_VEINS, "fire", 6, 0.5),
    line(STONE_VEINS, "fire_light", 2.4, 1),
    line("M 24 15 L 33 12", "white", 2.2, 0.8),
    '  <path d="M 50 42 L 51.5 46 L 55.5 47.5 L 51.5 49 L 50 53 L 48.5 49 L 44.5 47.5 L 48.5 46 Z" '
    'fill="@fire_light" stroke="@ink" stroke-width="1"/>\n',
]


def simple(note, paths):
    return svg("".join(paths), note)


def item_icon(item):
    iid, cat = item["id"], item["catalog"]
    if cat == 1:
        return soul_crystal(item)
    if 1011 <= iid <= 1066:
        return emblem(item)
    tier = QUALITY[max(item["class"], 1) - 1]
    table = {
        1001: lambda: simple("Advancement stone: a rune stone with an upward arrow", [
            grad("g", "gold_light", "ochre", "ochre_shade"),
            shape("M 14 14 Q 32 4 50 14 L 54 44 Q 32 60 10 44 Z", "url(#g)"),
            shape("M 32 18 L 42 32 H 36 V 44 H 28 V 32 H 22 Z", "@white", 1.8)]),
        1202: lambda: simple("Treasure map piece: torn parchment with a red cross", [
            shape("M 10 10 L 40 8 L 44 16 L 54 18 L 52 50 L 30 56 L 26 48 L 10 52 Z",
                  "@parchment"),
            line("M 16 22 Q 26 30 22 38 Q 30 44 40 36", "wood", 1.8, 0.8),
            line("M 38 26 L 46 34 M 46 26 L 38 34", "red", 3, 1)]),
        2001: lambda: simple("Enhancement stone: a chunk of grey ore split by glowing veins",
                             REFINE_STONE),
        2002: lambda: simple("Screw: a steel screw", [
            grad("g", "steel_light", "steel", "steel_dark"),
            shape("M 20 8 H 44 V 18 H 20 Z", "url(#g)"),
            shape("M 26 18 H 38 V 50 L 32 58 L 26 50 Z", "url(#g)"),
            line("M 26 26 L 38 30 M 26 34 L 38 38 M 26 42 L 38 46", "steel_dark", 1.6, 1),
            line("M 32 9 V 17", "ink", 2, 1)]),
        2003: lambda: simple("Gear: a cog wheel", [
            grad("g", "brass_light", "brass", "brass_shade"),
            shape("M 28 4 H 36 L 37 12 L 44 15 L 50 10 L 55 15 L 50 21 L 53 28 L 60 28 V 36 "
                  "L 53 37 L 50 43 L 55 49 L 49 55 L 43 50 L 37 53 L 36 60 H 28 L 27 53 L 20 50 "
                  "L 14 55 L 9 49 L 14 43 L 11 36 L 4 36 V 28 L 11 27 L 14 21 L 9 15 L 15 9 "
                  "L 21 14 L 27 11 Z", "url(#g)"),
            shape("M 32 24 A 8 8 0 1 1 31.9 24 Z", "@wood_dark", 1.8)]),
        2004: lambda: simple("Chest key: a golden key", [
            grad("g", "gold_light", "gold", "gold_dark"),
            shape("M 22 8 A 12 12 0 1 1 21.9 8 Z M 22 15 A 5 5 0 1 0 22.1 15 Z", "url(#g)",
                  2.2, ' fill-rule="evenodd"'),
            shape("M 28 28 L 54 54 L 48 60 L 44 56 L 48 52 L 44 48 L 40 52 L 22 34 Z",
                  "url(#g)")]),
        2005: lambda: gem("Wash stone: a green gem with a swirl", ("green_light", "green",
                                                                   "green_dark"), False),
        2006: lambda: simple("Melting essence: a drop of liquid fire", [
            grad("g", "fire_light", "fire", "fire_shade"),
            shape("M 32 4 Q 50 28 50 40 Q 50 58 32 58 Q 14 58 14 40 Q 14 28 32 4 Z", "url(#g)"),
            line("M 24 34 Q 22 42 26 48")]),
        2007: lambda: simple("Golden hammer", [
            grad("g", "gold_light", "gold", "gold_dark"),
            shape("M 28 30 L 34 30 L 40 58 H 22 Z", "@wood", 2),
            shape("M 10 10 H 54 V 30 H 10 Z", "url(#g)"), line("M 14 15 H 30")]),
        4001: lambda: simple("Bunch of wild flowers", [
            line("M 32 58 L 24 30 M 32 58 L 32 26 M 32 58 L 40 30", "forest", 3, 1),
            shape("M 24 18 A 7 7 0 1 1 23.9 18 Z", "@rose"),
            shape("M 32 12 A 7 7 0 1 1 31.9 12 Z", "@gold"),
            shape("M 41 20 A 7 7 0 1 1 40.9 20 Z", "@magic_light")]),
        4002: lambda: simple("Honey pot", [
            grad("g", "gold_light", "ochre", "ochre_shade"),
            shape("M 16 22 H 48 Q 56 40 48 56 H 16 Q 8 40 16 22 Z", "url(#g)"),
            shape("M 14 14 H 50 V 22 H 14 Z", "@parchment", 2),
            line("M 20 30 Q 22 40 20 48")]),
        4003: lambda: simple("Mug of malt ale", [
            shape("M 14 18 H 42 V 56 H 14 Z", "@wood"),
            shape("M 42 26 Q 56 26 56 38 Q 56 48 42 48", "none", 3),
            shape("M 12 10 Q 28 4 44 10 Q 46 18 28 18 Q 10 18 12 10 Z", "@white"),
            line("M 20 24 V 50", "wood_dark", 2, 0.8)]),
        4004: lambda: simple("Beast fang", [
            shape("M 18 8 Q 32 6 46 8 Q 44 36 28 58 Q 30 34 18 8 Z", "@parchment_light"),
            line("M 24 14 Q 26 30 28 44", "parchment_shade", 2, 1)]),
        4005: lambda: simple("Elf feather", [
            grad("g", "ice", "teal", "teal_shade"),
            shape("M 50 6 Q 58 30 30 50 L 14 56 Q 16 30 50 6 Z", "url(#g)"),
            line("M 12 58 L 46 14", "ink", 1.8, 1)]),
        4006: lambda: simple("Old gold coin", [
            grad("g", "gold_light", "gold", "gold_dark"),
            shape("M 32 6 A 26 26 0 1 1 31.9 6 Z", "url(#g)"),
            shape("M 32 14 A 18 18 0 1 1 31.9 14 Z", "none", 1.6),
            line("M 26 24 Q 38 24 32 32 Q 26 40 38 40", "gold_dark", 3, 1)]),
        4007: lambda: simple("Dragon scale", [
            grad("g", "green_light", "forest", "forest_shade"),
            shape("M 32 6 Q 56 20 52 40 Q 46 58 32 58 Q 18 58 12 40 Q 8 20 32 6 Z", "url(#g)"),
            line("M 32 12 V 52 M 20 30 Q 32 38 44 30", "forest_shade", 1.6, 1)]),
        4008: lambda: simple("Star shard", [
            grad("g", "white", "diamond_light", "diamond"),
            shape("M 32 4 L 38 24 L 58 26 L 42 38 L 48 58 L 32 46 L 16 58 L 22 38 L 6 26 "
                  "L 26 24 Z", "url(#g)")]),
        5001: lambda: chest("Wooden chest", "wood", "bark"),
        5002: lambda: chest("Iron chest", "steel", "steel_dark"),
        5003: lambda: chest("Golden chest", "gold", "crimson"),
        5004: lambda: simple("Bag of lucky coins", [
            grad("g", "leather", "leather", "leather_shade"),
            shape("M 22 18 Q 6 36 14 52 Q 32 62 50 52 Q 58 36 42 18 Z", "url(#g)"),
            shape("M 20 10 L 44 10 L 40 18 H 24 Z", "@leather_shade"),
            shape("M 32 30 A 9 9 0 1 1 31.9 30 Z", "@gold", 1.8)]),
        5041: lambda: simple("Refining manual: a bound book", [
            shape("M 12 10 H 48 Q 52 10 52 14 V 56 H 16 Q 12 56 12 52 Z", "@royal"),
            shape("M 16 48 H 52 V 56 H 16 Z", "@parchment_light", 1.6),
            shape("M 24 18 H 44 V 30 H 24 Z", "@gold", 1.6)]),
        6001: lambda: medal("Association badge", "royal"),
        6002: lambda: medal("Guild coin", "crimson"),
        6003: lambda: simple("Costume voucher: a ticket", [
            shape("M 6 18 H 58 V 28 Q 52 32 58 36 V 46 H 6 V 36 Q 12 32 6 28 Z", "@rose"),
            line("M 20 18 V 46", "white", 1.6, 0.8),
            shape("M 34 24 L 40 30 L 46 24 L 48 38 H 32 Z", "@gold", 1.6)]),
        6004: lambda: medal("Forging badge: an anvil medal", "steel"),
        6005: lambda: simple("Festival egg", [
            grad("g", "blush", "rose", "rose_shade"),
            shape("M 32 4 Q 54 24 52 42 Q 50 60 32 60 Q 14 60 12 42 Q 10 24 32 4 Z", "url(#g)"),
            line("M 14 34 Q 22 28 32 34 Q 42 40 50 34", "gold", 3, 1),
            line("M 16 46 Q 24 42 32 46 Q 40 50 48 46", "teal", 3, 1)]),
    }
    if iid in table:
        return table[iid]()
    if 5021 <= iid <= 5029:
        return potion(f"Experience potion: {item['name']}", pair(tier))
    food = {5031: ("Sweet bread", "M 8 36 Q 8 18 32 18 Q 56 18 56 36 Q 56 48 32 48 Q 8 48 8 36 Z",
                   "ochre"),
            5032: ("Roast drumstick", "M 36 8 Q 58 12 54 32 Q 48 44 34 40 L 20 54 L 12 48 "
                   "L 24 34 Q 18 16 36 8 Z", "fire_shade"),
            5033: ("Hearty feast on a plate", "M 6 40 Q 32 58 58 40 Q 58 30 32 30 Q 6 30 6 40 Z",
                   "grey_light"),
            5034: ("Elven spring water", "M 24 6 H 40 V 16 Q 52 24 50 40 Q 48 58 32 58 Q 16 58 "
                   "14 40 Q 12 24 24 16 Z", "ice")}
    if iid in food:
        note, d, colour = food[iid]
        extra = (shape("M 18 22 Q 32 10 46 22 Q 44 32 32 32 Q 20 32 18 22 Z", "@fire_shade")
                 if iid == 5033 else "")
        return simple(note, [shape(d, f"@{colour}"), extra, line("M 18 30 Q 24 24 32 24")])
    return gem(item["name"], pair(tier))


def medal(note, colour):
    light, mid, dark = pair(colour)
    return simple(note, [
        shape("M 22 4 H 30 L 32 20 L 34 4 H 42 L 38 24 H 26 Z", f"@{mid}", 1.8),
        grad("g", "gold_light", "gold", "gold_dark"),
        shape("M 32 22 A 18 18 0 1 1 31.9 22 Z", "url(#g)"),
        shape("M 32 30 L 36 38 L 44 39 L 38 45 L 40 53 L 32 49 L 24 53 L 26 45 L 20 39 L 28 38 Z",
              f"@{mid}", 1.6)])


# ---- Equipment ----

def weapon(variant):
    blades = [
        "M 44 6 L 54 10 L 26 40 L 20 38 Z",                 # straight sword
        "M 46 6 Q 58 20 30 42 L 22 36 Q 40 24 46 6 Z",      # curved blade
        "M 30 22 L 50 6 L 56 20 L 38 30 Z",                 # axe head
        "M 40 4 L 48 12 L 44 16 L 26 40 L 22 36 L 40 18 Z",  # spear
    ]
    return [shape(blades[variant], "url(#m)"),
            shape("M 14 36 L 28 50 L 24 54 L 10 40 Z", "@brass", 2),
            shape("M 18 46 L 8 56 L 12 60 L 22 50 Z", "@wood", 2),
            line("M 46 10 L 26 34", "white", 1.8, 0.8)]


def equip_icon(icon, slot, quality):
    light, mid, dark = pair(QUALITY[quality - 1])
    body = [grad("m", "steel_light", "steel", "steel_dark"),
            f'  <defs><linearGradient id="q" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            f'stop-color="@{light}"/><stop offset="1" stop-color="@{dark}"/></linearGradient>'
            f'</defs>\n']
    v = icon % 4
    if slot == 1:
        body += weapon(v)
        note = "Weapon"
    elif slot == 2:
        body += [shape("M 12 40 Q 10 10 32 8 Q 54 10 52 40 L 46 40 L 44 50 H 20 L 18 40 Z",
                       "url(#m)"),
                 shape("M 26 26 H 38 V 44 H 26 Z", "@ink", 1),
                 shape("M 30 4 Q 40 0 44 10 Q 36 8 32 12 Z", "url(#q)", 1.6),
                 line("M 18 20 Q 22 14 30 12")]
        note = "Helmet"
    elif slot == 3:
        body += [shape("M 18 8 L 26 12 Q 32 16 38 12 L 46 8 L 58 18 L 52 30 L 48 26 V 56 H 16 "
                       "V 26 L 12 30 L 6 18 Z", "url(#m)" if v % 2 else "url(#q)"),
                 line("M 32 16 V 54", "ink", 1.6, 0.8),
                 shape("M 24 32 H 40 V 40 H 24 Z", "url(#q)" if v % 2 else "url(#m)", 1.6),
                 line("M 20 28 Q 22 20 28 18")]
        note = "Armour"
    elif slot == 4:
        body += [shape("M 18 6 H 36 V 36 L 56 44 Q 58 56 50 56 H 14 Q 12 48 18 40 Z", "url(#m)"
                       if v % 2 else "@leather"),
                 shape("M 14 50 H 56 V 56 H 14 Z", "url(#q)", 1.6),
                 line("M 22 12 V 34")]
        note = "Boots"
    elif slot == 5:
        body += [shape("M 14 8 Q 32 44 50 8", "none", 2.6),
                 line("M 14 8 Q 32 44 50 8", "gold", 1.6, 1),
                 shape("M 32 30 L 44 44 L 32 60 L 20 44 Z", "url(#q)"),
                 line("M 28 40 L 31 36")]
        note = "Necklace"
    else:
        body += [shape("M 32 18 A 20 20 0 1 1 31.9 18 Z M 32 26 A 12 12 0 1 0 32.1 26 Z",
                       "@gold", 2.2, ' fill-rule="evenodd"'),
                 shape("M 24 6 H 40 L 44 14 L 32 26 L 20 14 Z", "url(#q)"),
                 line("M 26 10 L 30 14")]
        note = "Ring"
    quality_name = QUALITY[quality - 1].split("_")[1]
    return svg("".join(body), f"{note}, {quality_name} quality (icon {icon})")


# ---- Currencies ----

def currency_icons():
    """The framed pictures of the five currencies, by currency id, drawn at an item's size:
    a reward names them "images/items/-<id>.png" beside the small icons of the interface."""
    coin = "M 32 {y} m -14 0 a 14 6 0 1 0 28 0 a 14 6 0 1 0 -28 0 Z"
    gold = grad("g", "gold_light", "gold", "gold_shade")
    for y in (48, 40, 32):
        gold += shape(coin.format(y=y), "url(#g)", 2)
    gold += shape("M 40 20 m -10 0 a 10 10 0 1 0 20 0 a 10 10 0 1 0 -20 0 Z", "url(#g)", 2)
    gold += shape("M 40 20 m -5 0 a 5 5 0 1 0 10 0 a 5 5 0 1 0 -10 0 Z", "none", 1.6)
    diamond = (grad("g", "diamond_light", "diamond", "diamond_shade") +
               shape("M 20 12 H 44 L 56 26 L 32 56 L 8 26 Z", "url(#g)") +
               line("M 8 26 H 56 M 20 12 L 26 26 L 32 56 L 38 26 L 44 12", "diamond_dark", 1.4,
                    1) + line("M 16 22 L 22 15"))
    exp = (grad("g", "green_light", "green", "green_dark") +
           shape("M 10 14 Q 22 8 32 14 Q 42 8 54 14 V 52 Q 42 46 32 52 Q 22 46 10 52 Z",
                 "url(#g)") + line("M 32 14 V 52", "green_dark", 2, 1) +
           shape("M 21 22 L 23 28 L 29 28 L 24 32 L 26 38 L 21 34 L 16 38 L 18 32 L 13 28 "
                 "L 19 28 Z", "@gold_light", 1.4) + line("M 38 24 H 48 M 38 31 H 48 M 38 38 H 46"))
    honor = (grad("g", "honor_light", "honor", "honor_shade") +
             shape("M 32 6 L 52 14 V 30 Q 52 48 32 58 Q 12 48 12 30 V 14 Z", "url(#g)") +
             shape("M 32 18 L 36 27 L 46 28 L 38 34 L 41 44 L 32 38 L 23 44 L 26 34 L 18 28 "
                   "L 28 27 Z", "@white", 1.6) + line("M 18 18 L 26 14"))
    prestige = (grad("g", "prestige_light", "prestige", "prestige_shade") +
                shape("M 10 22 L 20 32 L 32 12 L 44 32 L 54 22 L 50 50 H 14 Z", "url(#g)") +
                shape("M 14 50 H 50 V 56 H 14 Z", "@gold_shade", 2) +
                '  <circle cx="32" cy="38" r="4" fill="@white" stroke="@ink" stroke-width="1.4"/>\n'
                + line("M 16 30 L 18 42"))
    notes = {1: (gold, "Gold: a stack of coins"), 2: (diamond, "Diamonds: a cut gem"),
             3: (exp, "Experience: an open book of lessons"), 4: (honor, "Honor: a starred shield"),
             5: (prestige, "Prestige: a crown")}
    for currency, (body, note) in notes.items():
        (ROOT / "art" / "items" / f"-{currency}.svg").write_text(svg(body, note))


def main():
    items = json.loads((TABLES / "basic_items.json").read_text())
    out = ROOT / "art" / "items"
    for item in items.values():
        (out / f"{item['icon']}.svg").write_text(item_icon(item))
    currency_icons()
    # The small reward icon of the same stone, drawn beside amounts in popups.
    (ROOT / "art" / "popup" / "icon_stone.svg").write_text(
        svg("".join(REFINE_STONE), "Enhancement stone, small", size=48))
    equipment = json.loads((TABLES / "basic_equip.json").read_text())
    first = {}
    for row in equipment.values():
        first.setdefault(row["icon"], row)
    out = ROOT / "art" / "equip"
    for icon, row in first.items():
        (out / f"{icon}.svg").write_text(equip_icon(icon, row["type"], max(row["class"], 1)))


if __name__ == "__main__":
    main()
