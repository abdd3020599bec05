"""The tutorial script: the opening, the first hire, the first drive, five feature guides and
the first-visit guides. Points are screen formulas of the visible width W and height H."""
import heroes

# Progress bits of the role's tutorial mask.
INN, MAP, EQUIP_LEVEL_UP, HERO_LEVEL_UP, CHIP_TO_HERO, SKILL_LEVEL_UP, EQUIP_STAR_UP = 1, 2, 3, 4, 7, 8, 10

CX = ' + (W - 960) / 2'
CY = ' + (H - 640) / 2'
BX = ' + (W - 690) / 2'


def line(skin, words, right=False):
    hero = dict(name=heroes.skin_name(skin), skin=skin)
    if right:
        hero['dir'] = 2
    return dict(dialogue=dict(text=words, touch=True, hero=hero))


def lines(*pairs):
    return [line(s, w, right=r) for s, w, r in ((p + (False,))[:3] for p in pairs)]


def circle(x, y, event=None, close=None, fake=None, hold=None, hint=None, hint_at=(0, 300)):
    c = dict(pt=[x, y])
    if event:
        c['eventCatch'] = event
    if close:
        c['closeCatch'] = close
    if fake is not None:
        c['fake'] = fake
    if hold is not None:
        c['hold'] = hold
    s = dict(circle=c)
    if hint:
        s['npc'] = dict(text=hint, x=hint_at[0], y=hint_at[1])
    return s


def overlay(steps):
    return dict(viewName='NavHelpView', dialogue=steps)


def movie(path, subtitles):
    return dict(viewName='NavMovieView', scene=True,
                data=dict(movie=path, type='movie', subtitles=subtitles))


def resume():
    return dict(eventName='BATTLE_VIEW_RESUME', close=True)


def opening():
    first = movie('mov/start_movie1.mp4', [
        [6, 113, '很久很久以前，世界的中心燃烧着一团永不熄灭的炉火。'],
        [114, 179, '它的温暖照亮了整片大陆。'],
        [201, 317, '直到有一天，黑色的晶石从天而降，炉火渐渐黯淡。'],
        [335, 419, '怪物从黑暗中苏醒，村庄一个接一个陷入恐慌。'],
        [449, 533, '一群年轻的冒险者，在晨风村外相遇了。'],
        [551, 677, '他们的旅程，就从这一场战斗开始……']])
    second = movie('mov/start_movie2.mp4', [
        [1, 111, '击退了怪物之后，冒险者们望向远方黯淡的天空。'],
        [112, 238, '他们知道，真正的冒险才刚刚开始。']])
    switch = [('Prince', 128, '轮到我上场了！点击我的头像，让我来保护大家！'),
              ('Witch', 377, '换我来！我的魔药已经准备好了！'),
              ('Widow', 627, '让我上吧，敌人的弱点我看得一清二楚。')]
    skill = [('Prince', 40, '怒气满了！点击技能按钮，释放我的技能！'),
             ('Widow', 539, '我的技能也准备好了，快点它！'),
             ('Witch', 289, '看我的魔法！点击技能按钮！')]
    entries = [first,
               overlay(lines(('Banter', '哇，好多怪物！大家小心！'),
                             ('Arcane', '别慌，跟着我的指挥来战斗。')) + [resume()]),
               overlay(lines(('Simple', '大家一起上，把它们赶出晨风村！')) + [resume()])]
    for skin, x, words in switch:
        entries.append(overlay(lines((skin, words)) + [
            circle(str(x) + BX, 90, fake=True, hint='点击这里换上英雄'), resume()]))
    for skin, x, words in skill:
        entries.append(overlay(lines((skin, words)) + [
            circle(str(x) + BX, 103, fake=True, hint='点击这里释放技能'), resume()]))
    entries += [second,
                overlay(lines(('Banter', '呼……总算把它们打跑了。'),
                              ('Arcane', '这些怪物身上有一股奇怪的黑雾。'),
                              ('Simple', '晨风村一定出了什么事，我们得去看看。'),
                              ('Banter', '对了，我们还不知道彼此的名字呢！'),
                              ('Arcane', '我们的队长，你叫什么名字？'),
                              ('Banter', '来，告诉大家吧！')) + [dict(next=True, close=True)]),
                dict(viewName='CreateRoleView')]
    return entries


def guide(steps):
    return dict(viewName='NavHelpView', dialogue=steps)


def build(tables):
    inn = [circle(304, 68, event='INN_VIEW_OPEN', hint='点击这里进入酒馆')] + lines(
        ('Simple', '这就是酒馆！冒险者们都在这里寻找伙伴。'),
        ('Widow', '我们的队伍还太弱了，得招募一名新伙伴。', True),
        ('Banter', '酒馆老板说，用金币就能招募英雄！'),
        ('Widow', '第一次招募是免费的，别浪费了。', True),
        ('Arcane', '每位英雄都有自己独特的技能。'),
        ('Widow', '招募到的英雄可以在英雄界面里培养。', True),
        ('Simple', '我已经等不及要见到新伙伴了！'),
        ('Widow', '那就试试金币招募吧。', True),
        ('Arcane', '说不定能招到一位强大的法师。'),
        ('Widow', '或者一位可靠的战士。', True),
        ('Simple', '点击金币招募！')) + [
        circle('150' + CX, '219' + CY, event='INN_HERO_HIRE_GOLD1', hint='点击金币招募', hint_at=(0, 0)),
        dict(hide=True, show=dict(eventCatch='GET_HERO_VIEW_OPEN'), save=dict(type=INN)),
        circle('W / 2 + 225', '48' + CY, event='GET_HERO_VIEW__CLOSE'),
        circle('380' + CX, '149' + CY, event='INN_GET_ITEM_VIEW_CLOSE'),
        circle('45' + CX, 'H - 45', event='INN_VIEW_CLOSE'),
        circle('381' + CX, 368, event='VIEW_OPEN'),
        circle(247, 185, close='MAP_VIEW_OPEN'),
        dict(close=True)]
    assert len(inn) == 20
    drive = [dict(circle(355, 0, event='CAR_MOVED', hold=False, hint='点击道路，驾驶战车前进')),
             dict(close=True, save=dict(type=MAP))]
    drive[0]['circle']['pt'] = [605, '(H - 640) / 2 + 330']
    hero_list = circle(70, 68, event='HERO_LIST_VIEW_OPEN', hint='点击这里打开英雄界面')
    back = lambda hint_y: circle('45' + CX, 'H - 36', event='HERO_DETAIL_VIEW_CLOSE',  # noqa: E731
                                 hint='点击返回', hint_at=(0, hint_y))
    equip = lines(('Simple', '刚才的战斗掉落了一件装备！'), ('Widow', '给英雄穿上装备，战斗力会大大提升。')) + [
        hero_list,
        circle('48' + CX, '493' + CY, event='SHOW_EQUIP_LIST_SUCCESS', hint='点击装备栏', hint_at=(0, 100)),
        circle('610' + CX, '480' + CY, event='HERO_DETAIL_SHOW_EQUIPMENT_DETAIL', hint='选择一件装备', hint_at=(0, 100)),
        circle('821' + CX, '243' + CY, event='EQUIP_CHANGE_SUCCESS', hint='点击穿戴', hint_at=(0, 100)),
        dict(back(100), save=dict(type=EQUIP_LEVEL_UP))] + lines(
        ('Simple', '穿上装备之后，感觉强壮多了！'), ('Widow', '以后记得常给英雄换上更好的装备。')) + [dict(close=True)]
    fate = lines(('Simple', '每位英雄都有自己的天命。'), ('Widow', '提升天命，可以激发英雄的潜力。')) + [
        hero_list,
        circle('485' + CX, '510' + CY, event='SHOW_FATE_SUCCESS', hint='点击天命', hint_at=(0, 100)),
        circle('782' + CX, '254' + CY, event='HERO_FATE_UP_SUCCESS', hint='点击提升天命', hint_at=(0, 0)),
        dict(back(100), save=dict(type=EQUIP_STAR_UP))] + lines(
        ('Simple', '羁绊越深，力量越强！')) + [dict(close=True)]
    stage = lines(('Simple', '我们收集到了进阶材料！'), ('Widow', '英雄进阶之后，各项属性都会大幅提升。')) + [
        hero_list,
        circle('485' + CX, '439' + CY, event='HERO_DETAIL_SHOW_UPGRADE_DETAIL', hint='点击进阶'),
        circle('877' + CX, '239' + CY, event='HERO_DETAIL_UPGRADE_LEVELUP', hint='点击确认进阶'),
        dict(hide=True, show=dict(eventCatch='HERO_LEVEL_UP_VIEW_CLOSE'), save=dict(type=HERO_LEVEL_UP)),
        back(300)] + lines(('Simple', '进阶成功！看起来更威风了！'), ('Arcane', '继续收集材料，还能进阶得更高。')) + [
        dict(close=True)]
    skills = lines(('Widow', '战斗中获得的技能点，可以用来升级技能。'), ('Simple', '技能越强，战斗越轻松！')) + [
        hero_list,
        circle('665' + CX, '320' + CY, event='HERO_DETAIL_SHOW_SKILLS_DETAIL', hint='点击技能'),
        circle('889' + CX, '450' + CY, event='HERO_DETAIL_SKILLS_LEVELUP', hint='点击升级技能', hint_at=(0, 100)),
        dict(back(300), save=dict(type=SKILL_LEVEL_UP))] + lines(
        ('Simple', '技能变强了，下一场战斗就靠它了！')) + [dict(close=True)]
    chips = lines(('Arcane', '我们收集的魂石已经够召唤一位英雄了。'), ('Simple', '新伙伴要加入了吗？太好了！'),
                  ('Widow', '魂石集齐之后，就能召唤对应的英雄。')) + [
        dict(circle(70, 68, event='HERO_LIST_VIEW_OPEN', hint='点击这里打开英雄界面')),
        circle('854' + CX, 26, event='SHOW_ALL_HERO_LIST', hint='点击查看全部英雄'),
        circle('81' + CX, 120, event='HERO_DETAIL_VIEW_OPEN', hint='选择这位英雄'),
        circle('485' + CX, '301' + CY, event='CHIP_GET_HERO_SUCCESS'),
        dict(hide=True, show=dict(eventCatch='GET_HERO_VIEW_OPEN'), save=dict(type=CHIP_TO_HERO)),
        circle('W / 2 + 225', '48' + CY, event='GET_HERO_VIEW__CLOSE'),
        back(300)] + lines(('Widow', '欢迎新伙伴！我们的队伍越来越强大了。')) + [dict(close=True)]
    for steps, count in [(equip, 10), (fate, 8), (stage, 10), (skills, 8), (chips, 12)]:
        assert len(steps) == count, (len(steps), count)
    first_visit = lambda x, y, hint: [dict(circle(x, y, event='VIEW_OPEN', hold=True, hint=hint,  # noqa: E731
                                                  hint_at=(0, '(H - 640) / 2 + 130'))), dict(close=True)]
    tables['basic_nav_help'] = dict(
        trigger=[[1, 3, EQUIP_LEVEL_UP, 'EquipLevelUp', '通关村口麦田后，学习穿戴装备'],
                 [1, 4, EQUIP_STAR_UP, 'EquipStarUp', '通关磨坊小道后，学习提升天命'],
                 [1, 5, HERO_LEVEL_UP, 'HeroLevelUp', '通关老橡树下后，学习英雄进阶'],
                 [1, 6, SKILL_LEVEL_UP, 'SkillLevelUp', '通关废弃谷仓后，学习升级技能'],
                 [1, 7, CHIP_TO_HERO, 'Chip2Hero', '通关晨风村后山后，学习召唤英雄']],
        RealmView=opening(),
        Inn=guide(inn), Map=guide(drive), EquipLevelUp=guide(equip), EquipStarUp=guide(fate),
        HeroLevelUp=guide(stage), SkillLevelUp=guide(skills), Chip2Hero=guide(chips),
        GladiatorArenaView=guide(first_visit('105' + CX, '74' + CY, '点击这里调整出战阵容')),
        ArenaView=guide(first_visit('628' + CX, 72, '点击这里调整防守阵容')),
        TowerView=guide(first_visit('445' + CX, '76' + CY, '点击这里调整出战阵容')))
    assert len(tables['basic_nav_help']['RealmView']) == 12
