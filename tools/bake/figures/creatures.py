#!/usr/bin/env python3
"""Writes the recipes of the region maps' creatures, art/map/<creature>/figure.json.

The creatures that wander the regions are the units their fights field, each dressed as it
fights (art/units/, or art/heroes/ for the units that fight as a hero's figure); the world
boss's golem, which no unit figure can become, wears parts of its own from
art/parts/creature/ on the caster rig. The bake tool turns each recipe into the creature's
rig and sheet.

    python3 tools/bake/figures/creatures.py [PROJECT_ROOT]
"""
import copy
import json
import os
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '../../..')
units = os.path.join(root, 'art/units')
heroes = os.path.join(root, 'art/heroes')
def base(name):
    folder = units if os.path.exists(os.path.join(units, name)) else heroes
    r = json.load(open(os.path.join(folder, name, 'figure.json')))
    return {k: copy.deepcopy(r[k]) for k in ('rig', 'parts', 'colours', 'bones', 'moves') if k in r}
PALETTE = json.load(open(os.path.join(root, 'res/palette.json')))['colours']
def shade(c):
    for cand in (c + '_shade', c + '_dark', c.replace('_light', '') + '_shade', c.replace('_light', ''),
                 c.replace('_dark', '') + '_shade'):
        if cand in PALETTE and cand != c: return cand
    return c
def col(**kw):
    out = {}
    for role, c in kw.items():
        assert c in PALETTE, c
        out[role] = '@' + c
        out[role + '_shade'] = '@' + shade(c)
    return out
def make(name, about, src, parts=None, drop=(), colours=None, scale=None, bones=None, moves=None):
    r = base(src)
    r = {'about': about, **r}
    for k in drop: r['parts'].pop(k, None)
    if parts: r['parts'].update(parts)
    if colours: r['colours'].update(col(**colours))
    if bones: r.setdefault('bones', {}).update(bones)
    if scale: r.setdefault('bones', {})['root'] = {'scale': [scale, scale]}
    if moves is not None: r['moves'] = moves
    write(name, r)


def write(name, recipe):
    folder = os.path.join(root, 'art/map', name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'figure.json'), 'w') as out:
        json.dump(recipe, out, ensure_ascii=False, indent=2)
        out.write('\n')
make('wolf', 'A grey wolf that hunts the roads in a pack.', 'Wolf_Beast')
make('skeleton', 'A risen skeleton that walks the old battlefields.', 'Skeleton')
make('archmage', 'An archmage who wanders the roads with a crystal staff and a violet hat.', 'Mage2')
# The units the regions field, as they wander the map: each looks as it fights.
make('bandit', 'A road bandit with a hood and a short blade.', 'Bandit')
make('apprentice', 'A mage apprentice with a book of spells half learnt.', 'Mage1')
make('orc', 'An orc warrior with an axe, looking for a village to raid.', 'Orc_Fighter1')
make('skeleton_archer', 'A skeleton archer that guards old graves with its bow.', 'Skeleton_Archer')
make('witch_doctor', 'A witch doctor with a mask, a totem and a bag of bones.', 'Witch_Doctor')
make('gargoyle', 'A gargoyle that has climbed off its roof.', 'Gargoyle')
make('spider', 'A poison spider as big as a dog.', 'Spider')
make('ice_elemental', 'An ice elemental that freezes the ground it drifts over.', 'Ice_Elemental')
make('goblin', 'A goblin sapper with a pack of mines.', 'Goblin')
make('bear_guard', 'A bear guard in armour, paws on its weapon.', 'Bear')
make('shade', 'A shadow thug who walks in the dark between the trees.', 'Shade')
make('paladin', 'A paladin whose mind the black crystal has clouded.', 'Paladin')
make('captain', 'A legion captain who has lost his legion, but not his orders.', 'Captain')
# The seed is drawn larger than in a fight, so that it reads on the map beside the others.
make('seed', 'A bursting seed that waddles about and pops when touched.', 'Seed', scale=1.8)
make('ember', 'An ember spirit: a whirl of sparks around a white-hot heart.', 'Fire_Elemental', scale=0.85)
# The golem: parts of its own on the caster rig. The hip carries the body (the "skirt" slot,
# hanging from its top), the head bone a second piece; the scale keeps it readable at the
# region map's size.
CASTER_FX = {'flash': 'fx/flash'}


def small(name, about, parts, colours, bones, scale):
    r = base('Seed')
    r = {'about': about, **r}
    r['parts'] = {**parts, 'fx': CASTER_FX}
    r['colours'].update(col(**colours))
    r['bones'] = {**bones, 'root': {'scale': [scale, scale]}}
    write(name, r)


small('golem', 'A golem of fitted stone blocks with a glowing rune for a heart.',
      {'skirt': 'creature/golem_body', 'head': 'creature/golem_head',
       'arm_b': 'creature/golem_arm', 'arm_f': 'creature/golem_arm'},
      dict(skin='grey', accent='energy'),
      # the arms set back by the caster's staff-holding stand, so that they hang
      {'hip': {'y': 84}, 'head': {'x': 0, 'y': 4}, 'arm_b': {'x': -40, 'y': -6, 'rotation': -20},
       'arm_f': {'x': 40, 'y': -6, 'rotation': -55}}, 1.05)
