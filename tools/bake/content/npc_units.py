"""The NPC unit table: every enemy id that a battle level shows or that the realm fields in a
fight of its own making, with the hero whose figure and numbers it fights with. The realm reads
this table; the rule that picks the hero lives only here."""

FIRST_MONSTER = 400  # the monster heroes are 400 to 458 (and the grown seed below)
MONSTERS = 59
IDS_PER_UNIT = 6
# The seed ball (458) is what goblin sappers and the ancient treant plant: struck, it bursts, and
# nothing strikes it while it bursts, so a seed fielded as an enemy of its own would outlast any
# clock. The seeds that grow in the regions fight as the seed of their own (459), which bursts
# and can still be struck.
SEED_BALL = 458
GROWN_SEED = 459

# The realm's own fights name NPC ids by rule rather than by a table row: a region's wandering
# creatures and the characters that fight (54 ids per region), its challenge map's stages, and
# the random encounters (six ids per encounter row).
IDS_PER_REGION = 54
REGION_CREATURES = (0, 6, 12, 18, 24)
# A region's battle events, in the order of their rows, lead with these of its creatures; each
# fields that creature and the next two.
WANDERER_LEADS = (0, 12)
CHALLENGE_STAGES = 4
CHALLENGE_STAGE_IDS = (0, 1, 2)
ENCOUNTER_IDS = (0, 6)


def hero_of(npc_id):
    hero = FIRST_MONSTER + (npc_id // IDS_PER_UNIT) % MONSTERS
    return GROWN_SEED if hero == SEED_BALL else hero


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


def _realm_fight_ids(tables, found):
    for region in tables['basic_maps_catalog']:
        first = region['catalog'] * IDS_PER_REGION
        found.update(first + step for step in REGION_CREATURES)
        for sort in range(1, CHALLENGE_STAGES + 1):
            found.update(first + IDS_PER_UNIT * sort + step for step in CHALLENGE_STAGE_IDS)
    for encounter in tables['basic_random_battle']:
        found.update(encounter['id'] * IDS_PER_UNIT + step for step in ENCOUNTER_IDS)


def build(tables):
    found = set()
    for name in ('basic_maps_instance', 'basic_door', 'basic_maps_recruit'):
        _shown_ids(tables.get(name), found)
    _realm_fight_ids(tables, found)
    tables['basic_npc'] = {'id%d' % n: [n, hero_of(n)] for n in sorted(found)}
