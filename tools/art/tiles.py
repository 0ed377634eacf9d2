"""Map pictures: ground tiles (seamless: nothing crosses a cell edge), forests, hunting grounds, mines, the
four walled cities, the player's token and the four move arrows."""

from icons import element_icon
from resources import outlined_stroke
from style import (ELEMENTS, ELEMENT_COLOURS, LINE, OUTLINE, SOIL, STONE, WHITE, WOOD, darker, flat, ink,
                   lighter, mix, shine, stroke)
from svg import Svg

GRASS = {"base": "#6CB64A", "dark": "#4E9538", "light": "#8ED064"}
MEADOW = {"base": "#93B64C", "dark": "#6F9236", "light": "#C9C46A"}
WATER = {"base": "#3F8FD6", "dark": "#2F73B8", "light": "#8CC8F2"}
ROCK = {"base": "#8D877C", "dark": "#6A645A", "light": "#B5AFA2"}
CANOPY = {"base": "#3F9A3A", "dark": "#2A7129", "light": "#6CC255"}
PINE = {"base": "#2E7D4A", "dark": "#1F5C36"}
CAVE = "#17120E"


def grass_ground(svg, colours=GRASS, tufts=True):
    svg.rect(0, 0, 128, 128, **flat(colours["base"]))
    for cx, cy, rx, ry in ((34, 30, 22, 10), (92, 84, 24, 11), (30, 100, 14, 7)):
        svg.ellipse(cx, cy, rx, ry, **flat(colours["light"], fill_opacity=0.35))
    if tufts:
        for x, y in ((20, 54), (70, 22), (104, 44), (56, 70), (84, 110), (18, 92), (46, 114), (108, 96)):
            svg.path(f"M{x - 5} {y} L{x - 7} {y - 7} M{x} {y} L{x} {y - 9} M{x + 5} {y} L{x + 7} {y - 7}",
                     **stroke(colours["dark"], 2.5))


def grass():
    svg = Svg()
    grass_ground(svg)
    for x, y, colour in ((40, 44, "#FFF1A8"), (90, 64, "#FFFFFF"), (64, 100, "#FFD36B")):
        for dx, dy in ((-3, 0), (3, 0), (0, -3), (0, 3)):
            svg.circle(x + dx, y + dy, 2.2, **flat(colour))
        svg.circle(x, y, 1.6, **flat("#E0873A"))
    return svg


def grass_plain():
    """The common ground: the grass without its flowers, so the flowered tile stays a sprinkle."""
    svg = Svg()
    grass_ground(svg)
    return svg


def farmland():
    """A tilled field beside a city, where a farm plot lies; the token walks round it."""
    svg = Svg()
    grass_ground(svg, tufts=False)
    svg.rect(10, 12, 108, 104, rx=10, **ink(SOIL["base"]))
    for y in (30, 52, 74, 96):
        svg.path(f"M20 {y} H108", **stroke(SOIL["dark"], 6))
        svg.path(f"M20 {y - 6} H108", **stroke(SOIL["light"], 2.5))
    svg.rect(10, 12, 108, 104, rx=10, fill="none", stroke=WOOD["dark"], stroke_width=LINE)
    svg.rect(18, 18, 30, 8, rx=4, **shine(0.3))
    return svg


def water():
    svg = Svg()
    svg.rect(0, 0, 128, 128, **flat(WATER["base"]))
    for cx, cy in ((34, 40), (94, 96), (90, 24), (26, 104)):
        svg.ellipse(cx, cy, 20, 8, **flat(WATER["dark"], fill_opacity=0.5))
    for x, y in ((20, 30), (64, 58), (84, 22), (28, 88), (82, 100)):
        svg.path(f"M{x} {y} q6 -6 12 0 q6 6 12 0", **stroke(WATER["light"], 3))
    for x, y in ((50, 20), (104, 68), (56, 110)):
        svg.circle(x, y, 2, **flat(WHITE, fill_opacity=0.8))
    return svg


SAND = {"base": "#E6D49A", "dark": "#C9B277"}
# The sides of a cell, by bit: 1 up, 2 right, 4 down, 8 left.
SIDES = ((1, "up"), (2, "right"), (4, "down"), (8, "left"))


def shore(mask):
    """Sand and foam along the sides of a water cell that meet land (mask: the sides' bits), over the water."""
    svg = Svg()
    strips = {"up": (0, 0, 128, 16), "right": (112, 0, 16, 128), "down": (0, 112, 128, 16), "left": (0, 0, 16, 128)}
    foam = {"up": "M0 20 H128", "right": "M108 0 V128", "down": "M0 108 H128", "left": "M20 0 V128"}
    for bit, side in SIDES:
        if mask & bit:
            svg.path(foam[side], **stroke(WHITE, 4, stroke_opacity=0.7))
    for bit, side in SIDES:
        if mask & bit:
            x, y, w, h = strips[side]
            svg.rect(x, y, w, h, **flat(SAND["base"]))
    for bit, side in SIDES:
        if mask & bit:
            x, y, w, h = strips[side]
            edge = {"up": f"M0 {y + h} H128", "right": f"M{x} 0 V128", "down": f"M0 {y} H128",
                    "left": f"M{x + w} 0 V128"}[side]
            svg.path(edge, **stroke(SAND["dark"], 3))
    return svg


def boulder(svg, x, y, size):
    k = size / 40
    pts = [(x - 20 * k, y + 12 * k), (x - 16 * k, y - 8 * k), (x - 4 * k, y - 18 * k), (x + 12 * k, y - 16 * k),
           (x + 20 * k, y - 2 * k), (x + 18 * k, y + 14 * k)]
    svg.ellipse(x + 2 * k, y + 14 * k, 22 * k, 6 * k, **flat("#000000", fill_opacity=0.22))
    svg.polygon(pts, **ink(ROCK["light"]))
    svg.polygon([(x + 20 * k, y - 2 * k), (x + 18 * k, y + 14 * k), (x - 20 * k, y + 12 * k),
                 (x + 4 * k, y + 4 * k)], **flat(ROCK["base"]))
    svg.polygon(pts, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.ellipse(x - 6 * k, y - 8 * k, 6 * k, 3 * k, transform=f"rotate(-25 {x - 6 * k} {y - 8 * k})",
                **shine(0.45))


def rock():
    svg = Svg()
    svg.rect(0, 0, 128, 128, **flat(ROCK["base"]))
    svg.path("M10 20 L26 30 L22 44 M70 8 L76 24 L96 30 M100 70 L114 84 M40 80 L52 92 L48 110 M8 70 L20 66",
             **stroke(ROCK["dark"], 2.5))
    for x, y, size in ((40, 46, 48), (92, 58, 34), (70, 100, 40), (20, 104, 22)):
        boulder(svg, x, y, size)
    return svg


def tree(svg, x, y, size):
    k = size / 40
    svg.ellipse(x + 4 * k, y + 18 * k, 16 * k, 5 * k, **flat("#000000", fill_opacity=0.25))
    svg.rect(x - 4 * k, y, 8 * k, 18 * k, rx=2, **ink(WOOD["bark"], 3))
    svg.circle(x, y - 8 * k, 17 * k, **ink(CANOPY["dark"]))
    svg.circle(x - 2 * k, y - 10 * k, 14 * k, **flat(CANOPY["base"]))
    svg.circle(x - 7 * k, y - 16 * k, 5 * k, **flat(CANOPY["light"]))
    svg.circle(x, y - 8 * k, 17 * k, fill="none", stroke=OUTLINE, stroke_width=LINE)


def pine(svg, x, y, size):
    k = size / 40
    svg.ellipse(x + 4 * k, y + 20 * k, 14 * k, 4.5 * k, **flat("#000000", fill_opacity=0.25))
    svg.rect(x - 3 * k, y + 8 * k, 6 * k, 12 * k, **ink(WOOD["bark"], 3))
    for top, half, base in ((-26, 10, -6), (-16, 14, 4), (-6, 17, 12)):
        svg.polygon([(x, y + top * k), (x + half * k, y + base * k), (x - half * k, y + base * k)],
                    **ink(PINE["base"]))
        svg.polygon([(x, y + top * k), (x + half * k, y + base * k), (x + 2 * k, y + base * k)],
                    **flat(PINE["dark"]))
    svg.polygon([(x - 1 * k, y - 20 * k), (x - 6 * k, y - 8 * k), (x - 3 * k, y - 8 * k)], **shine(0.35))


def forest():
    svg = Svg()
    grass_ground(svg, tufts=False)
    pine(svg, 90, 34, 40)
    tree(svg, 36, 40, 44)
    pine(svg, 26, 92, 36)
    tree(svg, 86, 90, 48)
    return svg


def hoof(svg, x, y):
    for dx in (-2.6, 2.6):
        svg.ellipse(x + dx, y, 2.2, 3.6, **flat("#4E3A22", fill_opacity=0.8))


def hunt():
    svg = Svg()
    grass_ground(svg, MEADOW, tufts=False)
    for x, y in ((24, 86), (34, 74), (46, 66), (58, 56), (70, 50), (84, 42)):
        hoof(svg, x, y)
    for side in (-1, 1):
        with svg.group(transform=f"translate(66 0) scale({side} 1) translate(-66 0)"):
            outlined_stroke(svg, "M62 100 C52 96 44 86 40 70 M47 88 C40 86 34 84 30 78 M42 78 C46 72 48 66 48 60 "
                            "M40 70 C36 66 34 62 34 56", "#F1E4C3", 4.5, 3)
    svg.circle(66, 100, 5, **ink("#C9A26A", 3))
    for x, y, h in ((18, 44, 26), (44, 40, 28), (98, 70, 30), (110, 104, 24), (16, 118, 22), (104, 36, 24)):
        for dx, lean in ((-6, -5), (0, 0), (6, 5)):
            outlined_stroke(svg, f"M{x + dx} {y} Q{x + dx + lean * 0.3} {y - h * 0.6} {x + dx + lean} {y - h}",
                            MEADOW["light"], 3.5, 3)
        svg.ellipse(x, y - h, 2.5, 5, **ink("#C08A3A", 2))
    return svg


def mine():
    svg = Svg()
    grass_ground(svg)
    hill = "M6 112 C8 70 30 30 64 26 C98 30 120 70 122 112 Z"
    svg.path(hill, **ink(ROCK["base"]))
    svg.path("M122 112 C120 70 98 30 64 26 C90 44 104 76 106 112 Z", **flat(ROCK["dark"]))
    svg.path(hill, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.path("M38 58 L46 66 M86 50 L92 42 M100 86 L110 88 M22 88 L30 94", **stroke(ROCK["dark"], 2.5))
    svg.path("M38 112 V78 C38 60 50 50 64 50 C78 50 90 60 90 78 V112 Z", **ink(CAVE))
    svg.rect(32, 62, 10, 50, rx=2, **ink(WOOD["base"], 3))
    svg.rect(86, 62, 10, 50, rx=2, **ink(WOOD["base"], 3))
    svg.rect(26, 52, 76, 12, rx=3, **ink(WOOD["light"], 3))
    for y in (100, 108, 116):
        svg.rect(46, y, 36, 4, **flat(WOOD["dark"]))
    svg.path("M50 96 L44 124 M78 96 L84 124", **stroke("#9AA3AD", 3))
    svg.ellipse(42, 40, 10, 5, transform="rotate(-30 42 40)", **shine(0.35))
    return svg


def city(element):
    svg = Svg()
    grass_ground(svg)
    c = ELEMENT_COLOURS[element]
    wall = mix(STONE["base"], c["base"], 0.22)
    roof = c["base"] if element != "LIGHTNING" else c["dark"]
    svg.ellipse(66, 110, 54, 10, **flat("#000000", fill_opacity=0.22))
    svg.rect(14, 36, 100, 72, rx=6, **ink(wall))
    svg.rect(14, 36, 100, 10, **flat(lighter(wall, 0.25)))
    svg.rect(14, 36, 100, 72, rx=6, fill="none", stroke=OUTLINE, stroke_width=LINE)
    for x in range(22, 110, 12):
        svg.rect(x, 30, 7, 8, **ink(wall, 3))
    for hx, hy, hw in ((26, 58, 24), (78, 56, 26)):
        svg.rect(hx, hy, hw, 18, **ink("#F1E4C3", 3))
        svg.polygon([(hx - 4, hy + 1), (hx + hw / 2, hy - 14), (hx + hw + 4, hy + 1)], **ink(roof, 3))
        svg.rect(hx + hw / 2 - 3, hy + 8, 6, 10, **flat(OUTLINE))
    for tx in (8, 100):
        svg.rect(tx, 28, 20, 80, rx=2, **ink(lighter(wall, 0.1)))
        svg.polygon([(tx - 4, 30), (tx + 10, 8), (tx + 24, 30)], **ink(roof))
        svg.rect(tx + 7, 46, 6, 10, rx=3, **flat(OUTLINE))
    svg.path("M50 108 V90 C50 80 56 76 64 76 C72 76 78 80 78 90 V108 Z", **ink(WOOD["dark"]))
    svg.path("M64 78 V108", **stroke(OUTLINE, 2.5))
    svg.circle(64, 22, 19, **ink("#F7EBCF"))
    element_icon(svg, element, 64, 22, 30)
    svg.rect(18, 40, 4, 56, rx=2, **shine(0.35))
    return svg


def token():
    svg = Svg()
    svg.ellipse(64, 112, 30, 9, **flat("#000000", fill_opacity=0.35))
    cloak = "M64 14 C86 14 96 34 94 54 L104 104 C90 114 38 114 24 104 L34 54 C32 34 42 14 64 14 Z"
    svg.path(cloak, fill="none", stroke=WHITE, stroke_width=12, stroke_linejoin="round")
    svg.path(cloak, **ink("#FF9A1F"))
    svg.path("M94 54 L104 104 C94 110 80 112 70 112 C84 96 88 72 86 54 Z", **flat("#D8701A"))
    svg.path(cloak, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.path("M64 24 C78 24 84 36 84 48 C84 60 76 66 64 66 C52 66 44 60 44 48 C44 36 50 24 64 24 Z",
             **ink("#2A1E2E"))
    for x in (56, 72):
        svg.ellipse(x, 48, 3.5, 4.5, **flat("#FFF3A0"))
    svg.path("M46 70 C54 76 74 76 82 70 L84 80 C74 86 54 86 44 80 Z", **ink("#FFF6E0", 3))
    svg.path("M64 84 V108", **stroke(darker("#FF9A1F", 0.35), 3))
    svg.ellipse(46, 34, 5, 10, transform="rotate(30 46 34)", **shine(0.5))
    return svg


def arrow(angle):
    svg = Svg()
    shape = [(64, 12), (110, 60), (82, 60), (82, 114), (46, 114), (46, 60), (18, 60)]
    with svg.group(transform=f"rotate({angle} 64 64)"):
        svg.polygon(shape, **ink(WHITE, 6))
        # keep the shaded half on the bottom-right of the screen whatever the turn
        shade = [(64, 12), (110, 60), (82, 60), (82, 114), (66, 114), (66, 60), (92, 56)]
        if angle >= 180:
            shade = [(128 - x, y) for x, y in shade]
        svg.polygon(shade, **flat("#D5DCE4"))
        svg.polygon(shape, fill="none", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    return svg


def pictures():
    found = {
        "Sprites/Map/Grass": grass(),
        "Sprites/Map/GrassPlain": grass_plain(),
        "Sprites/Map/Farmland": farmland(),
        "Sprites/Map/Water": water(),
        "Sprites/Map/Rock": rock(),
        "Sprites/Map/Forest": forest(),
        "Sprites/Map/Hunt": hunt(),
        "Sprites/Map/Mine": mine(),
        "Sprites/Map/Token": token(),
        "Sprites/Map/Arrow_Up": arrow(0),
        "Sprites/Map/Arrow_Right": arrow(90),
        "Sprites/Map/Arrow_Down": arrow(180),
        "Sprites/Map/Arrow_Left": arrow(270),
    }
    for element in ELEMENTS:
        found[f"Sprites/Map/City_{element.capitalize()}"] = city(element)
    for mask in range(1, 16):
        found[f"Sprites/Map/Shore_{mask}"] = shore(mask)
    return found
