def build(tables):
    # refine steps by class; class 1 is never refined
    steps = {1: 0, 2: 5, 3: 8, 4: 10, 5: 12, 6: 15}
    groups = []
    for c in range(1, 7):
        rows = []
        for s in range(1, steps[c] + 1):
            rows.append(dict(stage=s, req_item_number=c * s * 2, req_gold=1000 * c * s * s,
                             odd=max(100 - 6 * (s - 1) - 2 * (c - 2), 30)))
        groups.append(rows)
    tables['basic_equip_up'] = (groups)

    # enchantment pools by enchant type: attribute id, lowest and highest roll
    bands = [(501, "5-10级装备", 3, 12), (502, "20-40级装备", 8, 30), (503, "50-70级装备", 20, 60),
             (504, "80-100级装备", 40, 110), (505, "110-140级装备", 70, 180)]
    tables['basic_enchant'] = ([dict(id=i, desc=d, attribute=",".join("%d %d %d" % (a, lo, hi) for a in (33, 34, 35, 36)))
                           for i, d, lo, hi in bands])

    levels = [5, 10] + list(range(20, 141, 10))
    first_region = {5: 1, 10: 1}
    cat = tables['basic_maps_catalog']
    for L in levels[2:]:
        first_region[L] = next(r["catalog"] for r in cat if r["auction_equip_level"] >= L)
    tables['basic_equip_level'] = ([dict(level=L, name="%d级装备" % L, catalog=first_region[L],
         enchant_type=501 if L <= 10 else 502 if L <= 40 else 503 if L <= 70 else 504 if L <= 100 else 505)
         for L in levels])

    # the car: level steps cost screws (item 2002), every fifth row is a refit that costs gears (2003)
    rows = []
    hp = atk = df = md = 0
    for n in range(1, 41):
        stage = n % 5 == 0
        hp += 300 if stage else 120; atk += 60 if stage else 24; df += 30 if stage else 12; md += 30 if stage else 12
        rows.append(dict(id=n, icon="car%d" % ((n - 1) // 10 + 1), effect="%d %d %d %d" % (hp, atk, df, md),
                         type=2 if stage else 1, items1=0 if stage else 10 + 5 * (n // 5) + n,
                         items2=20 + 10 * (n // 5) if stage else 0, stone=100 + 50 * (n // 5) if stage else 0,
                         max_blessing=60 + 30 * (n // 5) if stage else 0))
    tables['basic_car'] = (rows)

    # mines: gold mines and stone quarries, four loot parts each
    mines = [(1, 1, 10, "goldmine", ["3 1 2000", "3 1 3000", "3 1 5000", "3 1 8000"]),
             (2, 2, 10, "stonemine", ["1 2001 3", "1 2001 5", "1 2001 8", "1 2001 12"]),
             (3, 1, 20, "goldmine", ["3 1 6000", "3 1 9000", "3 1 15000", "3 1 24000"]),
             (4, 2, 20, "stonemine", ["1 2001 8", "1 2001 12", "1 2001 18", "1 2001 25"]),
             (5, 1, 30, "goldmine", ["3 1 15000", "3 1 25000", "3 1 40000", "3 1 60000"]),
             (6, 2, 30, "stonemine", ["1 2001 15", "1 2001 22", "1 2001 30", "1 2001 45"])]
    tables['basic_random_mineral'] = ([dict(id=i, type=t, cost=c, icon=ic, reward1=r[0], reward2=r[1], reward3=r[2], reward4=r[3])
                                  for i, t, c, ic, r in mines])
    # treasure digs: three choices, the first free
    tables['basic_random_treasure'] = ([dict(id=i, cost1="3 1 0", cost2="3 1 %d" % g, cost3="3 2 %d" % d)
                                   for i, g, d in [(1, 5000, 20), (2, 20000, 50), (3, 60000, 100)]])

    # player heads: one per playable hero, the first ten free, the rest earned with the hero
    tables['basic_head'] = ([dict(id=h, icon=str(h), size=1.0, catalog=1 if h <= 10 else 2,
                             condition="" if h <= 10 else "%d 1" % h) for h in range(1, 31)])
