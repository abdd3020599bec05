"""The NPC unit table: every enemy id that a battle level shows, with the hero whose figure and
numbers it fights with. The realm fields the same hero for an id, by the same rule."""

FIRST_MONSTER = 400  # the monster heroes are 400 to 458
MONSTERS = 59
IDS_PER_UNIT = 6


def hero_of(npc_id):
    return FIRST_MONSTER + (npc_id // IDS_PER_UNIT) % MONSTERS


def _shown_ids(value, found):
    if isinstance(value, dict):
        shown = value.get('show_npc')
        if isinstance(shown, str):
            for group in shown.split(','):
                found.update(int(word) for word in group.split())
        for inner in value.values():
            _shown_ids(inner, found)
    elif isinstance(value, list):
        for inner in value:
            _shown_ids(inner, found)


def build(tables):
    found = set()
    for name in ('basic_maps_instance', 'basic_door', 'basic_maps_recruit'):
        _shown_ids(tables.get(name), found)
    tables['basic_npc'] = {'id%d' % n: [n, hero_of(n)] for n in sorted(found)}
