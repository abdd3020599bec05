"""The world map: points of the 24 regions, their dungeon levels, NPCs and conversations, the
recruit chains, the region stories, the random events and the random battle encounters.

Region 1 is laid out as the tutorial expects it. Every later region opens with its start and
exit, then its dungeons, its story NPC and its special points; random event points fill the
region up so that the point the next region's condition names lands on its dungeon boss.

The fights are fixed by rule (npc_units), and the words and figures are checked against them
as they are laid out: a stage, trial or encounter whose words do not name the unit that leads
its fight, a wandering creature without the figure of its unit, a villager drawn as one of the
travelling party and a spoken line too long for the dialogue band are refused.
"""
import heroes
import npc_units
import world_text as text

# The point of region r whose opening lets region r + 1 be entered.
GATES = {3: 35, 4: 34, 5: 29, 6: 38, 7: 39, 8: 41, 9: 42, 10: 43, 11: 43, 12: 40,
         13: 13, 14: 13, 15: 13, 16: 13, 17: 13, 18: 13, 19: 13, 20: 13, 22: 13, 23: 13}
ARENAS = [5, 8, 11, 13, 16, 19, 22]          # regions with a challenge map, in list order
ARENA_AT_TEN = {8, 11, 13, 22}
FIRST_LEVEL = [1, 6, 11, 21, 31, 41, 51, 58, 65, 72, 79, 85, 91, 97, 102, 107, 112, 117, 122,
               126, 130, 134, 138, 142, 147]
RANDOM_POINTS = 15
BADGE_KINDS = 6
LEVEL_WORDS = {1: [''], 2: ['（上）', '（下）'], 3: ['·外围', '·深处', '·核心']}
# The parts of a dungeon as its description names them.
PART_WORDS = {2: ['上段', '下段'], 3: ['外围', '深处', '核心']}
EQUIP_LEVELS = [5, 10] + list(range(20, 141, 10))
# The battle backdrop of each place a stage is fought in: 1 village, 2 cave, 3 forest,
# 4 highland, 5 hall indoors, 6 lake shore, 7 desert, 8 swamp. A stage of a place that has none
# is refused, so that no barn is fought in a castle hall and no spring in a desert.
BACKDROPS = {
    '村口麦田': 1, '磨坊小道': 1, '老橡树下': 3, '废弃谷仓': 1, '晨风村后山': 4,
    '低语小径': 3, '蘑菇圈': 3, '缠根古树': 3, '月光泉': 6, '絮语林深处': 3,
    '废弃矿道': 2, '矿工营地': 4, '水晶溶洞': 2, '地下熔炉': 2, '灰岩矿主': 2, '多文的考验': 2,
    '银溪浅滩': 6, '火光沙洲': 6, '瀑布之后': 2, '银溪守护者': 6,
    '泥泞小道': 8, '毒雾洼地': 8, '沉没神庙': 8, '冷光林': 3, '女巫的药炉': 5,
    '烈日沙丘': 7, '绿洲集市': 7, '沙下遗迹': 7, '沙暴祭坛': 7, '巴尔的考验': 7,
    '金色麦浪': 1, '齿轮工坊': 5, '篱笆坡': 1, '大风车': 1, '风车巨人的残骸': 1,
    '破败城门': 4, '冰封大厅': 5, '地牢深处': 2, '骑士王的王座': 5,
    '热闹码头': 6, '走私仓库': 5, '灯塔之下': 6, '独眼杰克的船': 6, '柯瑞的考验': 6,
    '珊瑚礁': 6, '沉船湾': 6, '人鱼宫殿': 5, '巨妖掀起的沉船': 6,
    '雪松林': 3, '猎人小屋': 3, '碎石峭壁': 4, '高地圣殿': 5,
    '无尽冰原': 4, '冰封湖': 6, '狼嚎谷': 4, '冰龙的巢穴': 2, '盖娅的考验': 4,
    '熔岩小径': 7, '矮人锻造厂': 2, '火山口': 7, '黑火骨阵': 7,
    '黑曜隘口': 4, '毒蛛岩台': 4, '影子营地': 4, '暗影刺客首领': 4,
    '星光长阶': 4, '祈祷大厅': 5, '星象台': 5, '大祭司的黑祭坛': 5,
    '悬空栈道': 4, '栈道关卡': 4, '飞龙崖': 4, '栈道尽头': 4, '温蒂的考验': 4,
    '浮空花园': 3, '停转的回廊': 5, '天空王座': 5, '城主的密室': 5,
    '黄昏林道': 3, '枯萎之心': 3, '影子湖': 6, '石化的树王': 3, '德斯的考验': 3,
    '墓园大门': 8, '地下墓穴': 2, '午夜钟楼': 5, '亡灵君主的王座': 5,
    '龙骨山道': 4, '龙人村落': 1, '龙巢': 2, '龙王的洞窟': 2, '希尔的考验': 4,
    '裂隙边缘': 4, '虚空回廊': 5, '混沌之底': 2, '裂隙之心': 2,
    '英灵大道': 4, '诸神竞技场': 5, '审判之门': 5, '战神的点将台': 4,
    '永夜城墙': 4, '噩梦长廊': 5, '暗影王座厅': 5, '女王的王座': 5,
    '余烬之路': 7, '寒灰大厅': 5, '炉心圣坛': 5, '熄灭的炉火之心': 5,
}


def backdrop(place):
    if place not in BACKDROPS:
        raise KeyError('%s has no battle backdrop' % place)
    return BACKDROPS[place]


# The skins of the heroes who travel together and speak the stories: no villager or story NPC
# is drawn as one of them.
PARTY_SKINS = ('Simple', 'Widow', 'Banter', 'Arcane', 'Prince', 'Witch')


def villager_figure(name, figure):
    if heroes.SKINS.get(figure) in PARTY_SKINS:
        raise ValueError('%s is drawn as %s, who travels with the player'
                         % (name, heroes.name(figure)))
    return str(figure)


# A spoken line fills at most the one line of the dialogue band at the narrowest window.
LINE_CHARACTERS = 24


def spoken(line):
    if len(line) > LINE_CHARACTERS:
        raise ValueError('a line longer than the dialogue band: %s' % line)
    return line


def step(skin, line, right=False):
    hero = dict(dir=2 if right else 1, name=heroes.skin_name(skin), skin=skin)
    return dict(dialogue=dict(text=spoken(line), touch=True, hero=hero))


def npc_step(npc, figure, line):
    skin = heroes.SKINS.get(figure)
    if skin is None:
        raise KeyError('NPC %s needs a hero with a known skin, not %d' % (npc, figure))
    return dict(dialogue=dict(text=spoken(line), touch=True, hero=dict(dir=2, name=npc, skin=skin)))


def equip_level(level):
    return max(L for L in EQUIP_LEVELS if L <= max(level, 5))


def regular_piece(level, quality, slot):
    import equipment
    return equipment.regular_id(equip_level(level), quality, slot)


class Region:
    """Collects the points of one region in order, then pins and numbers them."""

    def __init__(self, catalog, world):
        self.catalog = catalog
        self.world = world
        self.points = []   # (point, pinned id or None)

    def add(self, point, pinned=None):
        point = dict(dict(name='', desc='', effect='', condition='', index=0), **point)
        self.points.append((point, pinned))
        return point

    def number(self, gate):
        pinned = {p: pt for pt, p in self.points if p}
        free = [pt for pt, p in self.points if not p]
        total = max([len(self.points)] + list(pinned))
        rows, fillers = [], 0
        for i in range(1, total + 1):
            if i in pinned:
                rows.append(pinned[i])
            elif free:
                rows.append(free.pop(0))
            else:
                rows.append(dict(name='神秘地点', desc='', effect='', condition='', index=0, type=4))
                fillers += 1
        rows += free
        for i, row in enumerate(rows, start=1):
            row['id'] = i
            row['catalog'] = self.catalog
        return [dict(id=r['id'], catalog=r['catalog'], type=r['type'], name=r['name'],
                     desc=r['desc'], effect=r['effect'], condition=r['condition'],
                     index=r['index'], **({'level': r['level']} if 'level' in r else {}))
                for r in rows]


class World:
    def __init__(self, tables):
        self.tables = tables
        self.regions = tables['basic_maps_catalog']
        self.dungeons = []      # groups of levels
        self.npcs = []
        self.sequences = []
        self.recruits = []
        self.battles = []

    # Dungeon groups --------------------------------------------------------------------
    @staticmethod
    def first_npc(group, sort=1):
        """The NPC id that leads the first wave of a dungeon group's level."""
        return 42 + 54 * (group - 1) + 18 * (sort - 1)

    # A level's waves, as steps from the NPC id that leads it: two units, then a third.
    WAVES = ((0, 6), (12,))

    def dungeon(self, name, levels, enemy_levels, loots, background, waves=None, end=None,
                action_point=6, npc_waves=WAVES):
        group = len(self.dungeons) + 1
        rows = []
        for sort in range(1, levels + 1):
            base = self.first_npc(group, sort)
            shown = ','.join(' '.join(str(base + step) for step in wave) for wave in npc_waves)
            row = dict(id=group, sort=sort, name=name + LEVEL_WORDS[levels][sort - 1],
                       level=enemy_levels[sort - 1], action_point=action_point,
                       background=background, desc='', show_loots=loots[sort - 1],
                       show_npc=shown)
            dialogue = {}
            if waves and sort == 1:
                dialogue['waves'] = [dict(wave=1, list=waves + [dict(eventName='BATTLE_VIEW_RESUME',
                                                                       close=True)])]
            if end and sort == levels:
                # Like a wave's lines, the closing ones end by letting the paused fight go
                # on: the winners walk to their places and the result window follows.
                dialogue['endBattle'] = end + [dict(eventName='BATTLE_VIEW_RESUME', close=True)]
            if dialogue:
                row['dialogue'] = dialogue
            rows.append(row)
        self.dungeons.append(rows)
        return group

    # NPCs --------------------------------------------------------------------------------
    def story_npc(self, catalog, npc, condition):
        figure = npc['figure']
        before = [step(s, l) if s != 'npc' else npc_step(npc['name'], figure, l)
                  for s, l in npc['before']]
        after = [step(s, l) if s != 'npc' else npc_step(npc['name'], figure, l)
                 for s, l in npc['after']]
        self.sequences += [before, after]
        first = len(self.sequences) - 1
        self.npcs.append(dict(id=len(self.npcs) + 1, name=npc['name'], desc='', action='animation',
                              condition=condition, dialogue1=str(first), dialogue2=str(first + 1),
                              dialogue3='', dialogue4='', dialogue5='', dialogue6='',
                              height='120', figure=villager_figure(npc['name'], figure)))
        return len(self.npcs)

    def bubble_npc(self, name, figure, lines):
        self.npcs.append(dict(id=len(self.npcs) + 1, name=name, desc='', action='animation',
                              condition='3 999', dialogue1=lines[0], dialogue2=lines[1],
                              dialogue3=lines[2], dialogue4=lines[0], dialogue5=lines[1],
                              dialogue6=lines[2], height='110',
                              figure=villager_figure(name, figure)))
        return len(self.npcs)

    def recruit_chain(self, hero, gift, gift_count):
        chain = len(self.recruits) + 1
        n = heroes.name(hero)
        greet = ['又见面了，朋友。', '你好，我是%s。' % n, '有什么事吗？']
        thanks = ['谢谢你的礼物！', '你真是个好人。', '我会记住你的心意。']
        steps = []
        for level, reward in enumerate(['1 %d 5' % hero, '1 %d 10' % hero, '1 %d 20' % hero,
                                        '2 %d 1' % hero], start=1):
            steps.append(dict(id=chain, prestige_level=level, hero=hero, desc=n,
                              dialogue1=greet[0], dialogue2=greet[1], dialogue3=greet[2],
                              dialogue4=thanks[0], dialogue5=thanks[1], dialogue6=thanks[2],
                              req_items='1 %d %d' % (gift, gift_count * level if chain > 1 else 1),
                              reward=reward, prestige_min=30, prestige_max=50 * level))
        self.recruits.append(steps)
        return chain

    # Encounters ----------------------------------------------------------------------------
    def encounters(self, catalog, monsters, levels):
        told = {}
        for k, level in enumerate(levels):
            # The realm fields the units of the row's id by rule; the dialog draws the first,
            # and the row's words are the region's next ones that name it.
            hero = npc_units.hero_of((len(self.battles) + 1) * npc_units.IDS_PER_UNIT)
            family = unit_family(heroes.name(hero))
            naming = [m for m in monsters if family in m[0] + m[1]]
            if not naming:
                raise ValueError('region %d has no encounter that names %s' % (catalog, family))
            name, line = naming[told.get(family, 0) % len(naming)]
            told[family] = told.get(family, 0) + 1
            if level <= 5:
                piece = 461 + k % 6
            elif level <= 6:
                piece = 467 + k % 6
            else:
                piece = regular_piece(level, 2 + k % 3, k % 6)
            loot = 4004 if catalog <= 6 else 4005 + (catalog // 6) % 4
            self.battles.append(dict(id=len(self.battles) + 1, catalog=catalog, name=name,
                                     desc=line, level=level,
                                     hero_id=hero, show_loots='1 %d,4 %d' % (loot, piece),
                                     action_point=6))

    def lead(self, group, sort=1):
        """The unit that leads the first wave of a level of a dungeon group."""
        return heroes.name(npc_units.hero_of(self.first_npc(group, sort)))

    def told_by_part(self, group, levels, words):
        """The words of a dungeon's point: the dialog shows them for each of its levels, so a
        dungeon of several levels says, after its story, which unit leads each part."""
        if levels == 1:
            return words
        parts = ['%s：%s' % (PART_WORDS[levels][sort - 1], self.lead(group, sort))
                 for sort in range(1, levels + 1)]
        return words + '\n' + '　'.join(parts)

    def tells_of_lead(self, group, levels, name, words):
        """Refuses a stage whose words do not name the kind of unit that leads each of its
        levels (the dialog shows one description for them all); gives the first level's."""
        for sort in range(1, levels + 1):
            lead = self.lead(group, sort)
            if unit_family(lead) not in words:
                raise ValueError('%s leads level %d with %s, but its words say: %s'
                                 % (name, sort, lead, words))
        return self.lead(group)


def unit_family(unit_name):
    """A unit's name without its rank: 首领骷髅弓手 is one of the 骷髅弓手."""
    for rank in ('精锐', '首领', '统领'):
        if unit_name.startswith(rank):
            return unit_name[len(rank):]
    return unit_name


def badge(catalog, k, tier=None):
    t = tier if tier is not None else min(6, 1 + (catalog - 1) // 4)
    return 1011 + 10 * ((catalog + k) % BADGE_KINDS) + (t - 1)


# Region 1's fights are met by the new lord's three companions, each at its own star, and the
# hero the inn guide hires: each second wave brings one more of the kinds its words name (the
# old oak's two witch doctors stay two, a second gargoyle wakes instead), and the last two
# stages field five, so that they want the heroes the guides raised on the way.
REGION_ONE_WAVES = [((0, 6), (12, 0)), ((0, 6), (12, 0)), ((0, 6), (12, 12)),
                    ((0, 6, 0), (12, 0)), ((0, 6, 6), (12, 0))]


def region_one(world, words):
    r = Region(1, world)
    r.add(dict(type=2, name='晨风村入口'))
    r.add(dict(type=1, name='通往' + world.regions[1]['name'], effect='2', condition='4 1'))
    loots = ['1 1011,4 13,4 15', '1 1041,4 14,4 16', '1 1031,4 15,4 17', '1 1021,4 19,4 20,1 2',
             '1 1051,4 21,4 22,1 3']
    names = words['dungeons'] + [words['boss']]
    groups = []
    for k, (name, desc) in enumerate(names):
        # The warning names the enemy that leads the fight, as the player is about to see
        # it, and so does the stage's story.
        lead = world.tells_of_lead(len(world.dungeons) + 1, 1, name, desc)
        waves = [step('Simple', '小心，是%s！' % lead), step('Widow', '别慌，按我们练习的来。')]
        end = [step('Simple', '赢了！晨风村安全了！')] if k == 4 else None
        groups.append((world.dungeon(name, 1, [k + 1], [loots[k]], backdrop(name), waves, end,
                                     npc_waves=REGION_ONE_WAVES[k]), desc))
    indexes = [1, 2, 3, 5, 7]
    dungeon_points = []
    for (group, desc), (name, _), index in zip(groups, names, indexes):
        dungeon_points.append(r.add(dict(type=3, name=name, desc=desc, effect=str(group), index=index)))
    npc1 = world.story_npc(1, words['npcs'][0], '5 1 7')
    npc2 = world.story_npc(1, words['npcs'][1], '5 1 7')
    r.add(dict(type=11, name=words['npcs'][0]['name'], effect=str(npc1), index=4))
    r.add(dict(type=11, name=words['npcs'][1]['name'], effect=str(npc2), index=6))
    for _ in range(15):
        r.add(dict(type=4, name='神秘地点'))
    for name, figure, lines in words['bubbles']:
        r.add(dict(type=5, name=name, effect=str(world.bubble_npc(name, figure, lines))))
    world.encounters(1, words['monsters'], [1, 1, 2, 2, 3, 3, 4, 5])
    return r.number(None)


def region(world, catalog, words, castles):
    r = Region(catalog, world)
    nxt = world.regions[catalog] if catalog < 24 else None
    r.add(dict(type=2, name=world.regions[catalog - 1]['name'] + '入口'))
    r.add(dict(type=1, name='通往' + nxt['name'] if nxt else '旅途的尽头',
               effect=str(catalog + 1) if nxt else '', condition=nxt['condition'] if nxt else ''))
    first, last = FIRST_LEVEL[catalog - 1], FIRST_LEVEL[catalog] - 1
    gate = GATES.get(catalog)
    dungeons = words['dungeons']
    sizes = [1 + (catalog + k) % 3 for k in range(len(dungeons))]
    boss_levels = 1 if gate else 2
    total = sum(sizes) + boss_levels
    span = [first + (last - first) * i // max(1, total - 1) for i in range(total)]
    index = 0
    dungeon_points = []
    for k, (name, desc) in enumerate(dungeons):
        levels, span = span[:sizes[k]], span[sizes[k]:]
        loots = []
        for s, level in enumerate(levels):
            loot = '1 %d,4 %d,4 %d' % (badge(catalog, k), regular_piece(level, 3, (k + s) % 6),
                                      regular_piece(level, 4, (k + s + 2) % 6))
            if s == len(levels) - 1:
                loot += ',1 %d' % (1 + (catalog * 3 + k) % 30)
            loots.append(loot)
        lead = world.tells_of_lead(len(world.dungeons) + 1, sizes[k], name, desc)
        waves = [step('Simple', '前面是%s，大家准备！' % lead)] if k == 0 else None
        group = world.dungeon(name, sizes[k], levels, loots, backdrop(name), waves,
                              action_point=6 if catalog < 8 else 8)
        index += 1
        if k == 1:
            index += 1  # the story NPC is met between the second and third dungeon
        dungeon_points.append(r.add(dict(type=3, name=name,
                                          desc=world.told_by_part(group, sizes[k], desc),
                                          effect=str(group), index=index)))
    boss_name, boss_desc = words['boss']
    boss_loot = '1 %d,4 %d,1 %d' % (badge(catalog, 9, min(6, 2 + (catalog - 1) // 4)),
                                    regular_piece(last, 4, catalog % 6), 1 + (catalog * 7) % 30)
    boss_lead = world.tells_of_lead(len(world.dungeons) + 1, boss_levels, boss_name,
                                    boss_desc)
    boss_group = world.dungeon(boss_name, boss_levels, span, [boss_loot] * boss_levels,
                               backdrop(boss_name),
                               [step('Widow', '小心，%s来了，准备战斗！' % boss_lead)],
                               [step('Simple', '我们赢了！')], action_point=10)
    boss_point = dict(type=3, name=boss_name,
                      desc=world.told_by_part(boss_group, boss_levels, boss_desc),
                      effect=str(boss_group), index=99)
    # The story NPC.
    first_dungeon = dungeon_points[0]
    npc_id = world.story_npc(catalog, words['npcs'][0], 'BOSS')
    npc_point = r.add(dict(type=11, name=words['npcs'][0]['name'], effect=str(npc_id), index=2))
    # A recruit chain, met through a prestige NPC or a recruit battle.
    hero = text.RECRUITS.get(catalog)
    special_index = index + 1
    if hero:
        gift = 4003 if catalog < 9 else 4006 if catalog < 17 else 4008
        chain = world.recruit_chain(hero, gift, 1 + catalog // 6)
        skin = heroes.SKINS[hero]
        if chain % 2 == 1:
            if 'trial' in words:
                raise ValueError('region %d has trial words but recruits without a trial'
                                 % catalog)
            r.add(dict(type=10, name=heroes.name(hero), effect=str(chain),
                       condition='5 %d FIRST' % catalog, desc='stand,' + skin,
                       index=special_index))
        else:
            trial = words.get('trial')
            if trial is None:
                raise ValueError('region %d recruits %s through a trial that has no words'
                                 % (catalog, heroes.name(hero)))
            name = heroes.name(hero) + '的考验'
            world.tells_of_lead(len(world.dungeons) + 1, 1, name, trial)
            group = world.dungeon(name, 1, [last], ['1 %d' % hero], backdrop(name))
            r.add(dict(type=12, name=heroes.name(hero), effect=str(chain),
                       condition='%d,1' % group, desc=trial, index=special_index, level=last))
    r.add(dict(type=6, name=world.regions[catalog - 1]['name'] + '商店'))
    if catalog in ARENAS:
        r.add(dict(type=7, name=world.regions[catalog - 1]['name'] + '角斗场',
                   effect=str(ARENAS.index(catalog) + 1)), pinned=10 if catalog in ARENA_AT_TEN else None)
    if catalog in castles:
        r.add(dict(type=8, name=world.regions[catalog - 1]['name'] + '要塞',
                   effect=str(castles.index(catalog) + 1)))
    r.add(dict(type=9, name='路障', effect='5 %d FIRST' % catalog))
    for name, figure, lines in words['bubbles']:
        r.add(dict(type=5, name=name, effect=str(world.bubble_npc(name, figure, lines))))
    for _ in range(RANDOM_POINTS):
        r.add(dict(type=4, name='神秘地点'))
    for _ in range(2):
        r.add(dict(type=99, name='宝箱'))
    r.add(boss_point, pinned=gate)
    rows = r.number(gate)
    first_id = next(p['id'] for p in rows if p['type'] == 3)
    boss_id = next(p['id'] for p in rows if p['effect'] == str(boss_group) and p['type'] == 3)
    for p in rows:
        p['condition'] = p['condition'].replace('FIRST', str(first_id))
        p['effect'] = p['effect'].replace('FIRST', str(first_id))
        if p['index'] == 99:
            p['index'] = special_index + 1
    world.npcs[npc_id - 1]['condition'] = '5 %d %d' % (catalog, boss_id)
    # Region 2's encounters start at level 4: the realm meets a row within two levels of the
    # region's, so one of level 3 would be met only in region 1.
    levels = [first + (last - first) * i // 10 for i in range(11)] if catalog > 2 else [4, 4, 4, 5, 5, 6, 6]
    world.encounters(catalog, words['monsters'], levels)
    return rows


# The map figure of each kind of unit the regions field (art/map/<figure>/): a wandering
# creature looks like the unit its fight leads with.
FAMILY_FIGURES = {'山贼': 'bandit', '法师学徒': 'apprentice', '兽人战士': 'orc',
                  '大法师': 'archmage', '骷髅兵': 'skeleton', '骷髅弓手': 'skeleton_archer', '野狼': 'wolf',
                  '巫医': 'witch_doctor', '石像鬼': 'gargoyle', '毒蛛': 'spider',
                  '冰元素': 'ice_elemental', '火元素': 'ember', '地精工兵': 'goblin',
                  '熊卫士': 'bear_guard', '暗影暴徒': 'shade', '圣骑士': 'paladin',
                  '军团队长': 'captain', '爆裂种子': 'seed'}


def wanderer(catalog, n):
    """The figure of a region's n-th battle event: the realm fields three of the region's
    creatures from its n-th lead on (npc_units.WANDERER_LEADS), and the figure is the first."""
    lead = catalog * npc_units.IDS_PER_REGION + npc_units.WANDERER_LEADS[n]
    family = unit_family(heroes.name(npc_units.hero_of(lead)))
    if family not in FAMILY_FIGURES:
        raise ValueError('region %d wanders with %s, which has no map figure' % (catalog, family))
    return FAMILY_FIGURES[family]


def random_events(catalog):
    tier = min(3, 1 + (catalog - 1) // 8)
    a, b = wanderer(catalog, 0), wanderer(catalog, 1)
    return [dict(id=1, type=1, skeleton=a, action='stand', npc=0),
            dict(id=2, type=2, skeleton='box_wood', action='stand', npc=0),
            dict(id=3, type=3, skeleton='mine_gold', action='stand', npc=2 * tier - 1),
            dict(id=4, type=3, skeleton='mine_stone', action='stand', npc=2 * tier),
            dict(id=5, type=4, skeleton='gold_dig', action='stand', npc=tier),
            dict(id=6, type=99, skeleton='box_gold', action='stand', npc=0),
            dict(id=7, type=1, skeleton=b, action='stand', npc=0)]


def build(tables):
    world = World(tables)
    castles = [c for c in range(1, 25) if text.REGIONS[c].get('castle')]
    points = [region_one(world, text.REGIONS[1])]
    for catalog in range(2, 25):
        points.append(region(world, catalog, text.REGIONS[catalog], castles))
    for catalog, gate in GATES.items():
        p = points[catalog - 1][gate - 1]
        assert p['type'] == 3 and len(world.dungeons[int(p['effect']) - 1]) == 1, (catalog, gate)
    for catalog in ARENA_AT_TEN:
        assert points[catalog - 1][9]['type'] == 7, catalog
    tables['basic_maps'] = points
    tables['basic_maps_instance'] = world.dungeons
    tables['basic_maps_npc'] = world.npcs
    tables['basic_npc_dialogue'] = world.sequences
    tables['basic_maps_recruit'] = world.recruits
    tables['basic_random_battle'] = world.battles
    tables['basic_maps_random'] = [random_events(c) for c in range(1, 25)]
    tables['basic_maps_dialogue'] = [
        [] if c in text.NO_STORY else [step(s, l) for s, l in text.REGIONS[c]['story']]
        for c in range(1, 25)]
