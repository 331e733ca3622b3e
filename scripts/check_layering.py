#!/usr/bin/env python3
"""Checks the layers of the code base and exits non-zero with one line per fault.

  check_layering.py LAYERING_JSON SRC_DIR

LAYERING_JSON is what CMake writes (build/layering.json): every library of ours with the
folders its sources must lie in, its sources and the libraries of ours it links directly.

Faults:
  - a library compiles a source outside its own folders;
  - libraries link in a cycle;
  - an engine library (src/platform) links a game library;
  - an engine file includes a game header;
  - game, content or app code sees an SDL, GL, Recast/Detour or JSON header, directly or
    through the headers it includes.
"""
import json
import os
import re
import sys

GAME_DIRS = ("profile", "run", "player", "enemies", "projectiles", "ui", "menu", "scenes", "app")
FORBIDDEN = re.compile(r"^(SDL2?/|SDL[._]|epoxy/|GL/|GLES|Detour|Recast|DetourCrowd|nlohmann/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def under(path, root):
    return os.path.commonpath([path, root]) == root


def check_libraries(libs, src, faults):
    platform = os.path.join(src, "platform")
    for name, lib in libs.items():
        for s in lib["sources"]:
            if not any(under(s, r) for r in lib["roots"]):
                faults.append(f"{name} compiles {os.path.relpath(s, src)}, outside its folders "
                              f"{[os.path.relpath(r, src) for r in lib['roots']]}")
    engine = {n for n, l in libs.items() if l["roots"] and all(under(r, platform) for r in l["roots"])}
    for name in sorted(engine):
        for dep in libs[name]["links"]:
            if dep not in engine:
                faults.append(f"engine library {name} links game library {dep}")

    state = {}  # 1 = on the stack, 2 = done

    def visit(n, stack):
        state[n] = 1
        stack.append(n)
        for d in libs.get(n, {}).get("links", []):
            if state.get(d) == 1:
                cycle = stack[stack.index(d):] + [d]
                faults.append("libraries link in a cycle: " + " -> ".join(cycle))
            elif d not in state:
                visit(d, stack)
        stack.pop()
        state[n] = 2

    for n in sorted(libs):
        if n not in state:
            visit(n, [])


def includes_of(path, cache):
    if path not in cache:
        with open(path, encoding="utf-8", errors="replace") as f:
            cache[path] = INCLUDE.findall(f.read())
    return cache[path]


def resolve(inc, here, src):
    for base in (src, os.path.dirname(here)):
        p = os.path.normpath(os.path.join(base, inc))
        if os.path.isfile(p):
            return p
    return None


def check_includes(src, faults):
    cache = {}
    files = []
    for root, _, names in os.walk(src):
        for n in names:
            if n.endswith((".hpp", ".cpp", ".h")):
                files.append(os.path.join(root, n))
    platform = os.path.join(src, "platform")
    game_roots = [os.path.join(src, d) for d in GAME_DIRS]
    for f in sorted(files):
        rel = os.path.relpath(f, src)
        if under(f, platform):
            for kind, inc in includes_of(f, cache):
                if kind == '"' and inc.split("/")[0] in GAME_DIRS:
                    faults.append(f"engine file {rel} includes game header {inc}")
            continue
        if not any(under(f, r) for r in game_roots):
            continue
        # Walk the quoted includes (our own headers) and report the first forbidden header seen.
        seen = {f: None}
        queue = [f]
        reported = set()
        while queue:
            cur = queue.pop(0)
            for kind, inc in includes_of(cur, cache):
                if kind == "<" or not resolve(inc, cur, src):
                    if FORBIDDEN.match(inc) and inc not in reported:
                        reported.add(inc)
                        chain = [cur]
                        while seen[chain[-1]]:
                            chain.append(seen[chain[-1]])
                        via = " <- ".join(os.path.relpath(c, src) for c in chain)
                        faults.append(f"{rel} sees <{inc}> (via {via})")
                    continue
                p = resolve(inc, cur, src)
                if p not in seen:
                    seen[p] = cur
                    queue.append(p)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1]) as f:
        libs = json.load(f)
    src = os.path.realpath(sys.argv[2])
    libs = {n: {"roots": [os.path.realpath(r) for r in l["roots"]],
                "sources": [os.path.realpath(s) for s in l["sources"]],
                "links": l["links"]} for n, l in libs.items()}
    faults = []
    check_libraries(libs, src, faults)
    check_includes(src, faults)
    for line in faults:
        print(line)
    print(f"layering: {len(libs)} libraries, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
