#!/usr/bin/env python3
"""Lays out the region maps 2 to 24 from their point tables, one seeded layout per region.

Region 1 is drawn by hand around the tutorial; the others come from here. Each region gets a
terrain (forest, desert, snow, swamp, lava, meadow), a border of its scenery, a winding main
road from the start on the west to the exit on the east, the region's points along it on short
spurs, and woods, rocks, ponds and tall grass off the roads. The maps are Tiled files with the
layers the game reads (background, wall1, cover and the hidden wall2 of cover marks) and the
object group "object" that places the points; a map editor opens them.

    python3 tools/bake/maps/regions.py          # rewrite res/maps/2.tmx … 24.tmx and the tiles
    python3 tools/bake/maps/regions.py --check  # fail when a map is out of date
"""
import json
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TABLES = os.path.join(ROOT, 'languages', 'zh_CN', 'tables')
MAPS = os.path.join(ROOT, 'res', 'maps')
ART = os.path.join(ROOT, 'art', 'map')

# Tile ids of every terrain sheet (the meadow sheet's order), as gids from 1.
GRASS, FLOWERS, ROAD, LIGHT, WATER, TREE, ROCK, FENCE = 1, 2, 3, 4, 5, 6, 7, 8
TALL, WHEAT, HOUSE, BRIDGE, PLAZA, BUSH, BLOCKED, COVER = 9, 10, 11, 12, 13, 14, 15, 16

# Colour swaps that turn the meadow sheet into each terrain's.
TERRAINS = {
    'forest': {'green': 'forest', 'green_dark': 'forest_shade', 'green_light': 'moss',
               'ochre': 'bark', 'ochre_shade': 'bark_shade', 'forest': 'moss_shade'},
    'desert': {'green': 'bg_sand', 'green_dark': 'bg_sand_shade', 'green_light': 'ochre',
               'ochre': 'bg_dirt_light', 'ochre_shade': 'bg_dirt', 'blue': 'teal',
               'blue_light': 'teal_shade', 'forest': 'moss'},
    'snow': {'green': 'snow', 'green_dark': 'snow_shade', 'green_light': 'ice',
             'ochre': 'grey_light', 'ochre_shade': 'grey', 'blue': 'ice_shade',
             'forest': 'forest_shade'},
    'swamp': {'green': 'bg_swamp_water', 'green_dark': 'bg_swamp_water_shade',
              'green_light': 'toxic_shade', 'ochre': 'bark_shade', 'ochre_shade': 'bg_floor_shade',
              'blue': 'teal_shade', 'blue_light': 'teal', 'forest': 'plum_shade',
              'wood_light': 'bark', 'red': 'plum', 'red_light': 'shadow_violet'},
    'lava': {'green': 'ash', 'green_dark': 'ash_shade', 'green_light': 'grey_light',
             'ochre': 'ochre_shade', 'ochre_shade': 'bark_shade', 'blue': 'fire',
             'blue_light': 'fire_light', 'forest': 'bg_ash_rock'},
}
# The terrain of each region, in order from region 2; region 1 is the meadow.
ORDER = (['forest'] * 4 + ['desert'] * 4 + ['snow'] * 4 + ['swamp'] * 4 + ['lava'] * 4 +
         ['meadow', 'forest', 'snow'])


def terrain_of(catalog):
    return ORDER[catalog - 2]


def tiles_svg(terrain):
    """The terrain's tile sheet, recoloured from the meadow sheet."""
    with open(os.path.join(ART, 'meadow_tiles.svg'), encoding='utf-8') as f:
        text = f.read()
    swaps = TERRAINS[terrain]
    text = re.sub(r'@([a-z_]+)', lambda m: '@' + swaps.get(m.group(1), m.group(1)), text)
    return text.replace('The meadow tiles of the first region', 'The %s tiles' % terrain, 1)


class Layout:
    def __init__(self, catalog, points, rng):
        self.catalog = catalog
        self.rng = rng
        # Larger regions for longer point lists, so that no two points crowd each other.
        self.w = rng.choice([40, 44, 48]) + max(0, len(points) - 30)
        self.h = rng.choice([32, 36, 40]) + max(0, len(points) - 30) // 2
        self.ground = [[GRASS] * self.w for _ in range(self.h)]
        self.wall = [[0] * self.w for _ in range(self.h)]
        self.cover = [[0] * self.w for _ in range(self.h)]
        self.road = [[False] * self.w for _ in range(self.h)]
        self.kept = [[False] * self.w for _ in range(self.h)]  # roads, points and their margins
        self.points = points
        self.placed = {}  # map id -> (col, row)
        self.teleport = None

    def inside(self, x, y, margin=0):
        return margin <= x < self.w - margin and margin <= y < self.h - margin

    def carve(self, x, y):
        self.road[y][x] = True
        self.ground[y][x] = ROAD
        self.wall[y][x] = 0
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if self.inside(x + dx, y + dy):
                    self.kept[y + dy][x + dx] = True

    def line(self, a, b):
        """A winding road from a to b: it heads for b in short runs, across or along as much
        as is left of each way, so that it bends like a track instead of turning square."""
        x, y = a
        self.carve(x, y)
        run, across = 0, True
        while (x, y) != tuple(b):
            dx, dy = (b[0] > x) - (b[0] < x), (b[1] > y) - (b[1] < y)
            left_x, left_y = abs(b[0] - x), abs(b[1] - y)
            if run <= 0 or (across and dx == 0) or (not across and dy == 0):
                across = self.rng.random() < left_x / (left_x + left_y)
                run = self.rng.randint(2, 4)
            if across:
                x += dx
            else:
                y += dy
            run -= 1
            self.carve(x, y)

    def main_road(self):
        """From the west edge to the east, wandering up and down between waypoints."""
        y = self.rng.randint(self.h // 3, 2 * self.h // 3)
        route = [(3, y)]
        x = 3
        while x < self.w - 5:
            x = min(self.w - 4, x + self.rng.randint(6, 9))
            y = max(4, min(self.h - 5, y + self.rng.randint(-7, 7)))
            route.append((x, y))
        for a, b in zip(route, route[1:]):
            self.line(a, b)
        self.route = route
        return route

    def spur_slots(self):
        """Cells three to six cells off the main road, spread over its length."""
        roads = [(x, y) for y in range(self.h) for x in range(self.w) if self.road[y][x]]
        self.rng.shuffle(roads)
        return roads

    def place_points(self):
        route = self.route
        start = next(p for p in self.points if p['type'] == 2)
        exit_ = next((p for p in self.points if p['type'] == 1), None)
        self.placed[start['id']] = route[0]
        if exit_:
            self.placed[exit_['id']] = route[-1]
        taken = set(self.placed.values())
        others = [p for p in self.points if p['id'] not in self.placed]
        # The guide order runs west to east: points with a lower index sit further west.
        others.sort(key=lambda p: (p['index'] or 99, p['id']))
        roads = [(x, y) for y in range(self.h) for x in range(self.w) if self.road[y][x]]
        roads.sort()
        for i, point in enumerate(others):
            share = (i + 1) / (len(others) + 1)
            anchor_x = int(4 + share * (self.w - 9))
            candidates = sorted(roads, key=lambda c: (abs(c[0] - anchor_x), self.rng.random()))
            for base in candidates[:160]:
                spot = self.spur_from(base, taken)
                if spot:
                    self.placed[point['id']] = spot
                    taken.add(spot)
                    break
            else:
                raise SystemExit('region %d: no room for point %d' % (self.catalog, point['id']))

    def spur_from(self, base, taken):
        bx, by = base
        dirs = [(0, 1), (0, -1), (1, 0), (-1, 0)]
        self.rng.shuffle(dirs)
        for dx, dy in dirs:
            length = self.rng.randint(2, 4)
            tx, ty = bx + dx * length, by + dy * length
            if not self.inside(tx, ty, 3):
                continue
            if any(abs(tx - x) + abs(ty - y) < 3 for x, y in taken):
                continue
            if self.road[ty][tx]:
                continue
            for k in range(1, length + 1):
                self.carve(bx + dx * k, by + dy * k)
            return (tx, ty)
        return None

    def teleport_pair(self):
        """One region in three gets a stone circle that carries the car back west."""
        if self.rng.random() > 0.34:
            return
        roads = [(x, y) for y in range(self.h) for x in range(self.w)
                 if self.road[y][x] and (x, y) not in self.placed.values()]
        east = [c for c in roads if c[0] > self.w * 2 // 3]
        west = [c for c in roads if c[0] < self.w // 3]
        if not east or not west:
            return
        self.teleport = (self.rng.choice(east), self.rng.choice(west))

    def scenery(self, terrain):
        rng = self.rng
        # The border: two cells of trees (rocks in the desert and the lava fields).
        edge = ROCK if terrain in ('desert', 'lava') else TREE
        for y in range(self.h):
            for x in range(self.w):
                if not self.inside(x, y, 2) and not self.road[y][x]:
                    self.wall[y][x] = edge if rng.random() < 0.85 else ROCK
        # Clusters off the roads: woods, boulders, ponds, hedges; tall grass to hide in.
        dense = terrain in ('forest', 'swamp')
        clusters = self.w * self.h // (30 if dense else 45)
        weights = {
            'forest': [9, 1, 1, 3, 3, 0], 'desert': [1, 6, 1, 1, 2, 0],
            'snow': [6, 3, 2, 1, 2, 0], 'swamp': [2, 1, 9, 1, 6, 0],
            'lava': [1, 7, 4, 0, 1, 0], 'meadow': [4, 2, 2, 3, 3, 2],
        }[terrain]
        for _ in range(clusters):
            cx, cy = rng.randrange(2, self.w - 2), rng.randrange(2, self.h - 2)
            kind = rng.choices([TREE, ROCK, WATER, BUSH, TALL, HOUSE], weights=weights)[0]
            size = rng.randint(2, 5) if kind != HOUSE else 1
            for _ in range(size * size):
                x = cx + rng.randint(-size, size)
                y = cy + rng.randint(-size // 2 - 1, size // 2 + 1)
                if not self.inside(x, y, 2) or self.kept[y][x]:
                    continue
                if kind == TALL:
                    self.cover[y][x] = TALL
                else:
                    self.wall[y][x] = kind
        # The ground: flowers and lighter patches; a bridge where the road crosses water.
        for y in range(self.h):
            for x in range(self.w):
                if self.road[y][x]:
                    continue
                r = rng.random()
                if r < 0.07:
                    self.ground[y][x] = FLOWERS
                elif r < 0.2:
                    self.ground[y][x] = LIGHT

    def tmx(self, terrain):
        w, h = self.w, self.h

        def csv(rows):
            return '\n'.join(','.join(str(v) for v in row) + (',' if i < len(rows) - 1 else '')
                             for i, row in enumerate(rows))

        hidden = [[COVER if self.cover[y][x] else 0 for x in range(w)] for y in range(h)]
        objects = []
        oid = 1
        for point in sorted(self.points, key=lambda p: p['id']):
            x, y = self.placed[point['id']]
            objects.append('  <object id="%d" x="%d" y="%d" width="48" height="48">\n'
                           '   <properties>\n'
                           '    <property name="mapid" type="int" value="%d"/>\n'
                           '   </properties>\n'
                           '  </object>' % (oid, x * 48, (y + 1) * 48, point['id']))
            oid += 1
        if self.teleport:
            (fx, fy), (tx, ty) = self.teleport
            objects.append('  <object id="%d" x="%d" y="%d" width="48" height="48">\n'
                           '   <properties>\n'
                           '    <property name="mapid" type="int" value="-1"/>\n'
                           '    <property name="m_x" type="int" value="%d"/>\n'
                           '    <property name="m_y" type="int" value="%d"/>\n'
                           '   </properties>\n'
                           '  </object>' % (oid, fx * 48, (fy + 1) * 48, tx, ty))
            oid += 1
        props = {WATER: 'isMove', TREE: 'isMove', ROCK: 'isMove', FENCE: 'isMove',
                 HOUSE: 'isMove', PLAZA: 'robo_type', BUSH: 'isMove', BLOCKED: 'isMove',
                 COVER: 'cover'}
        tiles = '\n'.join('  <tile id="%d">\n   <properties>\n    <property name="%s" value="1"/>\n'
                          '   </properties>\n  </tile>' % (gid - 1, name)
                          for gid, name in sorted(props.items()))
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<map version="1.10" orientation="orthogonal" renderorder="right-down" '
                'width="%d" height="%d" tilewidth="48" tileheight="48" infinite="0" '
                'nextlayerid="6" nextobjectid="%d">\n'
                ' <tileset firstgid="1" name="%s" tilewidth="48" tileheight="48" tilecount="16" '
                'columns="8">\n'
                '  <image source="../images/map/%s_tiles.png" width="384" height="96"/>\n'
                '%s\n'
                ' </tileset>\n'
                ' <layer id="1" name="background" width="%d" height="%d">\n  <data encoding="csv">\n'
                '%s\n</data>\n </layer>\n'
                ' <layer id="2" name="wall1" width="%d" height="%d">\n  <data encoding="csv">\n'
                '%s\n</data>\n </layer>\n'
                ' <layer id="3" name="cover" width="%d" height="%d">\n  <data encoding="csv">\n'
                '%s\n</data>\n </layer>\n'
                ' <layer id="4" name="wall2" width="%d" height="%d" visible="0">\n'
                '  <data encoding="csv">\n%s\n</data>\n </layer>\n'
                ' <objectgroup id="5" name="object">\n%s\n </objectgroup>\n'
                '</map>\n') % (w, h, oid, terrain, terrain, tiles, w, h, csv(self.ground), w, h,
                               csv(self.wall), w, h, csv(self.cover), w, h, csv(hidden),
                               '\n'.join(objects))


def region_points(catalog):
    with open(os.path.join(TABLES, 'basic_maps.json'), encoding='utf-8') as f:
        regions = json.load(f)
    return [p for p in regions[catalog - 1]]


def build(catalog):
    terrain = terrain_of(catalog)
    rng = random.Random(7000 + catalog)
    layout = Layout(catalog, region_points(catalog), rng)
    layout.main_road()
    layout.place_points()
    layout.teleport_pair()
    layout.scenery(terrain)
    return layout.tmx(terrain)


def outputs():
    files = {}
    for catalog in range(2, 25):
        files[os.path.join(MAPS, '%d.tmx' % catalog)] = build(catalog)
    for terrain in TERRAINS:
        files[os.path.join(ART, '%s_tiles.svg' % terrain)] = tiles_svg(terrain)
    return files


def main():
    check = '--check' in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
    if stale:
        print('out of date: ' + ', '.join(stale) + ' (run tools/bake/maps/regions.py)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
