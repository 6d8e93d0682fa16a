#!/usr/bin/env python3
"""Compares a Morvala dictionary built from FreeDict German-English with what dict answers.

    compare_freedict.py EXPORT.tsv INDEX DICT_COMMAND... [--sample N] [--seed S]

EXPORT.tsv is `MorvalaDictBuilder export` of the dictionary (English mother words, German foreign
words). N random keys of the FreeDict index are asked of dict one by one; every entry dict gives
for a key is read by the dictd form's own rules (headword line, translation lines at the margin up
to the first blank line, split at commas; pronunciations, grammar tags, field labels, notes,
synonyms, examples and references left out). A key is found when Morvala has a headword with that
key; exact when Morvala's translations of all its headwords with that key are dict's translations.
"""
import random
import re
import subprocess
import sys
import unicodedata


def index_key(word):
    out = []
    for c in word:
        cat = unicodedata.category(c)
        if cat[0] in 'LNM':
            out.append(c.lower())
        elif c.isspace() and out and out[-1] != ' ':
            out.append(' ')
    return ''.join(out)  # a blank at the end stays, as in dictd's index


PRON = re.compile(r'(?:^|\s)/[^\s/][^/]*/(?=\s|,|\)|$)')


def without_tags(text):
    out, angle, square = [], 0, 0
    for c in text:
        if c == '<':
            angle += 1
        elif c == '>' and angle:
            angle -= 1
        elif c == '[':
            square += 1
        elif c == ']' and square:
            square -= 1
        elif not angle and not square:
            out.append(c)
    return ' '.join(''.join(out).split())


def split_commas(line):
    parts, cur, depth = [], [], 0
    for c in line:
        if c in '(<[':
            depth += 1
        elif c in ')>]' and depth:
            depth -= 1
        if c == ',' and depth == 0:
            parts.append(''.join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append(''.join(cur))
    return parts


def split_after_tags(part):
    pieces, angle, start = [], 0, 0
    for i, c in enumerate(part):
        if c == '<':
            angle += 1
        elif c == '>' and angle:
            angle -= 1
            if angle == 0 and i + 1 < len(part) and not part[i + 1].isspace() and part[i + 1] not in '[<)':
                pieces.append(part[start:i + 1])
                start = i + 1
    pieces.append(part[start:])
    return pieces


def translations(entry_lines):
    found = []
    for line in entry_lines[1:]:
        if not line.strip():
            break
        indent = len(line) - len(line.lstrip(' '))
        body = line.strip()
        if indent > 1 or body.startswith(('see:', 'Note:', 'Synonym')):
            continue
        for part in split_commas(body):
            for piece in split_after_tags(part):
                t = without_tags(PRON.sub('', piece)).strip()
                if t and '{' not in t and t not in found:
                    found.append(t)
    return found


def dict_entries(command, key):
    run = subprocess.run(command + [key], capture_output=True, text=True)
    if run.returncode != 0:
        return []
    entries, current = [], None
    for line in run.stdout.split('\n'):
        if line.startswith('From ') and line.rstrip().endswith(']:'):
            if current is not None:
                entries.append(current)
            current = []
            continue
        if current is None:
            continue
        current.append(line[2:] if line.startswith('  ') else line)
    if current is not None:
        entries.append(current)
    # Each entry's text starts after the blank line that follows "From ...".
    cleaned = []
    for e in entries:
        while e and not e[0].strip():
            e.pop(0)
        cleaned.append(e)
    return cleaned


def main():
    args = sys.argv[1:]
    sample, seed = 2000, 28
    if '--sample' in args:
        i = args.index('--sample'); sample = int(args[i + 1]); del args[i:i + 2]
    if '--seed' in args:
        i = args.index('--seed'); seed = int(args[i + 1]); del args[i:i + 2]
    export, index, command = args[0], args[1], args[2:]
    morvala = {}
    with open(export, encoding='utf-8') as f:
        next(f)
        for line in f:
            mother, foreign = line.rstrip('\n').split('\t')
            morvala.setdefault(index_key(foreign), set()).add(mother)
    keys = sorted({l.split('\t')[0] for l in open(index, encoding='utf-8') if l.strip()
                   and not l.startswith('00')})
    random.seed(seed)
    chosen = random.sample(keys, sample)
    found = exact = shared = 0
    misses, differs = [], []
    for key in chosen:
        entries = dict_entries(command, key)
        if len(entries) > 1:
            shared += 1
        expected = set()
        for e in entries:
            expected.update(translations(e))
        have = morvala.get(key)
        if have is not None:
            found += 1
            if have == expected:
                exact += 1
            elif len(differs) < 15:
                differs.append((key, sorted(expected - have)[:4], sorted(have - expected)[:4]))
        elif len(misses) < 15:
            misses.append(key)
    print(f'keys asked: {sample} (seed {seed}); dict gives several entries for {shared} of them')
    print(f'found: {found} ({100.0 * found / sample:.2f} %)')
    print(f'exactly dict\'s translations: {exact} ({100.0 * exact / sample:.2f} %)')
    for key in misses:
        print(f'  missing: {key}')
    for key, only_dict, only_morvala in differs:
        print(f'  differs: {key}: only dict {only_dict}; only Morvala {only_morvala}')


if __name__ == '__main__':
    main()
