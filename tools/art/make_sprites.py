#!/usr/bin/env python3
"""Draws every picture of the game as SVG under assets/Sprites/.

Usage: python3 tools/art/make_sprites.py [--out ASSETS_DIR] [--check]
The output is deterministic; --check exits 1 when a file on disk differs from what the script draws (or is
missing), without writing anything.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import companions  # noqa: E402
import frames  # noqa: E402
import gear  # noqa: E402
import resources  # noqa: E402
import tiles  # noqa: E402
import ui  # noqa: E402

MODULES = [resources, gear, frames, companions, tiles, ui]


def all_pictures():
    """Resource path (under assets/, without extension) -> SVG text."""
    pictures = {}
    for module in MODULES:
        for path, svg in module.pictures().items():
            if path in pictures:
                raise ValueError(f"picture drawn twice: {path}")
            pictures[path] = svg.text()
    return pictures


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets"), help="assets directory")
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    args = parser.parse_args()

    stale = []
    for path, text in sorted(all_pictures().items()):
        file = os.path.join(args.out, path + ".svg")
        if args.check:
            try:
                with open(file, encoding="utf-8") as handle:
                    if handle.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8", newline="\n") as handle:
            handle.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
