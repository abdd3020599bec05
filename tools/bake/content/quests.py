"""Main quest chains and society missions."""
import math

HOURS = {4: 14400, 6: 21600, 8: 28800, 12: 43200}
PRESTIGE = {4: 240, 6: 360, 8: 480, 12: 720}  # 60 an hour


def chain_steps(tables):
    regions = tables['basic_maps_catalog']
    points = tables['basic_maps']
    chains = []
    # 1: explore the regions in turn.
    chains.append([dict(type=1, require=str(r['catalog']), icon='q_d_12',
                        reward='3 1 %d' % (10000 + 5000 * i),
                        name='探索%s' % r['name'], desc='将%s的探索度提升到100%%' % r['name'])
                   for i, r in enumerate(regions)])
    # 2: team levels.
    chains.append([dict(type=2, require=str(level), icon='q_m_2',
                        reward='3 2 %d,3 1 %d' % (20 + level // 5 * 5, 2000 * level),
                        name='战队成长', desc='战队等级达到%d级' % level) for level in range(5, 151, 5)])
    # 3: stars of all dungeon points.
    chains.append([dict(type=3, require=str(stars), icon='q_m_3',
                        reward='1 5002 %d,3 1 %d' % (1 + i // 3, 5000 * (i + 1)),
                        name='星光闪耀', desc='副本累计获得%d颗星' % stars)
                   for i, stars in enumerate([10, 20, 40, 60, 90, 120, 160, 200, 250, 300, 360, 420, 500, 600])])
    # 4: each region's boss, the dungeon that its exploration ends with.
    steps = []
    for region, rows in zip(regions, points):
        dungeons = [p for p in rows if p['type'] == 3]
        boss = max(dungeons, key=lambda p: p['index'])
        steps.append(dict(type=4, require='%d %d' % (region['catalog'], boss['id']), icon='q_m_4',
                          reward='1 2001 %d,3 1 %d' % (10 * region['catalog'], 8000 * region['catalog']),
                          # a boss stage is named after its place as often as after its foe
                          name='通关%s' % boss['name'], desc='在%s通关“%s”' % (region['name'], boss['name'])))
    chains.append(steps)
    # 5: the stages of each challenge map.
    steps = []
    for region, rows in zip(regions, points):
        for p in rows:
            if p['type'] == 7:
                for n in range(1, 4):
                    steps.append(dict(type=5, require='%d %d %d' % (region['catalog'], p['id'], n),
                                      icon='q_m_5', reward='3 4 %d,3 1 %d' % (100 * n, 10000 * n),
                                      name='%s第%d关' % (p['name'], n),
                                      desc='通过%s的第%d关' % (p['name'], n)))
    chains.append(steps)
    # 6 to 11: heroes and equipment.
    def counted(type_, pairs, icon, name, desc, reward, stored=lambda pair: pair):
        return [dict(type=type_, require='%d %d' % stored(pair), icon=icon, reward=reward(i),
                     name=name, desc=desc % pair) for i, pair in enumerate(pairs)]
    # A hero's stored stage starts at 1 and is shown as "+stage - 1": "进阶到1阶" asks for a
    # hero staged up once, stored stage 2 (at stage 1 every new hero would already count).
    chains.append(counted(6, [(1, 1), (3, 1), (5, 1), (1, 3), (3, 3), (5, 3), (1, 6), (3, 6), (5, 6), (1, 9), (3, 9), (1, 12)],
                          'q_m_6', '英雄进阶', '拥有%d名进阶到%d阶的英雄', lambda i: '1 1001 %d,3 1 %d' % (50 * (i + 1), 5000 * (i + 1)),
                          stored=lambda pair: (pair[0], pair[1] + 1)))
    chains.append(counted(7, [(1, 3), (3, 3), (6, 3), (1, 4), (3, 4), (6, 4), (1, 5), (3, 5), (6, 5)],
                          'q_m_7', '装备收藏', '拥有%d件品质为%d的装备', lambda i: '1 2001 %d,3 1 %d' % (20 * (i + 1), 5000 * (i + 1))))
    chains.append(counted(8, [(1, 2), (3, 2), (1, 3), (3, 3), (1, 4), (3, 4), (1, 5), (3, 5)],
                          'q_m_8', '英雄升星', '拥有%d名%d星英雄', lambda i: '3 2 %d,3 1 %d' % (50 * (i + 1), 10000 * (i + 1))))
    chains.append([dict(type=9, require=str(n), icon='q_m_9', reward='1 2004 %d,3 1 %d' % (n, 20000 * n),
                        name='传说武器', desc='拥有%d件橙色武器' % n) for n in range(1, 7)])
    chains.append(counted(10, [(1, 10), (3, 10), (6, 10), (1, 20), (3, 20), (6, 20), (1, 40), (3, 40), (6, 40), (1, 60), (3, 60), (6, 60), (1, 90), (6, 90), (6, 120)],
                          'q_m_10', '英雄历练', '拥有%d名%d级的英雄', lambda i: '1 5022 %d,3 1 %d' % (i + 1, 5000 * (i + 1))))
    chains.append(counted(11, [(1, 1), (3, 1), (6, 1), (1, 3), (3, 3), (6, 3), (1, 6), (3, 6), (6, 6), (1, 9), (6, 9), (6, 12)],
                          'q_m_11', '精益求精', '拥有%d件强化到+%d的装备', lambda i: '1 2001 %d,3 1 %d' % (10 * (i + 1), 5000 * (i + 1))))
    result = []
    for c, steps in enumerate(chains, start=1):
        result.append([dict(catalog=c, sort=s, **step, level=1, index=0, window='')
                       for s, step in enumerate(steps, start=1)])
    return result


MISSION_NAMES = {
    1: ['招募新船长'],
    2: ['护送商队', '押运金币', '清剿山贼', '收取税金', '护卫马车'],
    3: ['探寻宝石矿', '打捞沉船', '寻找钻石', '护送珠宝商'],
    4: ['开采强化石', '搬运矿石', '清理矿道'],
    5: ['搜集螺丝', '拆解旧机械', '修理水车'],
    6: ['打造齿轮', '护送工匠', '拆解风车'],
}
WORDS = {1: '船长', 2: '金币', 3: '钻石', 4: '强化石', 5: '螺丝', 6: '齿轮'}
ICONS = {1: 'm_hire', 2: 'm_gold', 3: 'm_diamond', 4: 'm_stone', 5: 'm_screw', 6: 'm_gear'}


def mission(id_, type_, quality, hours, amount, success, name=None):
    names = MISSION_NAMES[type_]
    return dict(id=id_, name=name or names[id_ % len(names)], desc='完成可获得%s' % WORDS[type_],
                icon=ICONS[type_], **{'class': quality}, time=HOURS[hours], reward_type=type_,
                reward=amount, prestige=PRESTIGE[hours], success1=success,
                success2=min(100, success + 10))


def missions():
    rows = [dict(mission(1, 1, 2, 6, 1, 100), success2=100)]
    for quality, hours, golds, successes in [(4, [4, 6, 8, 12], [9500, 13000, 17000, 24000], [72, 73, 74, 75]),
                                             (3, [4, 6, 8, 12], [8550, 11700, 15300, 21600], [77, 78, 79, 80]),
                                             (2, [6, 8, 12], [10800, 14400, 19200], [83, 84, 85])]:
        for h, g, s in zip(hours, golds, successes):
            rows.append(mission(len(rows) + 1, 2, quality, h, g, s))
    # Further missions: three tiers of every reward kind, quality and length.
    base = {2: 4000, 3: 20, 4: 10, 5: 20, 6: 8}
    for tier in range(1, 4):
        for type_ in (2, 3, 4, 5, 6):
            for quality in (2, 3, 4, 5):
                for h in (4, 6, 8, 12):
                    amount = base[type_] * tier * h * (quality + 2) // 8
                    success = 90 - 5 * quality + (12 - h) // 4
                    rows.append(mission(len(rows) + 1, type_, quality, h, amount, success))
        rows.append(mission(len(rows) + 1, 1, 3, 8, 1, 95))
    return rows


def build(tables):
    tables['basic_quest'] = chain_steps(tables)
    tables['basic_quest_association'] = missions()
    m = tables['basic_quest_association']
    assert m[0]['time'] == 21600 and m[0]['prestige'] == 360 and m[0]['success1'] == 100
    assert [r['reward'] for r in m[1:5]] == [9500, 13000, 17000, 24000]
