#!/usr/bin/env python3
"""Fails on an #include that crosses the layers the wrong way, and on a layer library whose links
differ from the layers it may use. The layers and their directions are read from the one table in
docs/ARCHITECTURE.md, between the <!-- layers --> and <!-- /layers --> markers."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ARCHITECTURE = ROOT / "docs" / "ARCHITECTURE.md"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LIBRARY = re.compile(r"varnex_library\((\w+)\s+DIRS\s.*?LINKS\s+([^)]*)\)", re.S)
LINKS = re.compile(r"target_link_libraries\(varnex_(\w+)\s+PUBLIC\s+([^)]*)\)")
# Test-only helpers and the tools under test, which every test may use, wherever its layer sits.
TEST_HELPERS = ("support/", "publisher_devserver/", "level_tool/")


def read_layers():
    """Layer name -> (folders, names it may use directly), in the table's order."""
    text = ARCHITECTURE.read_text(encoding="utf-8")
    table = re.search(r"<!-- layers -->(.*?)<!-- /layers -->", text, re.S)
    if not table:
        sys.exit(f"{ARCHITECTURE}: no layer table between <!-- layers --> and <!-- /layers -->")
    layers = {}
    for row in table.group(1).splitlines():
        cells = [cell.strip() for cell in row.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[0] or cells[0] == "Layer" or set(cells[0]) <= set("-: "):
            continue
        folders = re.findall(r"`([^`]+)`", cells[1])
        uses = [name.strip() for name in cells[2].split(",") if name.strip() not in ("", "—", "-")]
        layers[cells[0]] = (folders, uses)
    for name, (_, uses) in layers.items():
        for used in uses:
            if used not in layers:
                sys.exit(f"{ARCHITECTURE}: layer {name} uses unknown layer {used}")
    return layers


def below(layers):
    """Layer name -> every layer it may reach, itself included, directly or through another."""
    reach = {}

    def visit(name, path):
        if name in path:
            sys.exit(f"{ARCHITECTURE}: the layers form a cycle: {' -> '.join(path + (name,))}")
        if name not in reach:
            found = {name}
            for used in layers[name][1]:
                found |= visit(used, path + (name,))
            reach[name] = found
        return reach[name]

    for name in layers:
        visit(name, ())
    return reach


def layer_of(path, folders):
    """The layer of a path relative to src/ or tests/: the one with the longest matching folder."""
    best, length = None, -1
    for folder, name in folders.items():
        if (path == folder or path.startswith(folder + "/")) and len(folder) > length:
            best, length = name, len(folder)
    return best


def check_includes(layers, reach):
    folders = {folder: name for name, (names, _) in layers.items() for folder in names}
    problems = []
    for tree in ("src", "tests"):
        base = ROOT / tree
        for source in sorted(base.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            own = layer_of(source.relative_to(base).as_posix(), folders)
            if own is None:
                continue
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or (source.parent / match.group(1)).exists():
                    continue
                target = match.group(1)
                if tree == "tests" and target.startswith(TEST_HELPERS):
                    continue
                other = layer_of(target, folders)
                if other is None:
                    problems.append(f'{source.relative_to(ROOT)}:{number}: "{target}" is in no layer')
                elif other not in reach[own]:
                    problems.append(
                        f'{source.relative_to(ROOT)}:{number}: {own} may not include "{target}" ({other})')
    return problems


def check_links(layers):
    text = (ROOT / "src" / "CMakeLists.txt").read_text(encoding="utf-8")
    problems = []
    libraries = {
        name: set(re.findall(r"varnex_(\w+)", links)) for name, links in LIBRARY.findall(text) + LINKS.findall(text)
    }
    for name, (_, uses) in layers.items():
        if name not in libraries:
            continue
        if libraries[name] != set(uses):
            problems.append(f"src/CMakeLists.txt: varnex_{name} links {sorted(libraries[name])}, "
                            f"its layer uses {sorted(uses)}")
    return problems


def main():
    layers = read_layers()
    problems = check_includes(layers, below(layers)) + check_links(layers)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) or link(s) break the layers of docs/ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
