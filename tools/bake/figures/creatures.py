#!/usr/bin/env python3
"""Writes the recipes of the region maps' creatures, art/map/<creature>/figure.json.

Most creatures dress a unit of art/units/ in other colours, parts and proportions; the small
ones the unit figures cannot become (the mushroom, slime, toad, bat, horned hare, scorpion,
vulture and golem) wear
parts of their own from art/parts/creature/ on the caster rig. The bake tool turns each
recipe into the creature's rig and sheet.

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
W = ('wing_b', 'wing_b2', 'wing_f', 'wing_f2')
L = ('leg_b', 'foot_b', 'leg_f', 'foot_f', 'arm_f')
make('wolf', 'A grey wolf that hunts the roads in a pack.', 'Wolf_Beast')
make('shadowwolf', 'A wolf of the dusk with violet eyes; its fur drinks the light.', 'Wolf_Beast',
     colours=dict(skin='night', hair='shadow_violet', accent='magic'), scale=0.9)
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
make('pirate', 'A shore pirate: a red bandana, a striped coat and a cutlass.', 'Bandit',
     parts={'torso': 'biped/torsos/coat', 'beard': 'biped/beards/moustache', 'weapon': 'biped/weapons/sword'},
     colours=dict(cloth='crimson', hair='hair_black', accent='gold', skin='skin_tan'))
make('ghoul', 'A hunched ghoul with grey-green skin and long claws.', 'Orc_Fighter1',
     parts={'torso': 'biped/torsos/bare', 'hand_b': 'biped/hands/claw', 'hand_f': 'biped/hands/claw',
            'head': 'biped/heads/fierce', 'hair': 'biped/hair/spiky', 'leg_b': 'biped/legs/bare', 'leg_f': 'biped/legs/bare',
            'foot_b': 'biped/feet/root', 'foot_f': 'biped/feet/root'},
     drop=('shield', 'weapon', 'beard'), colours=dict(skin='moss', hair='grey_dark', cloth='ash'), moves=['biped_fists'])
make('guardian', 'A stone-grey guardian of the ruins: a dark helm, a tower shield and a spear.', 'Paladin',
     parts={'hat': 'biped/hats/dark_helm', 'weapon': 'biped/weapons/spear'}, drop=('beard', 'hair'),
     colours=dict(metal='steel_dark', cloth='teal', trim='brass'), moves=['biped_spear'])
make('scarecrow', 'A scarecrow that climbed off its pole: a straw hat, patched clothes and a sickle.', 'Bandit',
     parts={'head': 'biped/heads/treant', 'hat': 'biped/hats/feather_cap', 'torso': 'biped/torsos/motley',
            'leg_b': 'biped/legs/bark', 'leg_f': 'biped/legs/bark', 'weapon': 'biped/weapons/sickle',
            'hand_b': 'biped/hands/bare', 'hand_f': 'biped/hands/bare'},
     drop=('beard',), colours=dict(skin='ochre', cloth='wood_light', accent='crimson', leather='bark'))
make('angel', 'A fallen angel with white wings, a golden circlet and a spear of light.', 'Paladin',
     parts={'back': 'biped/backs/wings', 'hat': 'biped/hats/circlet', 'torso': 'biped/torsos/tunic',
            'hair': 'biped/hair/long_back', 'head': 'biped/heads/calm', 'weapon': 'biped/weapons/spear'},
     drop=('beard', 'shield', 'cape'), colours=dict(cloth='snow', trim='gold', hair='hair_blonde', metal='gold'),
     moves=['biped_spear'])
make('fishman', 'A fishman of the reefs with teal scales and a rusty trident.', 'Goblin',
     parts={'torso': 'biped/torsos/bare', 'weapon': 'biped/weapons/trident', 'leg_b': 'biped/legs/bare', 'leg_f': 'biped/legs/bare',
            'foot_b': 'biped/feet/curled', 'foot_f': 'biped/feet/curled', 'hand_b': 'biped/hands/claw', 'hand_f': 'biped/hands/claw'},
     drop=('hat',), colours=dict(skin='teal', cloth='blue_dark', accent='ice'), moves=['biped_spear'])
make('ember', 'An ember spirit: a whirl of sparks around a white-hot heart.', 'Fire_Elemental', scale=0.85)
make('spirit', 'A forest spirit, pale green and half made of mist.', 'Ice_Elemental',
     colours=dict(skin='green_light', accent='forest'), scale=0.85)
make('voidwalker', 'A walker from the void: violet flame around an empty hood.', 'Fire_Elemental',
     colours=dict(skin='shadow_violet', accent='magic'))
# The small creatures, the desert's scorpion and vulture, and the golem: parts of their own on the caster rig. The hip carries the body (the
# "skirt" slot, hanging from its top), the head bone a second piece; the scales keep them
# readable at the region map's size.
CASTER_FX = {'flash': 'fx/flash'}


def small(name, about, parts, colours, bones, scale):
    r = base('Seed')
    r = {'about': about, **r}
    r['parts'] = {**parts, 'fx': CASTER_FX}
    r['colours'].update(col(**colours))
    r['bones'] = {**bones, 'root': {'scale': [scale, scale]}}
    write(name, r)


small('mushroom', 'A mushroom with a red cap and a grumpy face, walking on its stalk.',
      {'skirt': 'creature/mushroom_stalk', 'head': 'creature/mushroom_cap'},
      dict(skin='parchment_light', accent='crimson'),
      {'hip': {'y': 50}, 'head': {'x': 0, 'y': -4}}, 1.4)
small('slime', 'A green slime that wobbles along the road and swallows what it finds.',
      {'skirt': 'creature/slime'}, dict(skin='toxic', accent='green_dark'),
      {'hip': {'y': 56}}, 1.4)
small('toad', 'A swamp toad as big as a calf, with warts and a long tongue.',
      {'skirt': 'creature/toad'}, dict(skin='moss', accent='ochre'),
      {'hip': {'y': 66}}, 1.25)
small('bat', 'A giant cave bat with leathery wings.',
      {'skirt': 'creature/bat_body', 'back': 'creature/bat_wings'},
      dict(skin='plum', hair='shadow_violet', accent='crimson'),
      {'hip': {'y': 80}}, 1.2)
small('rabbit', 'A horned hare, quick and bad-tempered, that guards its warren.',
      {'skirt': 'creature/rabbit_body', 'head': 'creature/rabbit_head'},
      dict(skin='snow', hair='ochre', accent='rose'),
      {'hip': {'y': 54}, 'head': {'x': 16, 'y': -6}}, 1.1)
make('drake', 'A young green drake, all teeth and temper.', 'BossDragon',
     colours=dict(skin='green_light', cloth='forest', accent='gold'), scale=1.0)
make('dragonkin', 'A dragonkin of the red peaks, with bronze horns.', 'BossDragon',
     colours=dict(skin='red_light', cloth='crimson', accent='gold'), scale=1.1)
make('salamander', 'A salamander that swims in lava and leaves burnt steps behind.', 'BossDragon',
     drop=W, colours=dict(skin='fire_light', cloth='fire', accent='gold'), scale=0.9)
make('seasnake', 'A sea serpent that rises out of the shallows.', 'BossDragon',
     drop=W + L, colours=dict(skin='teal', cloth='blue_dark', accent='ice'), scale=1.0)
small('scorpion', 'A desert scorpion with a sting the size of a dagger.',
      {'skirt': 'creature/scorpion_body', 'back': 'creature/scorpion_tail'},
      dict(skin='ochre', hair='bark', accent='fire'), {'hip': {'y': 50}}, 1.2)
small('vulture', 'A bald desert vulture with wings like torn sails.',
      {'skirt': 'creature/vulture_body', 'head': 'creature/vulture_head'},
      dict(skin='bark', hair='parchment', accent='rose'),
      {'hip': {'y': 88}, 'head': {'x': 22, 'y': -6}}, 1.1)
small('golem', 'A golem of fitted stone blocks with a glowing rune for a heart.',
      {'skirt': 'creature/golem_body', 'head': 'creature/golem_head',
       'arm_b': 'creature/golem_arm', 'arm_f': 'creature/golem_arm'},
      dict(skin='grey', accent='energy'),
      # the arms set back by the caster's staff-holding stand, so that they hang
      {'hip': {'y': 84}, 'head': {'x': 0, 'y': 4}, 'arm_b': {'x': -40, 'y': -6, 'rotation': -20},
       'arm_f': {'x': 40, 'y': -6, 'rotation': -55}}, 1.05)
