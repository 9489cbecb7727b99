#!/usr/bin/env python3
"""Writes assets/levels/level_database.json: the tile kinds and the levels in play order.

The first sixty levels climb gently: the first ones have two or three layers and three kinds, the
later ones six or seven layers and all twenty-four kinds. Every layer is mirror-symmetric both ways,
the way level designers draw them, and the filled cells always come in whole triples. The levels from
sixty on keep every kind and draw their shape (layers, fill, outline) per design; each design is
measured with `varnex-levels stats` and kept when the player-like bot wins about as many deals as the
curve asks for at that level, which drifts down slowly, and the solver nearly all of them. No two
levels share a layout: a design whose layout an earlier level has is passed over.

Everything is drawn from fixed seeds, so a run reproduces the checked-in file. Run it with --check
(the path of varnex-levels), which redraws every level the solver does not win and measures the later
levels; then `varnex-levels validate` and `varnex-levels stats` the file. With --redo and a list of
level ids it redesigns only those levels of the existing file: a few minutes, where a full run
takes 15-25. The checked-in file is a full run followed by `--redo 67,82,105`.
"""

import argparse
import concurrent.futures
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

# The levels players had before the curve was measured: they keep their numbers and their layouts.
FIRST_LEVELS = 60
LEVEL_COUNT = 200
VARIANTS = 8
LATE_VARIANTS = 24
LATE_SEED = 52000
# The level the desktop frame benchmark plays is the largest; later levels stay below it.
MOST_TILES = 312
# The bot's share of won deals the later levels aim at: from the first sixty's last levels down
# slowly to where tools decide a level, within a window wide enough to take a design in a few draws.
CURVE_START = 55.0
CURVE_END = 43.0
CURVE_WINDOW = 6.0
# The second set of design deals, on which every later level is measured again before it ships.
SECOND_SEED = 202
SMOOTH_WINDOW = 5.0
SMOOTH_LIMIT = 8.0
SMOOTH_ROUNDS = 2
# The deals a design is judged on differ from the tool's default ones, so a solve of the shipped
# file with its default seed is a fresh check, not a replay of the design's own test.
DESIGN_SEED = 101
# Further draws tried when a single level is redesigned to sit between its neighbours.
REFIT_VARIANTS = 96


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
    """One design for one of the first levels; later variants are other draws, from the fifth on
    with a layer less."""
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
    return level_of(size, layers)


def make_late_level(level_id, variant):
    """One design for a level from sixty on, built like the last of the first levels (a top layer
    of one of the four outlines, scattered odd layers, full even ones, so about two tiles of every
    kind are in sight) with its own size, layer count and fill per draw: neighbouring levels look
    different and the draws spread over a range of difficulty for the curve to choose from."""
    rng = random.Random(LATE_SEED + 1000 * level_id + variant)
    size = rng.choice([7, 7, 8])
    layer_count = rng.choice([5, 6, 6, 7])
    share = rng.uniform(0.55, 0.72)
    styles = ["full", "ring", "diamond", "scatter"]
    layers = [symmetric_mask(size, max(share, 0.6), rng, rng.choice(styles))]
    for i in range(1, layer_count):
        edge = size if i % 2 == 0 else size + 1
        layers.append(symmetric_mask(edge, share, rng, "scatter" if i % 2 else "full"))
    balance_to_triples(layers, rng)
    return level_of(size, layers)


def level_of(size, layers):
    return {
        "firstLayerSize": size,
        "layers": [{"rows": ["".join("#" if c else "." for c in row) for row in layer]} for layer in layers],
    }


def layout_of(level):
    """What makes two levels the same board: the size and the filled cells of every layer down to the
    last one that holds a tile (the level tool's uniqueness check uses the same rule)."""
    layers = [tuple(layer["rows"]) for layer in level["layers"]]
    while layers and all("#" not in row for row in layers[-1]):
        layers.pop()
    return level["firstLayerSize"], tuple(layers)


def tiles_of(level):
    return sum(row.count("#") for layer in level["layers"] for row in layer["rows"])


def curve_target(level_id):
    progress = (level_id - FIRST_LEVELS) / (LEVEL_COUNT - 1 - FIRST_LEVELS)
    return CURVE_START + (CURVE_END - CURVE_START) * progress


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


def measure(tool, levels, candidate, level_id, scratch, seed=DESIGN_SEED):
    """(solver %, bot %) for the candidate as level `level_id`, measured on the design deals, or on
    the tool's default ones when `seed` is None."""
    write(scratch, database_with(levels[:level_id] + [candidate]))
    seed_option = [] if seed is None else ["--seed", str(seed)]
    run = subprocess.run([tool, "stats", str(scratch), "--level", str(level_id), "--deals", "100", *seed_option,
                          "--out", str(scratch.with_suffix(".png"))],
                         capture_output=True, text=True)
    for line in run.stdout.splitlines():
        fields = line.split()
        if fields and fields[0] == str(level_id):
            return float(fields[4]), float(fields[5])
    sys.exit(f"level {level_id}: varnex-levels stats gave no figures:\n{run.stdout}{run.stderr}")


def late_designs(tool, first_levels, level_id):
    """The designs for a later level the solver wins, best first: those it wins in 97% of the
    deals before those it wins in 94%, each group nearest the curve first. The search stops at the
    first design that is both. Depends only on the level id, so levels run in parallel."""
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    # Levels between the first ones and this one only fill positions: kinds depend on the id alone.
    levels = first_levels + [first_levels[0]] * (level_id - len(first_levels))
    target = curve_target(level_id)
    designs = []
    for variant in range(LATE_VARIANTS):
        candidate = make_late_level(level_id, variant)
        if tiles_of(candidate) > MOST_TILES:
            continue
        solver, bot = measure(tool, levels, candidate, level_id, scratch)
        if solver < 94:
            continue
        designs.append((solver < 97, abs(bot - target), variant, bot, candidate))
        if solver >= 97 and abs(bot - target) <= CURVE_WINDOW:
            break
    designs.sort(key=lambda design: design[:3])
    return designs


def estimate_of(tool, levels, level_id):
    """The bot's share on a level over both sets of design deals, 200 deals in all."""
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    shares = [measure(tool, levels, levels[level_id], level_id, scratch, seed)[1] for seed in (DESIGN_SEED, SECOND_SEED)]
    return sum(shares) / len(shares)


def smoothed_design(tool, levels, level_id, layouts):
    """A redesign of a level that stands out of the curve, judged on both sets of design deals
    (200 deals: choosing among designs by one sample of 100 favours those it flatters)."""
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    target = curve_target(level_id)
    best = None
    for variant in range(LATE_VARIANTS, 2 * LATE_VARIANTS):
        candidate = make_late_level(level_id, variant)
        if tiles_of(candidate) > MOST_TILES or layout_of(candidate) in layouts:
            continue
        first = measure(tool, levels, candidate, level_id, scratch)
        if first[0] < 95:
            continue
        second = measure(tool, levels, candidate, level_id, scratch, SECOND_SEED)
        solver, bot = (first[0] + second[0]) / 2, (first[1] + second[1]) / 2
        if solver >= 95 and (best is None or abs(bot - target) < abs(best[0] - target)):
            best = (bot, variant, candidate)
        if best is not None and abs(best[0] - target) <= SMOOTH_WINDOW:
            break
    return best


def smooth(tool, levels, pool):
    """Measures every later level on both sets of design deals and redesigns those that lie far from
    the curve or well below both neighbours, until none does or the rounds run out."""
    late_ids = list(range(FIRST_LEVELS, LEVEL_COUNT))
    estimate = dict(zip(late_ids, pool.map(lambda level_id: estimate_of(tool, levels, level_id), late_ids)))
    layouts = {layout_of(level) for level in levels}
    for _ in range(SMOOTH_ROUNDS):
        def stands_out(level_id):
            neighbours = [estimate[n] for n in (level_id - 1, level_id + 1) if n in estimate]
            return (abs(estimate[level_id] - curve_target(level_id)) > SMOOTH_LIMIT or
                    estimate[level_id] < min(neighbours) - SMOOTH_LIMIT)

        redo = [level_id for level_id in late_ids if stands_out(level_id)]
        designs = pool.map(lambda level_id: smoothed_design(tool, levels, level_id, layouts), redo)
        for level_id, design in zip(redo, designs):
            if design is None or layout_of(design[2]) in layouts:
                print(f"level {level_id}: kept at {estimate[level_id]:.0f}%, no smoother design", flush=True)
                continue
            bot, variant, candidate = design
            print(f"level {level_id}: {estimate[level_id]:.0f}% redesigned, design {variant}, bot {bot:.0f}%",
                  flush=True)
            layouts.add(layout_of(candidate))
            levels[level_id] = candidate
            estimate[level_id] = bot


def refitted_design(tool, levels, level_id, layouts):
    """A redesign of a level whose bot share, on the deals `varnex-levels stats` uses, lies between its
    neighbours' shares on those deals; failing that, the design nearest that band. The shipped file is
    judged on those deals, so a level fitted on the design deals alone can still dip below both."""
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    band = sorted(measure(tool, levels, levels[n], n, scratch, None)[1] for n in (level_id - 1, level_id + 1))
    best = None
    for variant in range(2 * LATE_VARIANTS, 2 * LATE_VARIANTS + REFIT_VARIANTS):
        candidate = make_late_level(level_id, variant)
        if tiles_of(candidate) > MOST_TILES or layout_of(candidate) in layouts:
            continue
        solver, bot = measure(tool, levels, candidate, level_id, scratch, None)
        if solver < 95:
            continue
        distance = max(band[0] - bot, bot - band[1], 0.0)
        if best is None or distance < best[0]:
            best = (distance, bot, variant, candidate)
        if distance == 0.0:
            break
    return band, best


def refit(tool, path, level_ids, pool):
    """Redesigns only the given levels of the file at `path`, leaving every other level as it is."""
    levels = json.loads(path.read_text(encoding="utf-8"))["levels"]
    layouts = {layout_of(level) for level in levels}
    designs = pool.map(lambda level_id: refitted_design(tool, levels, level_id, layouts), level_ids)
    for level_id, (band, design) in zip(level_ids, designs):
        if design is None or layout_of(design[3]) in layouts:
            print(f"level {level_id}: kept, no fresh design the solver wins", flush=True)
            continue
        distance, bot, variant, candidate = design
        fit = "between" if distance == 0.0 else "nearest to"
        print(f"level {level_id}: design {variant}, bot {bot:.0f}%, {fit} {band[0]:.0f}% and {band[1]:.0f}%",
              flush=True)
        layouts.add(layout_of(candidate))
        levels[level_id] = candidate
    write(path, database_with(levels))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parents[2] / "assets/levels/level_database.json")
    parser.add_argument("--check", metavar="VARNEX_LEVELS",
                        help="redesign every level the solver does not win and fit the later ones to the curve")
    parser.add_argument("--jobs", type=int, default=4, help="later levels measured at once")
    parser.add_argument("--redo", metavar="IDS", type=lambda text: [int(i) for i in text.split(",")],
                        help="comma-separated level ids to redesign in the existing --out file; needs --check")
    args = parser.parse_args()
    if args.redo is not None:
        if args.check is None:
            sys.exit("--redo measures its designs: pass --check")
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            refit(args.check, args.out, args.redo, pool)
        return
    levels = []
    layouts = set()
    scratch = Path(tempfile.mkdtemp()) / "candidate.json"
    for level_id in range(FIRST_LEVELS):
        for variant in range(VARIANTS):
            candidate = make_level(level_id, variant)
            if layout_of(candidate) in layouts:
                continue
            if args.check is None or solvable(args.check, levels + [candidate], level_id, scratch):
                break
        else:
            sys.exit(f"level {level_id}: no design the solver wins; change layer_shape")
        levels.append(candidate)
        layouts.add(layout_of(candidate))
    if args.check is None:
        sys.exit("the levels from sixty on are chosen by measuring them: pass --check")
    late_ids = range(FIRST_LEVELS, LEVEL_COUNT)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        first_levels = list(levels)
        designs = pool.map(lambda level_id: late_designs(args.check, first_levels, level_id), late_ids)
        for level_id, ranked in zip(late_ids, designs):
            fresh = [design for design in ranked if layout_of(design[-1]) not in layouts]
            if not fresh:
                pool.shutdown(cancel_futures=True)
                sys.exit(f"level {level_id}: no design the solver wins; change make_late_level")
            _, _, variant, bot, candidate = fresh[0]
            print(f"level {level_id}: design {variant}, bot {bot:.0f}% for {curve_target(level_id):.0f}%",
                  flush=True)
            levels.append(candidate)
            layouts.add(layout_of(candidate))
        smooth(args.check, levels, pool)
    write(args.out, database_with(levels))


if __name__ == "__main__":
    main()
