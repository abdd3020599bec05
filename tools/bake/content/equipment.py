"""Equipment: the regular pieces of every level and quality, the orange necklaces and rings, the
suits, the melting exchange's offers, the star-up recipes and the equipment shop's offers.

Ids: 1-36 the level 5 and 10 pieces of classes 2 to 4 (six slots each), 37-270 the same for
levels 20 to 140; 361-370 and 371-380 the orange necklaces and rings of levels 10 to 100;
381-420 suits 1 to 10, 421-457 suits 11 to 17; 461-472 the white pieces of levels 5 and 10;
1201 the star blank; from 1301 the pieces of levels 110 to 140 and of the later suit designs.
"""
import math

SLOTS = ['武器', '头盔', '铠甲', '战靴', '项链', '戒指']
QUALITY = {1: '普通', 2: '优秀', 3: '精良', 4: '史诗', 5: '传说', 6: '神话'}
LEVELS = [5, 10] + list(range(20, 141, 10))

# Names of the regular pieces by level, slot by slot.
REGULAR_NAMES = {
    5: ['学徒短剑', '皮革便帽', '粗布短衫', '草编便鞋', '骨珠项链', '铜环戒指'],
    10: ['铁刃长剑', '铁皮头盔', '锁环软甲', '牛皮长靴', '银链坠饰', '银纹戒指'],
    20: ['精钢阔剑', '精钢护盔', '镶钉皮甲', '旅者长靴', '琥珀项坠', '琥珀指环'],
    30: ['矿工战斧', '岩铁面盔', '岩甲胸铠', '矿道重靴', '晶石吊坠', '晶石指环'],
    40: ['银溪弯刀', '河谷羽盔', '鳞纹战甲', '涉水长靴', '月光项链', '月光指环'],
    50: ['沼泽毒刺', '雾影兜帽', '藤编护甲', '泥沼软靴', '蛙鸣护符', '苔藓指环'],
    60: ['赤沙弯刃', '沙暴头巾', '烈日战袍', '沙行者靴', '蝎尾项链', '沙金戒指'],
    70: ['风车长枪', '丘陵战盔', '风纹轻铠', '疾风长靴', '风铃吊坠', '旋风指环'],
    80: ['古堡骑枪', '骑士重盔', '城卫板甲', '铁骑战靴', '纹章项链', '印记戒指'],
    90: ['港口弯刀', '船长三角帽', '水手皮甲', '甲板长靴', '珍珠项链', '潮汐指环'],
    100: ['珊瑚三叉戟', '贝壳头冠', '鲛鳞战甲', '浪花长靴', '海螺护符', '珊瑚指环'],
    110: ['雪松长弓', '高地角盔', '雪松皮甲', '攀岩长靴', '松针项链', '冰晶指环'],
    120: ['霜牙战锤', '冰原兜盔', '霜纹重铠', '踏雪战靴', '霜牙项链', '寒霜指环'],
    130: ['熔岩巨剑', '火山面罩', '熔火战铠', '炽焰战靴', '熔心项链', '炎魂指环'],
    140: ['黑曜之刃', '黑曜王盔', '黑曜战铠', '黑曜战靴', '黑曜项链', '黑曜指环'],
}
WHITE_NAMES = {5: ['木剑', '草帽', '布衣', '草鞋', '绳结项链', '木环'],
               10: ['钝铁剑', '旧铁盔', '旧皮甲', '旧皮靴', '铁链项链', '铁环']}
NECKLACES = ['晨星项链', '翡翠之心', '矿灯吊坠', '银溪之泪', '迷雾护符', '烈阳项链', '风语护符',
             '古堡徽记', '深海明珠', '珊瑚之心', '雪松之誓', '霜月项链', '熔心护符', '黑曜之心']
RINGS = ['晨星指环', '翡翠指环', '矿灯指环', '银溪指环', '迷雾指环', '烈阳指环', '风语指环',
         '古堡指环', '深海指环', '珊瑚指环', '雪松指环', '霜月指环', '熔心指环', '黑曜指环']

# Suit designs: name, the four members' names, and the rating that their two-piece bonus gives.
DESIGNS = [
    ('英雄之证', ['英雄长剑', '英雄战盔', '英雄铠甲', '英雄战靴'], 42, 1),
    ('狂战之魂', ['狂战巨斧', '狂战角盔', '狂战胸甲', '狂战铁靴'], 40, 2),
    ('圣光守望', ['圣光战锤', '圣光头冠', '圣光板甲', '圣光圣靴'], 40, 1),
    ('暗影潜行', ['暗影匕首', '暗影兜帽', '暗影皮甲', '暗影软靴'], 38, 2),
    ('元素掌控', ['元素法杖', '元素法冠', '元素法袍', '元素法靴'], 39, 2),
    ('荒野猎手', ['荒野长弓', '荒野羽冠', '荒野猎装', '荒野猎靴'], 41, 2),
]
# Bonus sizes of the suits of levels 10 to 140, in multiples of 45.
SUIT_STEPS = [10, 16, 25, 36, 49, 62, 76, 91, 108, 127, 148, 171, 196, 223]

# The base couples of each slot as multiples of the level's base value B: the level 5 green
# weapon is "1 428,2 133", so B is 133 there and hit points are 428/133 of it.
SLOT_SHAPES = [[(1, 428), (2, 133)], [(3, 133), (4, 53)], [(1, 1071), (3, 53)],
               [(2, 53), (4, 133)], [(1, 642), (3, 79)], [(2, 79), (4, 79)]]


def base_value(level, quality):
    # Each class above green is 8/7 of the one below; values grow with the level.
    return 133 * (8 ** (quality - 2)) * max(level, 5) / (5 * 7 ** (quality - 2))


def attribute(level, quality, slot):
    b = base_value(level, quality)
    return ','.join('%d %d' % (a, math.floor(b * r / 133 + 1e-9)) for a, r in SLOT_SHAPES[slot])


def band(level):
    return 0 if level == 5 else 1 if level == 10 else 2 if level <= 40 else 3 if level <= 70 \
        else 4 if level <= 100 else 5


def enchant_type(level):
    return 501 if level <= 10 else 502 if level <= 40 else 503 if level <= 70 else \
        504 if level <= 100 else 505


def piece(id_, name, slot, quality, level, icon, star=0, suit=0):
    return dict(name=name, desc='%s品质·%d级%s' % (QUALITY[quality], level, SLOTS[slot]), icon=icon,
                type=slot + 1, **{'class': quality}, level=level, star=star,
                attribute=attribute(level, quality, slot), suit=suit, equip_hero=0,
                melting=(10 + 5 * quality) * max(1, level // 5) if quality > 1 else 5 * max(1, level // 5),
                sell_price=(25 + 15 * quality) * max(1, level // 5),
                enchant_number=max(0, quality - 1), enchant_type=enchant_type(level), star_type=0)


def regular_id(level, quality, slot):
    if level <= 10:
        return 1 + slot + 6 * (quality - 2) + 18 * LEVELS.index(level)
    return 37 + slot + 6 * (quality - 2) + 18 * (LEVELS.index(level) - 2)


def suit_star(level):
    return min(5, 1 + level // 30)


def build(tables):
    equip = {}
    for level in LEVELS:
        for quality in (2, 3, 4):
            for slot in range(6):
                i = regular_id(level, quality, slot)
                equip[i] = piece(i, REGULAR_NAMES[level][slot], slot, quality, level,
                                 icon=1 + slot + 6 * (quality - 2) + 18 * band(level))
    # The values the first rows are known by.
    assert equip[1]['attribute'] == '1 428,2 133' and equip[3]['attribute'] == '1 1071,3 53'
    assert equip[7]['attribute'] == '1 489,2 152' and equip[8]['attribute'] == '3 152,4 60'
    assert equip[1]['melting'] == 20 and equip[1]['sell_price'] == 55 and equip[7]['melting'] == 25
    assert equip[7]['sell_price'] == 70 and equip[7]['enchant_number'] == 2
    for level in (5, 10):
        for slot in range(6):
            i = 461 + slot + 6 * (level // 10)
            equip[i] = piece(i, WHITE_NAMES[level][slot], slot, 1, level, icon=461 + slot)
    equip[1201] = dict(piece(1201, '星纹原胚', 0, 1, 1, icon=1201),
                       desc='蕴含星辰之力的锻造原胚，可用于装备升星')

    # Orange necklaces and rings, levels 10 to 140.
    orange_levels = LEVELS[1:]
    for k, level in enumerate(orange_levels):
        neck = 361 + k if level <= 100 else 1301 + (k - 10)
        ring = 371 + k if level <= 100 else 1311 + (k - 10)
        equip[neck] = piece(neck, NECKLACES[k], 4, 5, level, icon=361 + band(level) - 1, star=1)
        equip[ring] = piece(ring, RINGS[k], 5, 5, level, icon=371 + band(level) - 1, star=1)

    suits, shop = [], []
    members_of = {}
    for d, (design, names, rating, second) in enumerate(DESIGNS):
        for k, level in enumerate(orange_levels):
            if d == 0:
                members = [381 + 10 * s + k for s in range(4)] if k < 10 else \
                    [1321 + 10 * s + (k - 10) for s in range(4)]
            elif d == 1:
                members = [421 + 10 * s + k for s in range(4)] if k < 7 else \
                    [1361 + 10 * s + (k - 7) for s in range(4)]
            else:
                members = [1400 + 100 * (d - 2) + 20 * s + k + 1 for s in range(4)]
            v = 45 * SUIT_STEPS[k]
            first = '%d %d' % (rating, v if d == 0 else v // 2)
            third = '1 %d' % (8 * v) if second == 2 else '3 %d' % v
            suits.append(dict(design=d, level=level, members=members,
                              desc='%s·%d级' % (design, level), condition=' '.join(map(str, members)),
                              effect1=first, effect2='2 %d' % v if d < 2 else '%d %d' % (second, v),
                              effect3='1 %d' % (8 * v) if d < 2 else third))
            shop.append(dict(name=design, desc='购买后获得一件%d级【%s】橙色装备' % (level, design)))
    # Suit ids: the first ten of the first design, then seven of the second, then the rest.
    order = [s for s in suits if s['design'] == 0][:10] + [s for s in suits if s['design'] == 1][:7]
    order += [s for s in suits if s not in order]
    rows = []
    for sid, s in enumerate(order, start=1):
        d = s['design']
        for slot, member in enumerate(s['members']):
            icon = [381, 421][d] + 10 * slot if d < 2 else 1400 + 100 * (d - 2) + 20 * slot + 1
            equip[member] = piece(member, DESIGNS[d][1][slot], slot, 5, s['level'], icon=icon,
                                  star=suit_star(s['level']), suit=sid)
        rows.append(dict(id=sid, desc=s['desc'], condition=s['condition'], effect1=s['effect1'],
                         effect2=s['effect2'], effect3=s['effect3']))
        members_of[sid] = s['members']
    assert rows[0]['condition'] == '381 391 401 411' and rows[9]['condition'] == '390 400 410 420'
    assert rows[10]['condition'] == '421 431 441 451' and rows[0]['effect1'] == '42 450'
    assert rows[9]['effect1'] == '42 5715' and rows[9]['effect3'] == '1 45720'
    assert [r['effect1'] for r in rows[10:13]] == ['40 225', '40 360', '40 562']
    assert all(rows[10 + i]['effect2'] == rows[i]['effect2'] and rows[10 + i]['effect3'] == rows[i]['effect3'] for i in range(7))
    tables['basic_equip_suit'] = rows
    tables['basic_equip'] = {'id%d' % i: dict(equip[i]) for i in sorted(equip)}
    tables['basic_activity_equip_shop'] = [dict(id=i, **row) for i, row in enumerate(
        sorted(shop, key=lambda r: [d[0] for d in DESIGNS].index(r['name'])), start=1)]

    # Melting offers: blue and purple pieces, the orange necklace and ring, and three members of
    # the first design's suit, level by level from 5.
    offers = []
    def offer(equip_id, price):
        e = equip[equip_id]
        offers.append(dict(id=len(offers) + 1, equip_id=equip_id, melting=price,
                           desc='%d级%s%s' % (e['level'], QUALITY[e['class']], SLOTS[e['type'] - 1])))
    step = 0
    for level in LEVELS:
        for quality in (3, 4):
            for slot in range(6):
                offer(regular_id(level, quality, slot), 1750 + 625 * step)
            step += 1
        if level >= 10:
            k = orange_levels.index(level)
            price = 4500 + 1250 * k
            offer(361 + k if level <= 100 else 1301 + k - 10, price)
            offer(371 + k if level <= 100 else 1311 + k - 10, price)
            for member in [s for s in order if s['design'] == 0 and s['level'] == level][0]['members'][:3]:
                offer(member, price)
    assert [o['equip_id'] for o in offers[:6]] == list(range(7, 13))
    assert [o['equip_id'] for o in offers[12:18]] == list(range(25, 31))
    assert [o['melting'] for o in offers[:25:6]] == [1750, 2375, 3000, 3625, 4500]
    assert [o['equip_id'] for o in offers[24:29]] == [361, 371, 381, 391, 401]
    tables['basic_equip_melting'] = offers

    # Star-up recipes: ten groups of four steps needing 1, 2, 4 and 8 blanks.
    groups = ['头盔', '铠甲', '战靴', '项链', '戒指'] + ['武器'] * 5
    tables['basic_equip_star'] = [dict(id=4 * g + s + 1, desc='%s升星第%d阶' % (name, s + 1),
                                       new_equip=1201, req_equip=1201, req_equip_number=2 ** s)
                                  for g, name in enumerate(groups) for s in range(4)]
