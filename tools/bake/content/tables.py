"""Writing content tables: one JSON file per table, laid out so that a row is one line."""
import json
import os

TABLES = os.path.join(os.path.dirname(__file__), '..', '..', '..', 'languages', 'zh_CN', 'tables')


def _row(value):
    return json.dumps(value, ensure_ascii=False, separators=(', ', ': '))


def render(value, indent=''):
    """Lists of rows put one row on a line; lists of groups and records of tables nest."""
    inner = indent + ' '
    if isinstance(value, list) and value and all(isinstance(x, list) for x in value) \
            and any(isinstance(y, (list, dict)) for x in value for y in x):
        return '[\n' + ',\n'.join(inner + render(x, inner) for x in value) + '\n' + indent + ']'
    if isinstance(value, list) and value and all(isinstance(x, (dict, list)) for x in value):
        return '[\n' + ',\n'.join(inner + _row(x) for x in value) + '\n' + indent + ']'
    if isinstance(value, dict) and value and all(isinstance(x, dict) for x in value.values()):
        return '{\n' + ',\n'.join(inner + json.dumps(k) + ': ' + _row(v)
                                  for k, v in value.items()) + '\n' + indent + '}'
    if isinstance(value, dict) and value and any(isinstance(x, list) and x for x in value.values()):
        return '{\n' + ',\n'.join(inner + json.dumps(k) + ': ' + render(v, inner)
                                  for k, v in value.items()) + '\n' + indent + '}'
    return _row(value)


def text_of(value):
    return render(value) + '\n'


def path_of(name):
    return os.path.normpath(os.path.join(TABLES, name + '.json'))


def load(name):
    with open(path_of(name), encoding='utf-8') as f:
        return json.load(f)
