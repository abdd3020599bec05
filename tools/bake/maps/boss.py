#!/usr/bin/env python3
"""Writes the boss lair, res/maps/Boss1.tmx, from the plan drawn below.

The lair is a field of ash south of a lava river. The car comes in by the door in the
south-west, follows the road north over the only bridge and up to the cobbled dais in the
north-east, fenced and walled, where the boss waits at its front, the whole of its figure in
sight under the screen's top bar. Tall ash grass hides the car here and there; ruins,
boulders and dead trees stand about, and a boulder on an islet in the lava that no road
reaches. The map is a Tiled file with the layers the reduced walker reads (background, npc,
and wall1 to wall5, the last a hidden layer of cover marks) and the object group "object"
with the door and the boss; a map editor opens it.

    python3 tools/bake/maps/boss.py          # rewrite res/maps/Boss1.tmx
    python3 tools/bake/maps/boss.py --check  # fail when the map is out of date
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
MAP = os.path.join(ROOT, 'res', 'maps', 'Boss1.tmx')

# The lava sheet's tile ids, as gids from 1 (the same order as every terrain sheet).
GRASS, FLOWERS, ROAD, LIGHT, WATER, TREE, ROCK, FENCE = 1, 2, 3, 4, 5, 6, 7, 8
TALL, WHEAT, HOUSE, BRIDGE, PLAZA, BUSH, BLOCKED, COVER = 9, 10, 11, 12, 13, 14, 15, 16

# One character a cell, rows from the top:
#   . ash   , pale ash   = road   b bridge   o cobbles of the dais (npc layer)
#   # rock  T dead tree  r boulders  ~ lava  (wall1, no way through)
#   " tall ash grass that hides the car (wall2, with its cover mark on wall5)
#   H ruin (wall3)   F fence (wall4)   D the door   X the boss
PLAN = [
    '#T#TT#T##T#TT#T#T#TT#T#T##T#TT#TT#',
    'T...""...,..T..#ooooooooooo#,..T.T',
    '#.HH.""..r...T.#ooooooooooo#.r...#',
    'T.H..".....,...#ooooooooooo#"..""T',
    '#.....==========oooooXooooo#"..""#',
    'T.,...=..""...FFFFFFFFFFFFF.,.,..T',
    '#..r..=...,....r.."""...r...T..T.#',
    'T~~~~~b~~~~~~~~~~~~~~~~~~~~~~~~~~T',
    '#~~~~~b~~~~~~~~.r~~~~~~~~~~~~~~~~#',
    'T.~~~~b~~~~~~~~~~~~~~~~~~~~~.~~~~T',
    '#..~..=..,.....~~~...r....,...r..#',
    'T.""..=......T...~...""""...T....T',
    '#.""..=====...TT..........r.."",.#',
    'T....,....=..T,.....HH...""..""..T',
    '#.r.......=...........H...""...r.#',
    'T..TT.....=....~~.......r.....T..T',
    '#...T..,..=...~~~~..,...TT.......#',
    'T.""D======...~~..""....T..,..,.TT',
    '#.""...r.......""....r.."".....""#',
    '#T#TT#T##T#TT#T#T#TT#T#T##T#TT#TT#',
]

GROUND = {'=': ROAD, 'D': ROAD, 'b': BRIDGE, 'o': ROAD, 'X': ROAD, ',': LIGHT}
LAYERS = [
    # name, the plan's characters drawn on it and their tiles, shown
    ('npc', {'o': PLAZA, 'X': PLAZA}, True),
    ('wall1', {'#': ROCK, 'T': TREE, 'r': BUSH, '~': WATER}, True),
    ('wall2', {'"': TALL}, True),
    ('wall3', {'H': HOUSE}, True),
    ('wall4', {'F': FENCE}, True),
    ('wall5', {'"': COVER}, False),
]
# The tiles whose properties the walker reads.
PROPERTIES = {WATER: 'isMove', TREE: 'isMove', ROCK: 'isMove', FENCE: 'isMove', HOUSE: 'isMove',
              BUSH: 'isMove', BLOCKED: 'isMove', COVER: 'cover'}
# The door and the boss: what each is, and the look it stands in.
OBJECTS = {
    'D': [('mapid', 'int', 1), ('Door', 'int', 1), ('skeleton', 'string', 'markers/chuansong'),
          ('action', 'string', 'animation')],
    'X': [('mapid', 'int', 2), ('Boss', 'int', 1), ('skeleton', 'string', 'golem'),
          ('action', 'string', 'stand'), ('scale', 'float', 1.0)],
}


def csv(rows):
    return '\n'.join(','.join(str(v) for v in row) + (',' if i < len(rows) - 1 else '')
                     for i, row in enumerate(rows))


def layer(lid, name, rows, visible):
    w, h = len(rows[0]), len(rows)
    shown = '' if visible else ' visible="0"'
    return (' <layer id="%d" name="%s" width="%d" height="%d"%s>\n  <data encoding="csv">\n'
            '%s\n</data>\n </layer>\n') % (lid, name, w, h, shown, csv(rows))


def build():
    w, h = len(PLAN[0]), len(PLAN)
    assert all(len(row) == w for row in PLAN), 'every row of the plan is as wide as the first'
    # Pale patches and embers scattered in a fixed pattern, so the ash does not look flat.
    def ash(x, y):
        if (x * 7 + y * 11) % 13 == 0:
            return LIGHT
        return FLOWERS if (x * 5 + y * 3) % 17 == 0 else GRASS
    ground = [[GROUND.get(c) or ash(x, y) for x, c in enumerate(row)] for y, row in enumerate(PLAN)]
    text = [layer(1, 'background', ground, True)]
    for n, (name, tiles, visible) in enumerate(LAYERS, start=2):
        rows = [[tiles.get(c, 0) for c in row] for row in PLAN]
        text.append(layer(n, name, rows, visible))
    objects = []
    oid = 1
    for y, row in enumerate(PLAN):
        for x, c in enumerate(row):
            if c not in OBJECTS:
                continue
            props = '\n'.join('    <property name="%s" type="%s" value="%s"/>' % p
                              for p in OBJECTS[c])
            # An object's rectangle lies one cell below the cell it stands on, as on every map.
            objects.append('  <object id="%d" x="%d" y="%d" width="48" height="48">\n'
                           '   <properties>\n%s\n   </properties>\n  </object>'
                           % (oid, x * 48, (y + 1) * 48, props))
            oid += 1
    tiles = '\n'.join('  <tile id="%d">\n   <properties>\n    <property name="%s" value="1"/>\n'
                      '   </properties>\n  </tile>' % (gid - 1, name)
                      for gid, name in sorted(PROPERTIES.items()))
    group_id = len(LAYERS) + 2
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.10" orientation="orthogonal" renderorder="right-down" '
            'width="%d" height="%d" tilewidth="48" tileheight="48" infinite="0" '
            'nextlayerid="%d" nextobjectid="%d">\n'
            ' <tileset firstgid="1" name="lava" tilewidth="48" tileheight="48" tilecount="16" '
            'columns="8">\n'
            '  <image source="../images/map/lava_tiles.png" width="384" height="96"/>\n'
            '%s\n'
            ' </tileset>\n'
            '%s'
            ' <objectgroup id="%d" name="object">\n%s\n </objectgroup>\n'
            '</map>\n') % (w, h, group_id + 1, oid, tiles, ''.join(text), group_id,
                           '\n'.join(objects))


def main():
    text = build()
    old = open(MAP, encoding='utf-8').read() if os.path.exists(MAP) else None
    if old == text:
        return 0
    if '--check' in sys.argv[1:]:
        print('out of date: res/maps/Boss1.tmx (run tools/bake/maps/boss.py)')
        return 1
    with open(MAP, 'w', encoding='utf-8') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
