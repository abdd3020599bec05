"""Items: soul crystals (whose id is their hero's), stage-up badges, materials, goods, usable
items and the shop currencies."""
import heroes

# Crystals that summon with 80; every other hero summons with 10.
EIGHTY = {1, 4, 7}

BADGES = [('勇气', '力量型英雄进阶'), ('智慧', '智力型英雄进阶'), ('坚韧', '防御型英雄进阶'),
          ('迅捷', '敏捷型英雄进阶'), ('生命', '治疗型英雄进阶'), ('狂怒', '狂战型英雄进阶')]
TIERS = ['初级', '中级', '高级', '精良', '史诗', '传说']


def item(id_, name, desc, quality, catalog, type_=0, effect='', price=0, source_type=0, source='',
         use_id=0):
    return dict(id=id_, name=name, desc=desc, icon=id_, **{'class': quality}, catalog=catalog,
                type=type_, effect=effect, price=price, source_type=source_type, source=source,
                use_id=use_id, req_level=0, index=0)


def dungeon_sources(tables):
    """Item id to the "catalog point" of every dungeon point whose loot preview shows it."""
    sources = {}
    for region in tables['basic_maps']:
        for p in region:
            if p['type'] != 3:
                continue
            for level in tables['basic_maps_instance'][int(p['effect']) - 1]:
                for entry in level['show_loots'].split(','):
                    kind, id_ = entry.split()[:2]
                    if kind == '1':
                        where = '%d %d' % (p['catalog'], p['id'])
                        sources.setdefault(int(id_), [])
                        if where not in sources[int(id_)]:
                            sources[int(id_)].append(where)
    return sources


def build(tables):
    rows = []
    found = dungeon_sources(tables)
    # Crystals that the challenge maps, the guild shop or a prestige NPC give.
    crystal_sources = {1: (3, '8 10 2,11 10 3,13 10 1,22 10 2'), 4: (3, '8 10 1,11 10 1'),
                       7: (1, '在军团商店中可兑换')}
    for steps in tables['basic_maps_recruit']:
        crystal_sources.setdefault(steps[0]['hero'], (1, '在%s处赠送礼物可获得' % steps[0]['desc']))
    for h in heroes.PLAYABLE:
        need = 80 if h in EIGHTY else 10
        if h in found and h not in crystal_sources:
            crystal_sources[h] = (2, ','.join(found[h][:4]))
        kind, source = crystal_sources.get(h, (4, '在商店中有几率出售'))
        rows.append(item(h, '%s的魂石' % heroes.name(h),
                         '集齐%d个魂石可召唤英雄%s，召唤后可用于英雄升星。' % (need, heroes.name(h)),
                         3, 1, price=1000, source_type=kind, source=source, use_id=h))
    rows.append(item(1001, '进阶石', '英雄进阶所需的基础材料，在各处都能获得。', 2, 3, price=10,
                     source_type=1, source='副本掉落，活动奖励'))
    for b, (badge, use) in enumerate(BADGES):
        for t, tier in enumerate(TIERS):
            id_ = 1011 + 10 * b + t
            rows.append(item(id_, '%s%s徽记' % (tier, badge),
                             '%s所需的徽记，品质越高，能进阶的阶段越高。' % use, t + 1, 3,
                             price=50 * (t + 1), source_type=2 if id_ in found else 1,
                             source=','.join(found[id_][:4]) if id_ in found else '高级副本掉落'))
    rows.append(item(1202, '寻宝图碎片', '开启装备宝箱所得，可在兑换商店换取装备与宝物。', 3, 2, price=0,
                     source_type=4, source='在商店中可获得'))
    goods = [(2001, '强化石', '用于强化装备，强化后装备属性提升。', 2, 2, 20),
             (2002, '螺丝', '改装战车的基础零件，用于提升战车等级。', 2, 2, 20),
             (2003, '齿轮', '精密的战车零件，用于战车改造。', 3, 2, 50),
             (2004, '宝箱钥匙', '可开启商店中的装备宝箱一次。', 4, 2, 0),
             (2005, '洗炼石', '用于重新洗炼装备的附加属性。', 3, 2, 30),
             (2006, '熔炼精华', '熔炼装备时凝结的精华。', 3, 2, 30),
             (2007, '黄金锤子', '砸金蛋活动中使用的锤子。', 4, 2, 0)]
    for id_, name, desc, q, cat, price in goods:
        rows.append(item(id_, name, desc, q, cat, price=price, source_type=1,
                         source='活动奖励，协会任务' if id_ in (2001, 2002, 2003) else '活动奖励'))
    loot = [(4001, '野花束', '路边采来的野花，香气淡淡。', 1, 10), (4002, '蜂蜜罐', '满满一罐森林蜂蜜。', 1, 20),
            (4003, '麦芽美酒', '醇香的麦芽酒，声望NPC最喜欢的礼物。', 3, 100),
            (4004, '兽牙', '从野兽身上取下的獠牙，可以卖给商人。', 1, 30),
            (4005, '精灵羽毛', '轻盈的羽毛，闪着微光。', 2, 60), (4006, '古旧金币', '刻着陌生王冠的金币。', 2, 80),
            (4007, '龙鳞', '坚硬无比的龙鳞。', 4, 300), (4008, '星辰碎片', '夜空坠落的碎片。', 4, 400)]
    for id_, name, desc, q, price in loot:
        rows.append(item(id_, name, desc, q, 4, price=price, source_type=1,
                         source='在大地图上击败怪物掉落' if id_ != 4003 else '在地图商店中购买'))
    usable = [(5001, '木制宝箱', '打开可获得随机材料。', 2, 1, ''),
              (5002, '铁制宝箱', '打开可获得随机装备或材料。', 3, 1, ''),
              (5003, '黄金宝箱', '打开可获得珍贵的装备或魂石。', 4, 1, ''),
              (5004, '幸运金币袋', '打开可获得大量金币。', 3, 1, ''),
              (5021, '初级经验药水', '使用后英雄获得200点经验。', 2, 3, '200'),
              (5022, '中级经验药水', '使用后英雄获得1000点经验。', 3, 3, '1000'),
              (5023, '高级经验药水', '使用后英雄获得5000点经验。', 4, 3, '5000'),
              (5024, '特级经验药水', '使用后英雄获得20000点经验。', 5, 3, '20000'),
              (5031, '香甜面包', '吃下后恢复20点体力。', 2, 6, '20'),
              (5032, '烤鸡腿', '吃下后恢复60点体力。', 3, 6, '60'),
              (5033, '丰盛大餐', '吃下后恢复120点体力。', 4, 6, '120'),
              (5034, '精灵泉水', '喝下后恢复200点体力。', 5, 6, '200'),
              (5041, '精炼手册', '翻开后前往英雄的戒指精炼界面。', 3, 2, '')]
    for id_, name, desc, q, type_, effect in usable:
        rows.append(item(id_, name, desc, q, 5, type_=type_, effect=effect, price=0,
                         source_type=1, source='活动奖励，每日任务'))
    currencies = [(6001, '协会徽章', '协会商店的通用货币。', 3, '完成协会任务获得'),
                  (6002, '军团贡献币', '军团商店的通用货币，也用于修炼军团技能。', 3, '参与军团捐献获得'),
                  (6003, '时装券', '可在钻石商城兑换英雄时装。', 4, '充值活动获得'),
                  (6004, '锻造徽章', '装备兑换商店的货币。', 4, '挑战无尽之塔获得'),
                  (6005, '节日彩蛋', '节日兑换活动的货币。', 3, '节日活动期间获得')]
    for id_, name, desc, q, source in currencies:
        rows.append(item(id_, name, desc, q, 2, price=0, source_type=1, source=source))
    tables['basic_items'] = {str(r['id']): r for r in rows}
