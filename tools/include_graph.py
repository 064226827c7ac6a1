#!/usr/bin/env python3
"""Lists the include circles and the upward includes of the product sources.

Usage: include_graph.py [source root]   (default: the folder above tools/)

Reads the #include "..." lines of every .h and .cpp under the product folders
and resolves each as the build does: beside the including file, then from the
source root (the one include directory every CMake list adds).

A module is a header and the .cpp files of its folder named after it: X.cpp,
and XMore.cpp where no XMore.h exists (a class whose code is split by
concern). A .cpp without such a header is a module of its own.

Reported, one line each:
- circle: modules that reach each other through includes (a strongly
  connected component of more than one module);
- folder circle: folders (top folders and their first subfolders) that reach
  each other through includes;
- upward: an include from a layer to a higher one in LAYERS, or from a layer
  kept apart to anything it may not use;
- game: an include from one game's folder into the other's.
Prints nothing and exits 0 when there is none, else exits 1.
"""

import os
import re
import sys

PRODUCT_FOLDERS = ["chess", "client", "controls", "dlgfrms", "engine", "go", "models",
                   "platform", "protocol", "rooms", "shell", "updater"]

# Widget-free model modules of go/ and chess/: the build links them below the
# protocol catalogue, the dialogs and the client (zq_go, zq_chess).
GO_MODEL = ["go/" + m for m in [
    "CZQGoStone", "ZQGoRecords", "CZQGOGameRuleInfo", "CZQGoSGFInfo",
    "CZQGoBoard", "CZQGOHistory", "CZQGoOrbitJudge", "GoLangText"]]
CHESS_RULES = ["chess/" + m for m in [
    "CZQChessDef", "CZQCCLogicDef", "CZQICLogicDef", "CZQCChsGameRuleInfo",
    "CZQIChsGameRuleInfo", "CZQChessBoardBase", "CZQCCBoard", "CZQICBoard",
    "CZQCCHistory", "CZQICHistory", "CZQChessQiPu", "XmlDocument"]]

# Lowest first: a file may include its own layer and the layers below it.
# An entry names a folder (with everything under it) or a module; the longest
# entry that matches a file gives its layer.
LAYERS = [
    ("engine", ["engine"]),
    ("platform", ["platform"]),
    ("game model", GO_MODEL + CHESS_RULES + ["models/bets"]),
    ("protocol", ["protocol"]),
    ("lesson records", ["models/lessons"]),
    ("controls", ["controls"]),
    ("shell", ["shell"]),
    ("dialogs", ["dlgfrms"]),
    ("client", ["client"]),
    ("shared room parts", ["rooms"]),
    ("go boards and play room", ["go"]),
    ("go rooms", ["go/rooms"]),
    ("go lessons", ["go/lessons"]),
    ("chess boards", ["chess"]),
    ("chess play", ["chess/play"]),
    ("chess rooms", ["chess/rooms"]),
    ("chess lessons", ["chess/lessons"]),
    ("program", ["shell/program"]),
]
# The two games stand side by side above the shared room parts: neither
# includes the other, whatever their layers' order says.
GAMES = ["go", "chess"]
# Layers apart from the order, with the only layers they may include.
APART = [
    ("updater", ["updater"], ["platform", "protocol"]),
]

# The engine library names its headers from its core folder, as its CMake list does.
ENGINE_CORE = os.path.join("engine", "core")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def source_files(root):
    files = []
    for top in PRODUCT_FOLDERS:
        for folder, subfolders, names in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def includes_of(root, path, known):
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for line in text:
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            for candidate in (os.path.join(os.path.dirname(path), name), name,
                              os.path.join(ENGINE_CORE, name)):
                candidate = os.path.normpath(candidate)
                if candidate in known:
                    found.append(candidate)
                    break
    return found


def module_of(path, headers):
    folder, name = os.path.split(path)
    stem = os.path.splitext(name)[0]
    if path.endswith(".cpp") and os.path.join(folder, stem + ".h") not in headers:
        owners = [h for h in headers_in(folder, headers)
                  if stem.startswith(h) and stem[len(h):][:1].isupper()]
        if owners:
            stem = max(owners, key=len)
    return os.path.join(folder, stem)


_stems = {}


def headers_in(folder, headers):
    if folder not in _stems:
        _stems[folder] = [os.path.splitext(os.path.basename(h))[0]
                          for h in headers if os.path.dirname(h) == folder]
    return _stems[folder]


def folder_of(path, module):
    """The folder a file counts in: its top folder and first subfolder, or the
    layer that names its module."""
    layer = layer_of(module)
    if layer and layer[0] == module:
        return layer[2]
    return "/".join(os.path.dirname(path).split("/")[:2])


def components(graph):
    """Strongly connected components of more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, targets = work[-1]
            advanced = False
            for target in targets:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(graph[target]))))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return sorted(found)


def layer_of(module):
    best = None
    for rank, (name, entries) in enumerate(LAYERS):
        for entry in entries:
            if module == entry or module.startswith(entry + "/"):
                if best is None or len(entry) > len(best[0]):
                    best = (entry, rank, name)
    for name, entries, _ in APART:
        for entry in entries:
            if module == entry or module.startswith(entry + "/"):
                if best is None or len(entry) > len(best[0]):
                    best = (entry, None, name)
    return best


def game_of(path):
    top = path.split("/")[0]
    return top if top in GAMES else None


def upward(source, target):
    """Why including target from source runs upward, or None."""
    if game_of(source) and game_of(target) and game_of(source) != game_of(target):
        return "game"
    own, other = layer_of(source), layer_of(target)
    if own is None or other is None or own[2] == other[2]:
        return None
    for name, _, allowed in APART:
        if own[2] == name:
            return None if other[2] in allowed else "apart"
        if other[2] == name:
            return "apart"
    return "upward" if other[1] > own[1] else None


def problems(root):
    files = source_files(root)
    known = set(files)
    headers = {f for f in files if f.endswith(".h")}
    modules, folders, lines = {}, {}, []
    for path in files:
        source = module_of(path, headers)
        modules.setdefault(source, set())
        own_folder = folder_of(path, source)
        folders.setdefault(own_folder, set())
        for target_file in includes_of(root, path, known):
            target = module_of(target_file, headers)
            if target != source:
                modules[source].add(target)
                modules.setdefault(target, set())
            target_folder = folder_of(target_file, target)
            if target_folder != own_folder:
                folders[own_folder].add(target_folder)
                folders.setdefault(target_folder, set())
            why = upward(source, target)
            if why:
                lines.append("%s include: %s (%s) -> %s (%s)" % (
                    why, path, layer_of(source)[2], target_file, layer_of(target)[2]))
    for members in components(modules):
        lines.append("circle: " + " <-> ".join(members))
    for members in components(folders):
        lines.append("folder circle: " + " <-> ".join(members))
    return lines


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    lines = problems(os.path.abspath(root))
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
