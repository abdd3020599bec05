def build(tables):
    import math
    # frames
    tables['basic_frame'] = ([
     dict(id=1, catalog=1, condition="", icon="frame_1", name="素雅边框", desc="人人可用的朴素边框"),
     dict(id=2, catalog=2, condition="1 1", icon="frame_2", name="会员边框", desc="成为VIP1及以上即可解锁"),
     dict(id=3, catalog=2, condition="1 8", icon="frame_3", name="尊贵会员边框", desc="成为VIP8及以上即可解锁"),
    ])
    # time doors
    doors = []
    for d, (nm, desc, bg) in enumerate([("美酒广场", "广场上酒香四溢，酒桶堆成小山，守卫们却从不醉倒……", 1),
                                          ("宝藏洞窟", "传说洞窟深处埋着数不清的金币，也藏着贪婪的守护者……", 2)], start=1):
        lv = []
        for s in range(1, 7):
            k = (d-1)*6 + s - 1
            base = 6442 + 18*k
            loots = ("1 5021,1 5022" if s <= 3 else "1 5022,1 5023") if d == 1 else "3 1"
            lv.append(dict(id=d, sort=s, name="%s-难度%d" % (nm, s), desc=desc, req_level=10+10*s,
                           action_point=6, background=bg, show_loots=loots,
                           show_npc="%d %d,%d" % (base, base+1, base+2)))
        doors.append(lv)
    tables['basic_door'] = (doors)

    # experience by level: [team exp, hero exp, action points granted on reaching it, prestige threshold]
    prestige = {1: 100, 2: 300, 3: 600, 4: 1000, 5: 1500, 6: 2100}
    rows = []
    for L in range(1, 151):
        team = 0 if L == 150 else 20*L*L + 40*L + 60
        hero = 0 if L == 150 else 30*L*L + 70*L + 100
        rows.append([team, hero, 15 + 5*math.ceil(L/4), prestige.get(L, 0)])
    tables['basic_exps'] = (rows)

    # VIP levels
    vip = [  # level, exp(diamonds), gold, ap, arena, challenge, castles
     (0, 0, 3, 1, 0, 0, 1), (1, 10, 5, 2, 0, 0, 1), (2, 100, 20, 3, 0, 1, 1), (3, 300, 30, 4, 1, 2, 2),
     (4, 500, 40, 5, 2, 3, 2), (5, 1000, 50, 6, 3, 4, 2), (6, 2000, 60, 7, 4, 5, 2), (7, 3000, 70, 8, 5, 6, 3),
     (8, 5000, 80, 9, 6, 7, 3), (9, 7000, 90, 10, 7, 8, 3), (10, 10000, 100, 11, 8, 9, 3),
     (11, 15000, 110, 12, 9, 10, 4), (12, 20000, 120, 13, 10, 11, 4), (13, 40000, 130, 14, 12, 12, 4),
     (14, 80000, 140, 15, 14, 14, 5), (15, 150000, 150, 16, 16, 16, 5)]
    tables['basic_vip_data'] = ([dict(level=a, exp=b, buy_gold=c, buy_action_point=d, buy_arena=e,
         buy_challenge=f, castle_battle=g) for a,b,c,d,e,f,g in vip])

    def seg(t): return [t]
    def fig(n): return [str(n), 255, 255, 255]
    BR = ["\n"]
    pages = []
    for (lv, ex, gold, ap, arena, chal, castle) in vip[1:]:
        d = []
        items = []
        items.append([seg("累计充值"), fig(ex), seg("钻石即可成为VIP%d" % lv)])
        if lv >= 2:
            items.append([seg("包含VIP%d的全部特权" % (lv-1))])
        items.append([seg("每天可购买体力"), fig(ap), seg("次")])
        items.append([seg("每天可使用点金手"), fig(gold), seg("次")])
        if chal: items.append([seg("每天可重置角斗场关卡"), fig(chal), seg("次")])
        if arena: items.append([seg("每天可购买竞技场挑战"), fig(arena), seg("次")])
        # Only what the realm grants: sweeping is open to every player at three stars, and
        # the shops' refreshes do not rise with the VIP level.
        if castle > 1: items.append([seg("最多可同时占领城堡"), fig(castle), seg("座")])
        if lv >= 8: items.append([seg("解锁尊贵会员头像边框")])
        if lv >= 10: items.append([seg("军团捐献获得的贡献提高"), fig((lv-9)*10), seg("%")])
        for i, parts in enumerate(items, start=1):
            first = parts[0]
            d.append([("%d、" % i) + first[0]] + first[1:])
            d.extend(parts[1:])
            d.append(BR)
        pages.append(dict(level=lv, detail=d))
    tables['basic_vip'] = (pages)

    # repeated purchase prices, by purchase number, and the gold base by team level
    rows = []
    for n in range(1, 161):
        rows.append(dict(buy_gold=min(10 + 10*((n-1)//2), 200), gold_rate=1 + (n-1)//5 if n <= 50 else 10,
                         buy_action_point=min(50 * (1 + (n-1)//2), 400),
                         buy_arena=min(20 + 10*(n-1), 200), buy_challenge=min(20 + 20*(n-1), 300),
                         level_gold=5000 + 500*n))
    tables['basic_buy_price'] = (rows)
