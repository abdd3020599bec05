def build(tables):
    # captains
    names = ("艾伦 贝拉 卡尔 黛西 埃德蒙 菲奥娜 格雷 海伦娜 伊万 茱莉亚 凯恩 莉娜 马库斯 娜塔莎 奥斯卡 佩妮 "
             "昆汀 罗莎 塞巴斯蒂 缇娜 乌尔夫 维奥拉 沃伦 夏洛特 雅各 泽娜 阿尔弗 布兰达 克莱门 多萝西 伊桑 芙蕾雅 "
             "吉尔伯 霍莉 艾薇 杰罗姆 卡米拉 雷欧 玛蒂娜 尼尔 奥莉芙 帕特里克 奎妮 鲁道夫 索菲亚 托比 尤娜 文森特").split()
    assert len(names) == 48, len(names)
    cycle = [400, 413, 421, 403, 415, 418, 406, 411, 419, 401, 414, 422, 404, 416, 417, 407, 412, 420, 402, 405, 408]
    word = {1: "招募", 2: "金币", 3: "钻石", 4: "强化石", 5: "螺丝", 6: "齿轮"}
    rows = []
    for n in range(1, 49):
        if n <= 24: cat, rt = 1, (n-1)//4 + 1
        elif n <= 44: cat, rt = 2, (n-25)//4 + 2
        else: cat, rt = 3, 0
        cls = (n-1) % 4 + 1
        eff = 5*cls
        if cat == 1: desc = "-%d%%%s任务时间" % (eff, word[rt])
        elif cat == 2: desc = "+%d%%%s任务奖励" % (eff, word[rt])
        else: desc = "+%d%%任务声望" % eff
        rows.append(dict(id=n, name=names[n-1], **{"class": cls}, catalog=cat, reward_type=rt, effect=eff,
                         desc=desc, icon=cycle[(n-1) % 21]))
    assert rows[21]["icon"] == 400 and rows[7]["icon"] == 411 and rows[24]["icon"] == 403 and rows[44]["icon"] == 421 and rows[47]["icon"] == 418
    tables['basic_captain'] = (rows)

    # guild talents
    exp = [8*L**3 + 132*L**2 + 200*L + 300 for L in range(8)] + [0]
    assert exp == [300, 640, 1292, 2304, 3724, 5600, 7980, 10912, 0], exp
    tal = [("人数上限", None), ("血量天赋", "强化血量"), ("攻击天赋", "强化攻击"), ("物防天赋", "强化物防"), ("魔防天赋", "强化魔防")]
    groups = []
    for t, (nm, skill) in enumerate(tal, start=1):
        lv = []
        for L in range(9):
            if t == 1:
                effect = str(30 + 2*L)
                desc = "提升军团成员上限" if L == 0 else "军团成员上限提升至%d人" % (30 + 2*L)
            else:
                effect = str(10*L)
                desc = "提升【%s】的等级上限" % skill if L == 0 else "【%s】等级上限提升至%d级" % (skill, 10*L)
            lv.append(dict(id=t, level=L, name=nm, desc=desc, effect=effect, exp=exp[L]))
        groups.append(lv)
    tables['basic_guild_talent'] = (groups)

    # guild skills
    skills = [("强化血量", 1, 80, "生命"), ("强化攻击", 2, 16, "攻击"), ("强化物防", 3, 12, "物防"), ("强化魔防", 4, 12, "魔防")]
    groups = []
    for s, (nm, attr, step, word_) in enumerate(skills, start=1):
        lv = []
        for L in range(81):
            price = 0 if L == 80 else 10 + (L // 10) * (1 + L // 20)
            cond = "%d %d" % (s + 1, min(L // 10 + 1, 8))
            desc = "提升所有英雄的%s" % word_ if L == 0 else "所有英雄%s+%d" % (word_, step*L)
            lv.append(dict(id=s, level=L, name=nm, desc=desc, effect="%d %d" % (attr, step*L), exp=price, condition=cond))
        groups.append(lv)
    g1 = groups[0]
    assert [g1[L]["exp"] for L in (0,1,9,10,15)] == [10,10,10,11,11]
    assert [g1[L]["condition"] for L in (0,9,10,15)] == ["2 1","2 1","2 2","2 2"]
    tables['basic_guild_skills'] = (groups)

    # shop slots of the general and map shops
    regions = [r["name"] for r in tables['basic_maps_catalog']]
    rows = []
    for i in range(1, 57):
        if i <= 6: rows.append(dict(id=i, type=1, condition="", name="商店", tag={1: 2, 2: 3}.get(i, 1)))
        elif i <= 10:
            v = {7: 1, 8: 4, 9: 8, 10: 12}[i]
            rows.append(dict(id=i, type=2, condition=str(v), name="VIP%d开启" % v, tag=i - 3))
        else:
            c = (i - 11)//2 + 2
            rows.append(dict(id=i, type=3, condition=str(c), name=regions[c-1] + "商店", tag=i - 3))
    assert rows[54]["condition"] == "24" and rows[55]["condition"] == "24" and rows[10]["condition"] == "2"
    tables['basic_shop'] = (rows)

    def slots(label, vip_slots):
        out = []
        for i in range(1, 13):
            if i > 12 - len(vip_slots):
                v = vip_slots[i - (12 - len(vip_slots)) - 1]
                out.append(dict(id=i, type=2, condition=str(v), name="%sVIP%d开启" % (label, v)))
            else:
                out.append(dict(id=i, type=1, condition="", name=label))
        return out
    tables['basic_shop_arena'] = (slots("竞技场商店", [3, 6]))
    tables['basic_shop_association'] = (slots("协会商店", [4, 8]))
    tables['basic_shop_guild'] = (slots("军团商店", [2, 5, 9]))

    # exchange goods of the equipment exchange shop, paid in the treasure map pieces (item 1202)
    # that the shop's chest draws bring; the chest tab counts them beside the exchange button
    goods = [(1, 2001, 20, 40), (1, 2004, 1, 120), (1, 5003, 1, 150), (1, 5022, 5, 60), (1, 5023, 2, 150),
             (1, 2002, 20, 80), (1, 2003, 10, 100), (1, 15, 5, 200), (1, 23, 5, 260), (1, 27, 5, 260),
             (3, 1, 50000, 50), (2, 13, 1, 1800)]
    tables['basic_shop_list'] = ([dict(id=i+1, catalog=2, type=t, item_id=it, amount=a, sell="1 1202 %d" % p)
                             for i, (t, it, a, p) in enumerate(goods)])

    # lotteries
    rows = []
    for s, (v, price, show) in enumerate([(0, 100, 150), (1, 200, 320), (3, 400, 680), (5, 800, 1500), (8, 1600, 3300), (11, 3200, 7000)], start=1):
        rows.append(dict(catalog=1, sort=s, req_vip=v, req_number=price, show=show))
    for s, (v, price, show) in enumerate([(0, 10000, 15000), (0, 20000, 32000), (2, 50000, 85000), (4, 100000, 180000), (7, 200000, 380000), (10, 500000, 1000000)], start=1):
        rows.append(dict(catalog=2, sort=s, req_vip=v, req_number=price, show=show))
    tables['basic_activity_lottery'] = (rows)

    # festival exchanges, paid in festival eggs (item 6005)
    ex = [("1 2001 10", 5, 20), ("1 5022 2", 8, 10), ("1 2002 10", 10, 10), ("1 2003 5", 12, 10), ("1 2004 1", 30, 5),
          ("1 5003 1", 40, 5), ("1 6003 5", 50, 3), ("1 27 1", 60, 10), ("2 26 1", 600, 1)]
    tables['basic_activity_exchange'] = ([dict(id=i+1, reward=r, sell="1 6005 %d" % c, max_times=m) for i, (r, c, m) in enumerate(ex)])
