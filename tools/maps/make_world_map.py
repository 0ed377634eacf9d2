#!/usr/bin/env python3
"""Writes the world map, assets/Maps/World.tmj, from the hand-drawn plan below.

Usage: python3 tools/maps/make_world_map.py [--check]
The plan is the map as a level designer sees it, top row first; the file is a Tiled map (open it in Tiled to
paint on it, then bring the changes back here). --check exits 1 when the file on disk differs from the plan.

Plan legend:
  #  rock (blocked)        ~  water (blocked)      p  farmland under a farm plot (blocked)
  .  grass                 W  grass where a forest may grow      H  grass where a hunting ground may lie
  I E L F  the Ice, Earth, Lightning and Fire cities             M  a mine
"""

import argparse
import json
import os
import sys

ORIGIN_X, ORIGIN_Y = -5, -4  # the cell of the plan's bottom-left corner
# The sea round the plan: wide enough that the camera, centred on the token, never shows past the map's edge
# (half the screen is about 6 cells across and 10 cells up).
MARGIN_X, MARGIN_Y = 6, 11

PLAN = [  # y = 23 down to y = -4; x = -5 to 14
    "####################",
    "#~~~..WWWW.....##~~#",
    "#~~..WWWW.....#..~~#",
    "#~...WWW...ppp..##~#",
    "#....WW.....I...M..#",
    "##....W..........HH#",
    "#~....~~~....HHHHH.#",
    "#~~...~~~~...HHH...#",
    "#~..ppp.~~........##",
    "#....E...........~~#",
    "#..............~~~~#",
    "##.HHH.........~~~~#",
    "#..HHHH..##.......##",
    "#...HHH..###..WWW..#",
    "#..HH....##..WWWWW.#",
    "#..........WWWWW...#",
    "#~~~.......WWW.....#",
    "#~~~~..#.........###",
    "#~~~..###........HH#",
    "#~~...##......L.HHH#",
    "#~.....#.....ppp.HH#",
    "#...WWW............#",
    "##.WWWW....HHH....~#",
    "#..M.WW...HHHH...~~#",
    "#......F.........~~#",
    "#~....ppp......###~#",
    "#~~~...##...WWW..~~#",
    "####################",
]

PICTURES = [  # tile id -> picture; the first tile of the tileset is id 0
    "Sprites/Map/GrassPlain", "Sprites/Map/Grass", "Sprites/Map/Water", "Sprites/Map/Rock", "Sprites/Map/Farmland",
    "Sprites/Map/Forest", "Sprites/Map/Hunt", "Sprites/Map/Mine", "Sprites/Map/City_Ice", "Sprites/Map/City_Earth",
    "Sprites/Map/City_Lightning", "Sprites/Map/City_Fire",
] + [f"Sprites/Map/Shore_{mask}" for mask in range(1, 16)]
LAND = ".WHIELFMp"  # marks a water cell meets with a shore
CITY_PICTURES = {"I": "Sprites/Map/City_Ice", "E": "Sprites/Map/City_Earth", "L": "Sprites/Map/City_Lightning",
                 "F": "Sprites/Map/City_Fire"}
BLOCKED_PICTURES = {"#": "Sprites/Map/Rock", "~": "Sprites/Map/Water", "p": "Sprites/Map/Farmland"}


def gid(picture):
    return PICTURES.index(picture) + 1


def flowered(column, row):
    """A fixed sprinkle of flowered grass over the plain grass, about one cell in six."""
    return (column * 7 + row * 13 + column * row) % 6 == 0


def islet(column, row):
    """A fixed scatter of rocky islets in the sea."""
    return (column * 5 + row * 11) % 23 == 0 or (column * 3 + row * 7) % 29 == 0


def with_sea():
    """The plan inside its sea: water with rocky islets, the rock border of the plan kept."""
    width = len(PLAN[0])
    for row in PLAN:
        if len(row) != width:
            raise ValueError(f"plan row {row!r} is not {width} cells wide")
    full_width = width + 2 * MARGIN_X
    rows = []
    for r in range(len(PLAN) + 2 * MARGIN_Y):
        plan_row = r - MARGIN_Y
        row = ""
        for c in range(full_width):
            plan_column = c - MARGIN_X
            if 0 <= plan_row < len(PLAN) and 0 <= plan_column < width:
                row += PLAN[plan_row][plan_column]
            else:
                row += "#" if islet(c, r) else "~"
        rows.append(row)
    return rows


def shore_mask(plan, column, row):
    """The sides of a water cell that meet land: 1 up, 2 right, 4 down, 8 left."""
    mask = 0
    for bit, (dc, dr) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
        c, r = column + dc, row + dr
        if 0 <= r < len(plan) and 0 <= c < len(plan[0]) and plan[r][c] in LAND:
            mask |= bit
    return mask


def layers():
    plan = with_sea()
    width, height = len(plan[0]), len(plan)
    ground, blocked, shore, decoration, wood, hunt = ([0] * (width * height) for _ in range(6))
    for r, row in enumerate(plan):
        for c, mark in enumerate(row):
            i = r * width + c
            ground[i] = gid("Sprites/Map/Grass" if flowered(c, r) and mark in ".WH" else "Sprites/Map/GrassPlain")
            if mark in BLOCKED_PICTURES:
                blocked[i] = gid(BLOCKED_PICTURES[mark])
                if mark == "~" and shore_mask(plan, c, r):
                    shore[i] = gid(f"Sprites/Map/Shore_{shore_mask(plan, c, r)}")
            elif mark in CITY_PICTURES:
                decoration[i] = gid(CITY_PICTURES[mark])
            elif mark == "M":
                decoration[i] = gid("Sprites/Map/Mine")
            elif mark == "W":
                wood[i] = gid("Sprites/Map/Forest")
            elif mark == "H":
                hunt[i] = gid("Sprites/Map/Hunt")
            elif mark != ".":
                raise ValueError(f"plan mark {mark!r} means nothing")
    return width, height, [("Ground", ground, True), ("Blocked", blocked, True), ("Shore", shore, True),
                           ("Decoration", decoration, True),
                           ("Wood", wood, False), ("Hunt", hunt, False)]


def tiled_map():
    width, height, found = layers()
    tiles = [{"id": i, "image": "../" + picture + ".svg", "imagewidth": 128, "imageheight": 128,
              "properties": [{"name": "picture", "type": "string", "value": picture}]}
             for i, picture in enumerate(PICTURES)]
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": width, "height": height,
        "tilewidth": 64, "tileheight": 64, "nextlayerid": len(found) + 1, "nextobjectid": 1,
        "properties": [{"name": "originX", "type": "int", "value": ORIGIN_X - MARGIN_X},
                       {"name": "originY", "type": "int", "value": ORIGIN_Y - MARGIN_Y}],
        "tilesets": [{"firstgid": 1, "name": "Map", "tilewidth": 64, "tileheight": 64, "tilecount": len(PICTURES),
                      "columns": 0, "margin": 0, "spacing": 0, "grid": {"orientation": "orthogonal", "width": 1,
                                                                          "height": 1}, "tiles": tiles}],
        "layers": [{"id": n + 1, "name": name, "type": "tilelayer", "visible": visible, "opacity": 1, "x": 0,
                    "y": 0, "width": width, "height": height, "data": data}
                   for n, (name, data, visible) in enumerate(found)],
    }


def text():
    """The map as Tiled lays it out: one member a line, each layer's data one map row a line."""
    document = tiled_map()
    width = document["width"]
    rows = {}
    for layer in document["layers"]:
        data = layer["data"]
        key = f"@DATA{layer['id']}@"
        rows[key] = ",\n      ".join(",".join(str(gid) for gid in data[i:i + width])
                                    for i in range(0, len(data), width))
        layer["data"] = key
    out = json.dumps(document, indent=1)
    for key, block in rows.items():
        out = out.replace(f'"{key}"', "[\n      " + block + "\n     ]")
    return out + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the file on disk")
    args = parser.parse_args()
    file = os.path.join(root, "assets", "Maps", "World.tmj")
    wanted = text()
    if args.check:
        try:
            with open(file, encoding="utf-8") as handle:
                same = handle.read() == wanted
        except FileNotFoundError:
            same = False
        if not same:
            print("out of date: assets/Maps/World.tmj", file=sys.stderr)
        return 0 if same else 1
    with open(file, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
