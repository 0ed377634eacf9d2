"""Item pictures of the gathered and refined resources, the elemental goods, their seeds and their crops."""

from icons import element_badge, element_icon
from style import (ELEMENTS, ELEMENT_COLOURS, LEATHER, LINE, OUTLINE, SOIL, STEEL, STONE, WOOD, darker, flat,
                   ink, lighter, lit_shape, shine, stroke)
from svg import Svg

LEAF_GREEN = {"base": "#4DAA3C", "dark": "#2E7427", "light": "#8AD66A"}
FROST_LEAF = {"base": "#5DB9AC", "dark": "#357F78"}
BURLAP = {"base": "#CFAE72", "dark": "#A4834E", "light": "#E6CB94"}
ROOT = {"base": "#C97B3C", "dark": "#8F4F22", "light": "#E7A160"}
STORM = "#4C4F86"


def outlined_stroke(svg, d, colour, width, line=LINE):
    """A thick line with the house outline: a dark stroke under a coloured one."""
    svg.path(d, **stroke(OUTLINE, width + line))
    svg.path(d, **stroke(colour, width))


def leaf_shape(svg, x, y, length, angle, colours, line=LINE):
    """A pointed leaf growing from (x, y) toward `angle` degrees (0 = right, -90 = up)."""
    with svg.group(transform=f"translate({x} {y}) rotate({angle})"):
        w = length * 0.36
        svg.path(f"M0 0 C{length * 0.3} {-w} {length * 0.75} {-w} {length} 0 "
                 f"C{length * 0.75} {w} {length * 0.3} {w} 0 0 Z", **ink(colours["base"], line))
        svg.path(f"M0 0 C{length * 0.3} {w * 0.2} {length * 0.7} {w * 0.3} {length} 0 "
                 f"C{length * 0.75} {w} {length * 0.3} {w} 0 0 Z", **flat(colours["dark"], fill_opacity=0.5))
        svg.path(f"M{length * 0.1} 0 L{length * 0.8} 0", **stroke(colours["dark"], 2))


# ---- gathered resources -------------------------------------------------------------------------------------

def mineral_base():
    svg = Svg()
    rock = [(20, 86), (28, 52), (50, 30), (82, 26), (106, 48), (112, 82), (94, 106), (50, 110)]
    lit_shape(svg, lambda a: svg.polygon(rock, **a), STONE["base"], STONE["dark"], (52, 46))
    svg.path("M58 58 L50 30 M58 58 L106 48 M58 58 L60 108 M60 84 L112 82", **stroke(STONE["dark"], 2.5))
    for pts, colour in (([(32, 74), (42, 64), (54, 70), (50, 84), (38, 84)], "#E0873A"),
                        ([(74, 44), (84, 36), (94, 44), (89, 56), (77, 56)], "#5BC8F5"),
                        ([(76, 84), (86, 76), (96, 84), (90, 96), (78, 95)], "#E0873A")):
        svg.polygon(pts, **ink(colour, 3))
        cx = sum(p[0] for p in pts) / 5
        cy = sum(p[1] for p in pts) / 5
        svg.polygon([(cx - 4, cy - 1), (cx, cy - 6), (cx + 2, cy - 2)], **flat("#FFFFFF", fill_opacity=0.7))
    svg.ellipse(44, 46, 12, 6, transform="rotate(-40 44 46)", **shine())
    return svg


def wood_base():
    svg = Svg()
    with svg.group(transform="rotate(-28 64 64)"):
        svg.rect(14, 44, 86, 42, rx=14, **ink(WOOD["bark"]))
        svg.rect(18, 72, 80, 10, rx=5, **flat(darker(WOOD["bark"], 0.35)))
        svg.path("M28 54 H52 M40 64 H78 M26 74 H44 M60 76 H84", **stroke(darker(WOOD["bark"], 0.4), 3))
        svg.ellipse(100, 65, 14, 21, **ink(WOOD["light"]))
        svg.ellipse(100, 65, 9, 14, **stroke(WOOD["base"], 2.5))
        svg.ellipse(100, 65, 4, 6.5, **stroke(WOOD["base"], 2.5))
        svg.path("M50 44 C48 36 44 30 38 26", **stroke(OUTLINE, 10))
        svg.path("M50 44 C48 36 44 30 38 26", **stroke(WOOD["bark"], 6))
        leaf_shape(svg, 38, 26, 22, -150, LEAF_GREEN, 3)
        svg.rect(26, 48, 52, 6, rx=3, **shine(0.3))
    return svg


HIDE = ("M64 18 C74 18 80 24 86 22 C94 20 100 26 98 34 C96 40 102 46 108 44 C116 44 118 56 110 58 "
        "C104 62 104 70 110 74 C118 78 114 90 106 88 C100 88 96 94 98 100 C100 110 90 114 86 108 "
        "C80 104 72 110 64 110 C56 110 48 104 42 108 C38 114 28 110 30 100 C32 94 28 88 22 88 "
        "C14 90 10 78 18 74 C24 70 24 62 18 58 C10 56 12 44 20 44 C26 46 32 40 30 34 C28 26 34 20 42 22 "
        "C48 24 54 18 64 18 Z")


def leather_base():
    svg = Svg()
    raw = "#B9784A"
    svg.path(HIDE, **ink(raw))
    svg.path("M98 34 C96 40 102 46 108 44 C116 44 118 56 110 58 C104 62 104 70 110 74 C118 78 114 90 106 88 "
             "C100 88 96 94 98 100 C100 110 90 114 86 108 C80 104 72 110 64 110 C76 100 92 84 96 62 Z",
             **flat(darker(raw, 0.25)))
    for cx, cy, rx, ry in ((80, 78, 11, 8), (48, 66, 8, 6), (72, 46, 6, 4.5), (46, 92, 5, 4)):
        svg.ellipse(cx, cy, rx, ry, **flat("#7C4A2A"))
    svg.path("M64 28 V100", **stroke("#7C4A2A", 3))
    svg.path("M58 36 L64 42 L70 36 M58 52 L64 58 L70 52 M58 68 L64 74 L70 68 M58 84 L64 90 L70 84",
             **stroke("#7C4A2A", 2.5))
    svg.path(HIDE, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.ellipse(40, 44, 10, 6, transform="rotate(-35 40 44)", **shine())
    return svg


# ---- refined resources --------------------------------------------------------------------------------------

def mineral():
    svg = Svg()
    for dx, dy in ((10, -22), (0, 0)):
        with svg.group(transform=f"translate({dx} {dy})"):
            svg.polygon([(28, 70), (80, 70), (94, 56), (44, 56)], **ink(STEEL["light"]))
            svg.polygon([(80, 70), (94, 56), (110, 78), (94, 96)], **ink(STEEL["dark"]))
            svg.polygon([(14, 96), (94, 96), (80, 70), (28, 70)], **ink(STEEL["base"]))
            svg.rect(50, 60, 22, 6, rx=2, **flat(STEEL["base"]))
    svg.polygon([(26, 90), (32, 76), (52, 76), (48, 90)], **shine(0.45))
    svg.path("M104 26 L106 20 L108 26 L114 28 L108 30 L106 36 L104 30 L98 28 Z", **flat("#FFFFFF"))
    return svg


def wood():
    svg = Svg()
    planks = ((16, 34, WOOD["light"]), (24, 56, lighter(WOOD["light"], 0.12)), (12, 78, WOOD["light"]))
    with svg.group(transform="rotate(-12 64 64)"):
        for x, y, colour in planks:
            svg.rect(x, y, 92, 22, rx=3, **ink(colour))
            svg.rect(x + 2, y + 15, 88, 5, **flat(WOOD["base"], fill_opacity=0.7))
            svg.path(f"M{x + 14} {y + 8} H{x + 48} M{x + 36} {y + 13} H{x + 74} M{x + 58} {y + 6} H{x + 84}",
                     **stroke(WOOD["base"], 2))
            svg.circle(x + 7, y + 10, 2.5, **flat(OUTLINE))
            svg.circle(x + 85, y + 10, 2.5, **flat(OUTLINE))
        svg.rect(26, 37, 46, 4, rx=2, **shine(0.5))
    return svg


def leather():
    svg = Svg()
    tan = LEATHER
    svg.path("M30 84 C26 96 24 104 18 112 H80 C86 104 88 96 90 88 Z", **ink(tan["base"]))
    svg.path("M26 106 H82", **stroke(tan["dark"], 2.5))
    for x in range(28, 82, 8):
        svg.path(f"M{x} 109 h4", **stroke(tan["light"], 2))
    svg.rect(18, 40, 78, 50, rx=24, **ink(tan["base"]))
    svg.rect(22, 72, 70, 12, rx=6, **flat(tan["dark"]))
    svg.ellipse(94, 65, 17, 25, **ink(tan["light"]))
    svg.path("M94 65 C98 65 99 60 96 57 C92 54 86 58 87 65 C88 74 98 76 102 70 C106 62 102 50 94 48",
             **stroke(tan["dark"], 2.5))
    svg.rect(48, 38, 12, 54, rx=3, **ink("#5A3520"))
    svg.path("M54 92 C50 100 46 104 40 106 M54 92 C58 100 62 104 70 104", **stroke(OUTLINE, 7))
    svg.path("M54 92 C50 100 46 104 40 106 M54 92 C58 100 62 104 70 104", **stroke("#5A3520", 3.5))
    svg.rect(26, 46, 18, 6, rx=3, **shine(0.45))
    return svg


# ---- elemental goods ----------------------------------------------------------------------------------------

def fire_pepper(svg):
    body = ("M62 36 C84 30 98 44 94 62 C90 84 66 102 32 108 C25 109 24 101 30 98 C50 88 60 72 59 54 "
            "C58 46 56 40 62 36 Z")
    c = ELEMENT_COLOURS["FIRE"]
    svg.path(body, **ink(c["base"]))
    svg.path("M94 62 C90 84 66 102 32 108 C56 96 78 84 86 62 C88 54 86 46 82 40 C90 44 96 52 94 62 Z",
             **flat(c["dark"], fill_opacity=0.8))
    svg.path(body, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.ellipse(66, 58, 4.5, 12, transform="rotate(18 66 58)", **shine(0.45))
    svg.path("M56 38 C60 26 76 24 84 34 C76 40 64 42 56 38 Z", **ink(LEAF_GREEN["base"]))
    outlined_stroke(svg, "M70 30 C70 22 76 16 86 14", LEAF_GREEN["dark"], 5)


def frost_berry(svg):
    c = ELEMENT_COLOURS["ICE"]
    outlined_stroke(svg, "M64 46 C62 34 66 24 74 18", "#6B4A2B", 4)
    leaf_shape(svg, 70, 26, 30, -150, FROST_LEAF)
    leaf_shape(svg, 72, 24, 28, -20, FROST_LEAF)
    for cx, cy, r in ((48, 60, 17), (78, 58, 16), (38, 88, 16), (92, 84, 14), (64, 86, 18)):
        lit_shape(svg, lambda a, cx=cx, cy=cy, r=r: svg.circle(cx, cy, r, **a), c["base"], c["dark"],
                  (cx - r * 0.35, cy - r * 0.35), 0.8)
        svg.circle(cx - r * 0.4, cy - r * 0.4, r * 0.22, **shine(0.7))
    for x, y in ((56, 74), (84, 70), (50, 98), (74, 100), (30, 78)):
        svg.path(f"M{x - 3} {y} H{x + 3} M{x} {y - 3} V{y + 3}", **stroke(c["core"], 1.8))


def storm_flower(svg, cx=58, cy=50, stem_to=112):
    c = ELEMENT_COLOURS["LIGHTNING"]
    outlined_stroke(svg, f"M{cx} {cy + 10} C{cx + 4} {cy + 30} {cx - 4} {stem_to - 24} {cx + 2} {stem_to}",
                    LEAF_GREEN["dark"], 5)
    leaf_shape(svg, cx + 1, cy + 42, 26, -30, LEAF_GREEN)
    leaf_shape(svg, cx, cy + 50, 24, -160, LEAF_GREEN)
    petal = "M0 -10 C11 -18 12 -32 0 -44 C-12 -32 -11 -18 0 -10 Z"
    for turn in range(0, 360, 60):
        with svg.group(transform=f"translate({cx} {cy}) rotate({turn})"):
            svg.path(petal, **ink(c["base"], 3.5))
            svg.path("M0 -14 L4 -22 L-3 -28 L1 -38", **stroke(c["dark"], 2.2))
    svg.circle(cx, cy, 12, **ink(STORM))
    svg.polygon([(cx + 2, cy - 8), (cx - 5, cy + 1), (cx, cy + 1), (cx - 2, cy + 8), (cx + 5, cy - 2),
                 (cx + 1, cy - 2)], **flat(c["base"]))
    svg.circle(cx - 5, cy - 5, 3, **shine(0.55))


def earth_root(svg):
    body = ("M46 50 C58 40 80 42 86 54 C92 68 80 82 68 96 C62 103 54 110 44 114 C46 106 46 98 42 90 "
            "C36 78 34 60 46 50 Z")
    for angle, length in ((-120, 34), (-90, 40), (-60, 34)):
        leaf_shape(svg, 64, 48, length, angle, LEAF_GREEN)
    svg.path(body, **ink(ROOT["base"]))
    svg.path("M86 54 C92 68 80 82 68 96 C62 103 54 110 44 114 C58 100 76 80 80 58 Z", **flat(ROOT["dark"]))
    svg.path(body, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    svg.path("M48 66 C54 68 60 68 66 64 M50 82 C56 84 62 82 68 78 M50 96 C54 96 58 94 60 92",
             **stroke(ROOT["dark"], 2.5))
    svg.path("M36 76 L28 72 M40 94 L32 98 M80 78 L90 80 M70 96 L76 104", **stroke(OUTLINE, 2.5))
    svg.ellipse(52, 58, 6, 4, transform="rotate(-30 52 58)", **shine(0.5))


GOODS = {"FIRE": fire_pepper, "ICE": frost_berry, "LIGHTNING": storm_flower, "EARTH": earth_root}


def good(element):
    svg = Svg()
    GOODS[element](svg)
    element_badge(svg, element, 24, 24, 38)  # top left: the count sits at the bottom right
    return svg


# ---- seeds --------------------------------------------------------------------------------------------------

def seed(element):
    svg = Svg()
    c = ELEMENT_COLOURS[element]
    bag = "M40 52 C28 66 22 86 30 100 C38 114 90 114 98 100 C106 86 100 66 88 52 Z"
    lit_shape(svg, lambda a: svg.path(bag, **a), BURLAP["base"], BURLAP["dark"], (50, 66), 0.88)
    svg.path("M44 52 C40 40 34 30 40 24 C48 30 56 28 64 22 C72 28 80 30 88 24 C94 30 88 40 84 52 Z",
             **ink(BURLAP["light"]))
    svg.path("M52 30 L54 44 M64 28 V44 M76 30 L74 44", **stroke(BURLAP["dark"], 2))
    svg.rect(38, 46, 52, 11, rx=5.5, **ink(LEATHER["dark"]))
    svg.circle(64, 84, 20, **ink("#F7EBCF", 3))
    element_icon(svg, element, 64, 84, 32)
    for x, y, turn in ((16, 108, -30), (26, 116, 20), (110, 110, 40), (100, 118, -10)):
        svg.ellipse(x, y, 5.5, 3.8, transform=f"rotate({turn} {x} {y})", **ink(c["base"], 2.5))
    svg.ellipse(40, 74, 5, 10, transform="rotate(25 40 74)", **shine(0.4))
    return svg


# ---- crops in their plot ------------------------------------------------------------------------------------

def soil(svg):
    svg.ellipse(64, 100, 54, 20, **ink(SOIL["base"]))
    svg.path("M18 104 C40 118 88 118 110 104 C96 114 32 114 18 104 Z", **flat(SOIL["dark"]))
    svg.path("M30 98 C44 92 56 92 66 96 M62 106 C76 100 90 100 100 104 M40 108 C48 106 54 106 58 108",
             **stroke(SOIL["dark"], 3))
    svg.ellipse(40, 92, 12, 4, **shine(0.25))


def pepper_plant(svg):
    c = ELEMENT_COLOURS["FIRE"]
    outlined_stroke(svg, "M62 98 C62 80 60 60 64 36 M63 72 C70 64 80 60 88 58 M62 60 C54 54 46 52 38 52",
                    LEAF_GREEN["dark"], 5)
    for x, y, angle, size in ((64, 36, -70, 24), (64, 38, -120, 22), (88, 58, -20, 22), (38, 52, -170, 22),
                              (62, 84, 10, 20), (62, 80, -190, 18)):
        leaf_shape(svg, x, y, size, angle, LEAF_GREEN)
    for x, y, turn in ((80, 64, 15), (46, 58, -15), (70, 44, 5)):
        with svg.group(transform=f"translate({x} {y}) rotate({turn})"):
            svg.path("M-5 0 C-6 12 -3 22 2 28 C6 20 7 10 5 0 Z", **ink(c["base"], 3))
            svg.rect(-6, -3, 12, 5, rx=2, **ink(LEAF_GREEN["base"], 2.5))


def berry_bush(svg):
    c = ELEMENT_COLOURS["ICE"]
    for cx, cy, r in ((44, 76, 20), (84, 76, 20), (64, 60, 24), (64, 86, 20)):
        svg.circle(cx, cy, r, **ink(FROST_LEAF["base"]))
    for cx, cy, r in ((44, 76, 20), (84, 76, 20), (64, 60, 24), (64, 86, 20)):
        svg.circle(cx, cy, r - 2, **flat(FROST_LEAF["base"]))
    svg.path("M40 90 C54 100 76 100 92 90 C84 102 48 102 40 90 Z", **flat(FROST_LEAF["dark"]))
    svg.path("M50 70 L56 62 M74 54 L80 48 M80 82 L86 76", **stroke(FROST_LEAF["dark"], 2.5))
    for cx, cy in ((48, 64), (72, 50), (86, 70), (58, 82), (74, 86), (38, 82)):
        svg.circle(cx, cy, 6.5, **ink(c["base"], 3))
        svg.circle(cx - 2, cy - 2, 2, **flat("#FFFFFF", fill_opacity=0.8))
    svg.ellipse(52, 46, 8, 4, transform="rotate(-30 52 46)", **shine(0.4))


def flower_sprout(svg):
    storm_flower(svg, 64, 44, 98)
    for x, y in ((30, 40), (96, 30), (94, 60)):
        svg.polygon([(x, y - 7), (x - 4, y + 1), (x, y + 1), (x - 2, y + 7), (x + 4, y - 1), (x, y - 1)],
                    **ink(ELEMENT_COLOURS["LIGHTNING"]["base"], 2))


def root_in_ground(svg):
    for angle, length in ((-130, 36), (-100, 44), (-75, 42), (-50, 34)):
        leaf_shape(svg, 64, 88, length, angle, LEAF_GREEN)
    svg.path("M46 96 C46 84 56 80 64 80 C72 80 82 84 82 96 Z", **ink(ROOT["base"]))
    svg.path("M74 82 C80 86 82 90 82 96 H70 C74 92 76 88 74 82 Z", **flat(ROOT["dark"]))
    svg.path("M52 90 C58 92 64 92 70 90", **stroke(ROOT["dark"], 2.5))


CROPS = {"FIRE": pepper_plant, "ICE": berry_bush, "LIGHTNING": flower_sprout, "EARTH": root_in_ground}


def farm(element):
    svg = Svg()
    soil(svg)
    CROPS[element](svg)
    element_badge(svg, element, 104, 24, 34)
    return svg


def pictures():
    found = {
        "Sprites/Items/MINERAL_BASE": mineral_base(),
        "Sprites/Items/WOOD_BASE": wood_base(),
        "Sprites/Items/LEATHER_BASE": leather_base(),
        "Sprites/Items/MINERAL": mineral(),
        "Sprites/Items/WOOD": wood(),
        "Sprites/Items/LEATHER": leather(),
    }
    for element in ELEMENTS:
        found[f"Sprites/Items/{element}"] = good(element)
        found[f"Sprites/Items/{element}_SEED"] = seed(element)
        found[f"Sprites/Items/{element}_FARM"] = farm(element)
    return found
