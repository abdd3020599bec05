def build(tables):
    # daily quests
    D = [
     (1,1,5,"10","3 3 120,1 5031 3","","q_d_1","征战副本","挑战任意副本10次"),
     (2,2,8,"3","3 3 140,1 5032 1","","q_d_2","角斗试炼","挑战任意角斗场关卡3次"),
     (3,3,15,"3","3 3 100,3 1 2500","ArenaView","q_d_3","竞技切磋","在竞技场中挑战对手3次"),
     (4,4,5,"2","3 3 70,1 2001 10","HerosView","q_d_4","装备强化","强化装备2次"),
     (5,5,999,"3","3 3 60,1 2001 1","HerosView","q_d_5","装备洗炼","洗炼装备3次"),
     (6,6,8,"1","3 3 50,3 1 3000","buyGoldView","q_d_6","点石成金","使用点金手1次"),
     (7,7,3,"3","3 3 80,3 1 1000","InnView","q_d_7","酒馆招募","在酒馆招募英雄3次"),
     (8,8,0,"1","3 2 120","ChargeView","q_d_8","月卡福利","月卡有效期内每天可领取120钻石"),
     (9,9,0,"12:00:00,14:00:00","120","","q_d_9","丰盛午餐","每天12:00至14:00可领取120点体力"),
     (10,9,0,"18:00:00,20:00:00","120","","q_d_9","美味晚餐","每天18:00至20:00可领取120点体力"),
     (11,10,25,"2","3 3 90,3 1 5000","TimeDoorView","q_d_10","时空之门","挑战时空之门2次"),
     (12,11,20,"2","3 3 130,3 1 2500","SocietyView","q_d_11","协会委托","完成协会任务2次"),
     (13,12,999,"2","3 3 110,3 1 2500","","q_d_12","拦路劫财","在大地图上掠夺其他玩家2次"),
     (14,13,0,"3","3 3 110,3 2 30","","q_d_18","狭路相逢","在大地图上挑战其他玩家3次"),
    ]
    tables['basic_quest_daily'] = ([dict(id=a, catalog=b, level=c, require=d, reward=e, window=f, index=0,
          icon=g, name=h, desc=i) for a,b,c,d,e,f,g,h,i in D])

    # limited top-up tiers
    req = [60, 280, 560, 980, 1540, 2240, 2980, 3960, 5180, 7140]
    amt = [15, 20, 25, 30, 35, 40, 50, 60, 80, 100]
    tables['basic_activity_charge'] = ([dict(id=i+1, name="限时充值", desc="活动期间累计充值%d钻石" % req[i],
         require=str(req[i]), reward="1 6003 %d" % amt[i]) for i in range(10)])

    # daily top-up hero, Sunday first
    week = [(0,27,1960),(1,23,560),(2,30,980),(3,26,2980),(4,23,560),(5,30,980),(6,26,2980)]
    names = "日一二三四五六"
    tables['basic_activity_charge_hero'] = ([dict(week=w, icon=h, require=r,
         reward="1 2001 30,2 %d 1,1 5003 5" % h, name="每日充值送英雄",
         desc="周%s当天累计充值%d钻石，即可领取英雄" % (names[w], r)) for w,h,r in week])

    lv = [10, 15, 20, 25, 30, 35, 40]
    lvitem = [5001, 5001, 5002, 5002, 5003, 5003, 5003]
    tables['basic_activity_level_rewards'] = ([dict(id=i+1, level=lv[i], name="冲级奖励",
         desc="战队等级达到%d级" % lv[i], reward="1 %d 1,3 1 %d" % (lvitem[i], lv[i]*1000)) for i in range(7)])

    day_item = ["1 2001 100","1 5021 20","1 2002 50","1 5022 10","1 2003 50","1 5023 5","1 2004 5","1 5024 2"]
    tables['basic_activity_login_reward'] = ([dict(sign=i+1, name="登录有礼", desc="活动期间第%d天登录" % (i+1),
         reward="3 2 50,3 1 10000,1 1001 100," + day_item[i]) for i in range(8)])

    pw = [5000, 10000, 15000, 20000, 25000]
    pitem = [5001, 5001, 5002, 5002, 5003]
    tables['basic_activity_power_rewards'] = ([dict(id=i+1, power=pw[i], name="战力冲刺",
         desc="一号阵容战力达到%d" % pw[i], reward="1 %d 1,1 1001 %d" % (pitem[i], pw[i]//500)) for i in range(5)])

    tables['basic_activity_sign_rewards'] = ([dict(sign=s, name="公测预约签到",
         desc=("累计签到%d天" % s) if s < 7 else "累计签到7天及以上",
         reward="3 2 %d,3 1 %d,1 1001 %d,1 2001 %d" % (50*s, 1000+2000*s, 40+20*s, 30+10*s)) for s in range(1,8)])

    tw = [10, 20, 30, 40, 50]
    titem = [5031, 5031, 5032, 5032, 5033]
    tables['basic_activity_tower_rewards'] = ([dict(id=i+1, tower=tw[i], name="勇闯高塔",
         desc="无尽之塔通关第%d层" % tw[i], reward="1 %d 1,1 2001 %d" % (titem[i], tw[i])) for i in range(5)])

    # reward tracks
    rows = [dict(catalog=1, sort=1, require=1, reward="2 20 1,1 5034 3,1 5003 5,3 1 100000", name="首充大礼", desc="")]
    login = ["1 6 5,1 5001 3,3 2 60,3 1 6000", "2 16 1,1 5001 3,3 2 80,3 1 8000", "2 18 1,1 5002 3,3 2 100,3 1 10000",
             "1 2001 50,1 5002 3,3 2 120,3 1 12000", "1 2004 3,1 5003 2,3 2 150,3 1 15000",
             "1 5023 5,1 5003 3,3 2 180,3 1 18000", "1 6003 30,1 5003 5,3 2 300,3 1 30000"]
    daynames = "一二三四五六七"
    for i, r in enumerate(login):
        rows.append(dict(catalog=2, sort=i+1, require=i+1, reward=r, name="第%s天" % daynames[i], desc=""))
    tot = [100, 500, 1000, 2000, 4000, 6000, 10000, 20000, 40000, 60000, 80000, 100000, 120000, 140000, 160000]
    grp = [23, 30, 27]; gamt = [5, 10, 15, 20, 30]
    for i, r in enumerate(tot):
        rows.append(dict(catalog=3, sort=i+1, require=r, reward="1 %d %d,3 1 %d" % (grp[i//5], gamt[i%5], 10000*(i+1)),
                         name="累计充值", desc="累计充值%d钻石" % r))
    spend = [150, 750, 1500, 3000, 6000, 9000, 15000, 30000, 60000, 90000, 120000, 150000, 180000, 210000, 240000]
    for i, r in enumerate(spend):
        rows.append(dict(catalog=4, sort=i+1, require=r, reward="1 1001 %d,3 1 %d" % (100*(i+1), 10000*(i+1)),
                         name="累计消费", desc="累计消费%d钻石" % r))
    daily = [60, 180, 280, 560, 980, 1820, 2980, 5180, 10360, 20720]
    d5004 = [1, 2, 3, 5, 7, 14, 20, 36, 72, 144]
    for i, r in enumerate(daily):
        second = "1 5033 %d" % (i+1) if i < 3 else "1 5034 %d" % (i-1)
        rows.append(dict(catalog=5, sort=i+1, require=r, reward="1 5004 %d,%s" % (d5004[i], second),
                         name="每日充值", desc="今日累计充值%d钻石" % r))
    assert len(rows) == 48
    tables['basic_rewards'] = (rows)

    bands = ["第1名", "第2名", "第3名", "第4-10名", "第11-20名", "第21-50名", "第51-100名"]
    r5003 = [10, 8, 6, 4, 3, 2, 1]; r1001 = [500, 450, 400, 350, 300, 200, 100]; r2001 = [350, 300, 250, 200, 150, 100, 50]
    dia = [1000, 800, 600, 400, 300, 200, 100]
    tables['basic_ranking_rewards'] = ([dict(desc="战力排行" + bands[i],
         reward="1 5003 %d,1 1001 %d,1 2001 %d,3 2 %d" % (r5003[i], r1001[i], r2001[i], dia[i])) for i in range(7)])
    gold = [100000, 85000, 70000, 55000, 40000, 25000, 10000]
    tables['basic_tower_reward'] = ([dict(desc="无尽之塔排行" + bands[i],
         reward="3 2 %d,3 1 %d,1 2002 %d,1 2003 %d" % (dia[i], gold[i], r2001[i], r2001[i])) for i in range(7)])
