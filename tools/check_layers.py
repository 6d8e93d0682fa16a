#!/usr/bin/env python3
"""Checks that every #include in Morvala's sources runs downwards through the layers.

Layers, lowest first (docs/architecture.md draws them):
  0 common        common/                  logic every program links (Qt Core)
  1 database      common/database/         the access layer over SQLite (Qt Core)
  2 logic         <subsystem>/, help/, tools/...   a subsystem's logic (no widgets)
  3 services      common/ui/, help/windows/        window services every window shares
  4 windows       <subsystem>/windows/     a subsystem's windows
  5 program       any main.cpp             a program's composition root; nothing includes it

A file may include files of its own layer or a lower one. Besides, the folders must not use each
other in a circle (shell -> settings -> shell), even within one layer.

Includes are flat ("settings.h"): a name resolves to the file beside the including file, or else to
the one project header of that name. Usage: check_layers.py [SOURCE_DIR] [--graph]
Exit status 0 when every include runs downwards, 1 otherwise (each offence printed).
"""

import os
import re
import sys

LAYER_NAMES = ["common", "database", "logic", "services", "windows", "program"]
SKIP_TOP = {"tests", "bench", "data", "docs", "scripts", "build", ".git", ".ci"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    folder = os.path.dirname(path)
    if os.path.basename(path) == "main.cpp":
        return 5
    if folder == "common":
        return 0
    if folder == "common/database":
        return 1
    if folder in ("common/ui", "help/windows"):
        return 3
    if folder.endswith("/windows"):
        return 4
    return 2


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = rel.split(os.sep)[0]
        if top in SKIP_TOP or (rel != "." and top.startswith(".")) or top.startswith("build"):
            dirnames[:] = []
            continue
        for name in filenames:
            if name.endswith((".cpp", ".h")):
                yield os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/")


def find_cycle(edges):
    """One circle in the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    files = sorted(source_files(root))
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)

    offences = []
    edges = {}
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        here = os.path.dirname(f)
        for name in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(here, name)).replace(os.sep, "/")
            if beside in by_name.get(os.path.basename(name), []):
                target = beside
            else:
                candidates = by_name.get(os.path.basename(name), [])
                if not candidates:
                    continue  # a generated file (moc) or a library's header
                if len(candidates) > 1:
                    offences.append(f"{f}: \"{name}\" is ambiguous: {', '.join(candidates)}")
                    continue
                target = candidates[0]
            if os.path.basename(target) == "main.cpp":
                offences.append(f"{f}: includes the program file {target}")
            if layer_of(target) > layer_of(f):
                offences.append(
                    f"{f} ({LAYER_NAMES[layer_of(f)]}) includes {target} ({LAYER_NAMES[layer_of(target)]})")
            source_folder, target_folder = here, os.path.dirname(target)
            if os.path.basename(f) == "main.cpp":
                continue  # the composition root may know every folder; nothing includes it
            if source_folder != target_folder:
                edges.setdefault(source_folder, set()).add(target_folder)

    cycle = find_cycle(edges)
    if cycle:
        offences.append("folders use each other in a circle: " + " -> ".join(cycle))

    if "--graph" in argv:
        for folder in sorted(edges, key=lambda d: (-layer_of(d + "/x"), d)):
            targets = ", ".join(sorted(edges[folder]))
            print(f"{folder} [{LAYER_NAMES[layer_of(folder + '/x')]}] -> {targets}")

    for offence in offences:
        print(offence)
    print(f"{len(files)} files checked, {sum(len(v) for v in edges.values())} folder links, "
          f"{len(offences)} offences")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
