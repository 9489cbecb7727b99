#!/usr/bin/env python3
"""Writes assets/levels/level_database.json: the tile kinds and the levels in play order.

The levels climb gently: the first ones have two or three layers and three kinds, the last ones
six or seven layers and all twenty-four kinds. Every layer is mirror-symmetric both ways, the way
level designers draw them, and the filled cells always come in whole triples. The output is checked in;
re-run this with --check (the path of varnex-levels) after changing it, which redraws every level
the solver does not win; then `varnex-levels validate` and `varnex-levels solve` the file.
"""

import argparse
import json
import random
import subprocess
import sys
import tempfile
from pathlib import Path

# Name, picture and the first level that uses the kind. The pictures differ in outline, not only in
# colour, so players who cannot tell red from green still tell every pair apart.
KINDS = [
    ("apple", "🍎", 0), ("banana", "🍌", 0), ("grapes", "🍇", 0),
    ("star", "⭐", 2), ("carrot", "🥕", 4), ("moon", "🌙", 6),
    ("fish", "🐟", 8), ("mushroom", "🍄", 10), ("bell", "🔔", 12),
    ("cactus", "🌵", 14), ("key", "🔑", 16), ("butterfly", "🦋", 18),
    ("anchor", "⚓", 20), ("rocket", "🚀", 22), ("snail", "🐌", 25),
    ("balloon", "🎈", 28), ("umbrella", "🌂", 31), ("guitar", "🎸", 34),
    ("octopus", "🐙", 37), ("ice_cream", "🍦", 40), ("tree", "🌲", 44),
    ("crab", "🦀", 48), ("magnet", "🧲", 52), ("gem", "💎", 56),
]

LEVEL_COUNT = 60
VARIANTS = 8
# The deals a design is judged on differ from the tool's default ones, so a solve of the shipped
# file with its default seed is a fresh check, not a replay of the design's own test.
DESIGN_SEED = 101


def layer_shape(level_id):
    """(first layer size N, number of layers, fill share of the deeper layers) for a level id.
    The board widens as kinds arrive, so the player always sees about two tiles of every kind."""
    if level_id < 3:
        return 3, 2, 0.8
    if level_id < 8:
        return 4, 2 + level_id % 2, 0.75
    if level_id < 16:
        return 5, 3 + level_id % 2, 0.7
    if level_id < 30:
        return 6, 4 + level_id % 2, 0.7
    if level_id < 40:
        return 6, 5 + level_id % 2, 0.65
    if level_id < 50:
        return 7, 5 + level_id % 2, 0.6
    return 7, 6 + level_id % 2, 0.65


def symmetric_mask(size, share, rng, style):
    """A size x size grid mirrored left-right and top-bottom, filled to about `share`."""
    half = (size + 1) // 2
    quarter = [[False] * half for _ in range(half)]
    for y in range(half):
        for x in range(half):
            if style == "full":
                quarter[y][x] = True
            elif style == "ring":
                quarter[y][x] = x == 0 or y == 0 or rng.random() < share * 0.5
            elif style == "diamond":
                quarter[y][x] = x + y >= half - 1 or rng.random() < share * 0.3
            else:
                quarter[y][x] = rng.random() < share
    grid = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            qx = x if x < half else size - 1 - x
            qy = y if y < half else size - 1 - y
            grid[y][x] = quarter[qy][qx]
    return grid


def count(layers):
    return sum(cell for layer in layers for row in layer for cell in row)


def balance_to_triples(layers, rng):
    """Toggles a random cell together with its mirror images until the count divides by 3. A cell
    off the centre lines has four images, one on a centre line two, the centre cell of an odd-sized
    layer one, so every remainder can be reached without breaking the symmetry."""
    while count(layers) % 3 != 0:
        layer = layers[rng.randrange(len(layers))]
        size = len(layer)
        y, x = rng.randrange(size), rng.randrange(size)
        images = {(y, x), (size - 1 - y, x), (y, size - 1 - x), (size - 1 - y, size - 1 - x)}
        filled = not layer[y][x]
        for iy, ix in images:
            layer[iy][ix] = filled


def make_level(level_id, variant):
    """One design for the level; later variants are other draws, from the fifth on with a layer less."""
    rng = random.Random(9000 + level_id + 1000 * variant)
    size, layer_count, share = layer_shape(level_id)
    if variant >= 4 and layer_count > 2:
        layer_count -= 1
    styles = ["full", "ring", "diamond", "scatter"]
    layers = []
    for i in range(layer_count):
        edge = size if i % 2 == 0 else size + 1
        if i == 0:
            style = styles[(level_id + variant) % 4] if level_id >= 3 else "full"
            layers.append(symmetric_mask(edge, max(share, 0.6), rng, style))
        else:
            layers.append(symmetric_mask(edge, share, rng, "scatter" if i % 2 else "full"))
    balance_to_triples(layers, rng)
    return {
        "firstLayerSize": size,
        "layers": [{"rows": ["".join("#" if c else "." for c in row) for row in layer]} for layer in layers],
    }


def database_with(levels):
    return {
        "selectedColor": [0.36, 0.73, 0.42, 1.0],
        "unselectedColor": [0.85, 0.85, 0.85, 1.0],
        "tintColor": [1.0, 1.0, 1.0, 1.0],
        "backgroundColor": [0.16, 0.18, 0.22, 1.0],
        "gridColor": [0.4, 0.4, 0.45, 1.0],
        "matchableObjects": [
            {"name": name, "picture": picture, "tileTemplate": "tiles/matchable", "availableFromLevel": first}
            for name, picture, first in KINDS
        ],
        "levels": levels,
    }


def write(path, database):
    """One line per kind and per layer, so a diff shows which rows of which level changed."""
    dump = lambda value: json.dumps(value, ensure_ascii=False)
    lines = ["{"]
    for key in ("selectedColor", "unselectedColor", "tintColor", "backgroundColor", "gridColor"):
        lines.append(f' "{key}": {dump(database[key])},')
    lines.append(' "matchableObjects": [')
    kinds = [f"  {dump(kind)}" for kind in database["matchableObjects"]]
    lines.append(",\n".join(kinds))
    lines.append(" ],")
    lines.append(' "levels": [')
    levels = []
    for level in database["levels"]:
        layers = ",\n".join(f"   {dump(layer)}" for layer in level["layers"])
        levels.append(f'  {{"firstLayerSize": {level["firstLayerSize"]}, "layers": [\n{layers}\n  ]}}')
    lines.append(",\n".join(levels))
    lines.append(" ]")
    lines.append("}")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def solvable(tool, levels, level_id, scratch):
    """True when the solver wins the candidate (the last of `levels`) in at least 97% of 100 deals."""
    write(scratch, database_with(levels))
    run = subprocess.run([tool, "solve", str(scratch), "--level", str(level_id), "--deals", "100", "--require", "97",
                          "--seed", str(DESIGN_SEED)],
                         capture_output=True, text=True)
    print(run.stdout.splitlines()[-1] if run.returncode == 0 else run.stdout.strip(), flush=True)
    return run.returncode == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parents[2] / "assets/levels/level_database.json")
    parser.add_argument("--check", metavar="VARNEX_LEVELS", help="redesign every level the solver does not win")
    args = parser.parse_args()
    levels = []
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    for level_id in range(LEVEL_COUNT):
        for variant in range(VARIANTS):
            candidate = make_level(level_id, variant)
            if args.check is None or solvable(args.check, levels + [candidate], level_id, scratch):
                break
        else:
            sys.exit(f"level {level_id}: no design the solver wins; change layer_shape")
        levels.append(candidate)
    write(args.out, database_with(levels))


if __name__ == "__main__":
    main()
