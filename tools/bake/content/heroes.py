"""The heroes the content tables name: ids, skins and display names.

The hero table itself belongs to the battle tables; when it is present its names win, so that
soul crystals, dialogues and recruit chains call a hero what the hero screen calls it.
"""
import os

import tables as table_files

# Skins that the content names, by hero id.
SKINS = {1: 'Bear', 2: 'Simple', 3: 'Arcane', 4: 'Horse', 5: 'Witch', 6: 'Banter', 7: 'Doom',
         8: 'Bar', 9: 'Widow', 12: 'Hill', 13: 'Wolf', 14: 'Magic', 15: 'Prince', 16: 'Wind',
         17: 'Origin', 20: 'Desperate', 22: 'Gaiatree', 25: 'Courier', 28: 'Priest', 29: 'Dwarf'}

NAMES = {1: '巴鲁', 2: '阿朴', 3: '奥卡', 4: '赫斯', 5: '薇琪', 6: '巴特', 7: '多姆', 8: '巴尔',
         9: '维朵', 10: '琳恩', 11: '克劳德', 12: '希尔', 13: '沃尔夫', 14: '梅姬', 15: '莱恩',
         16: '温蒂', 17: '奥瑞', 18: '赛琳', 19: '格兰', 20: '德斯', 21: '露西', 22: '盖娅',
         23: '索恩', 24: '米拉', 25: '柯瑞', 26: '艾德', 27: '菲尔', 28: '普莉丝', 29: '多文',
         30: '雷克斯'}

PLAYABLE = range(1, 31)


def _from_hero_table():
    path = table_files.path_of('basic_heros')
    if not os.path.exists(path):
        return {}
    rows = table_files.load('basic_heros')
    names = {}
    for key, row in rows.items():
        if isinstance(row, list) and len(row) > 1 and isinstance(row[1], str):
            names[int(key[2:])] = row[1]
    return names


_table = _from_hero_table()


def name(hero_id):
    return _table.get(hero_id) or NAMES[hero_id]


def skin_name(skin):
    """The display name of the hero who wears that skin."""
    for hero_id, s in SKINS.items():
        if s == skin:
            return name(hero_id)
    raise KeyError(skin)
