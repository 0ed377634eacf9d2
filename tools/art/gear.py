"""Item pictures of tools, companion tokens, armour and weapons."""

from icons import element_icon
from resources import outlined_stroke
from style import (CLOTH, ELEMENTS, ELEMENT_COLOURS, GOLD, LEATHER, LINE, OUTLINE, STEEL, WOOD, darker, flat,
                   ink, lit_shape, shine, stroke)
from svg import Svg

GRIP = "#5A3520"


def handle(svg, d, width=10):
    """A wooden shaft along path `d`, with a grain line."""
    outlined_stroke(svg, d, WOOD["base"], width)


# ---- tools --------------------------------------------------------------------------------------------------

def pickaxe():
    svg = Svg()
    with svg.group(transform="rotate(35 64 64)"):
        handle(svg, "M64 34 V116", 11)
        svg.rect(58.5, 96, 11, 16, rx=2, **flat(GRIP))
        svg.path("M12 48 C26 22 46 12 64 12 C82 12 102 22 116 48 C98 38 82 36 64 36 C46 36 30 38 12 48 Z",
                 **ink(STEEL["base"]))
        svg.path("M12 48 C30 38 46 36 64 36 C82 36 98 38 116 48 C100 42 84 40 64 40 C44 40 28 42 12 48 Z",
                 **flat(STEEL["dark"]))
        svg.rect(55, 10, 18, 30, rx=4, **ink(STEEL["dark"]))
        svg.path("M24 32 C34 24 46 19 54 18", **stroke("#FFFFFF", 4, stroke_opacity=0.5))
    return svg


def axe():
    svg = Svg()
    with svg.group(transform="rotate(28 64 64)"):
        handle(svg, "M52 16 C50 50 52 84 54 118", 11)
        svg.rect(48, 98, 11, 16, rx=2, **flat(GRIP))
        blade = "M56 24 H74 C88 16 104 20 110 30 C116 46 114 64 106 74 C96 68 86 62 74 60 H56 Z"
        lit_shape(svg, lambda a: svg.path(blade, **a), STEEL["base"], STEEL["dark"], (70, 34), 0.84)
        svg.path("M104 30 C110 44 110 60 104 70", **stroke(STEEL["light"], 4))
        svg.rect(44, 20, 16, 44, rx=4, **ink(STEEL["dark"]))
        svg.circle(52, 32, 2.5, **flat(OUTLINE))
        svg.circle(52, 52, 2.5, **flat(OUTLINE))
        svg.ellipse(80, 36, 8, 4, transform="rotate(-20 80 36)", **shine(0.5))
    return svg


def skinning_knife():
    svg = Svg()
    with svg.group(transform="rotate(-38 64 64)"):
        svg.rect(8, 56, 44, 18, rx=8, **ink(LEATHER["base"]))
        svg.path("M18 57 V73 M28 57 V73 M38 57 V73", **stroke(LEATHER["dark"], 3))
        svg.rect(50, 48, 9, 34, rx=3, **ink(GOLD["base"]))
        blade = "M58 54 H92 C108 54 120 62 122 74 C108 70 84 76 58 76 Z"
        svg.path(blade, **ink(STEEL["base"]))
        svg.path("M60 70 C84 70 104 68 122 74 C104 72 84 78 58 76 Z", **flat(STEEL["dark"]))
        svg.path(blade, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        svg.path("M64 60 H92", **stroke("#FFFFFF", 3.5, stroke_opacity=0.55))
        svg.circle(14, 65, 3, **flat(GOLD["light"]))
    return svg


# ---- companion tokens ---------------------------------------------------------------------------------------

def companion_token(element):
    svg = Svg()
    c = ELEMENT_COLOURS[element]
    for side in (-1, 1):
        x = 64 + side * 14
        svg.polygon([(64 + side * 4, 70), (x + side * 10, 70), (x + side * 14, 120), (x + side * 2, 110),
                     (x - side * 8, 118)], **ink(c["base"]))
        svg.path(f"M{64 + side * 8} 78 L{x + side * 6} 112", **stroke(c["dark"], 3))
    lit_shape(svg, lambda a: svg.circle(64, 54, 38, **a), GOLD["base"], GOLD["dark"], (52, 42), 0.9)
    for k in range(16):
        with svg.group(transform=f"rotate({k * 22.5} 64 54)"):
            svg.circle(64, 20.5, 2, **flat(GOLD["light"]))
    svg.circle(64, 54, 27, **ink(darker(c["dark"], 0.25), 3))
    element_icon(svg, element, 64, 54, 40)
    svg.ellipse(42, 32, 9, 4.5, transform="rotate(-40 42 32)", **shine(0.55))
    return svg


# ---- armour -------------------------------------------------------------------------------------------------

MATERIALS = {"LIGHT": CLOTH, "MEDIUM": LEATHER, "HEAVY": STEEL}


def studs(svg, spots, colour=GOLD["base"]):
    for x, y in spots:
        svg.circle(x, y, 3, **ink(colour, 1.8))


def stitches(svg, d, colour=CLOTH["trim"]):
    svg.path(d, **stroke(colour, 2.2, stroke_dasharray="4 4"))


def armor(weight):
    svg = Svg()
    m = MATERIALS[weight]
    if weight == "HEAVY":
        body = ("M34 28 L52 20 C56 30 72 30 76 20 L94 28 C108 32 114 44 110 60 L96 62 L94 92 C92 104 78 110 64 110 "
                "C50 110 36 104 34 92 L32 62 L18 60 C14 44 20 32 34 28 Z")
    else:
        body = ("M36 26 L52 20 C56 30 72 30 76 20 L92 26 L108 42 L98 62 L92 56 V106 C76 112 52 112 36 106 "
                "V56 L30 62 L20 42 Z")
    lit_shape(svg, lambda a: svg.path(body, **a), m["base"], m["dark"], (54, 50), 0.9)
    if weight == "LIGHT":
        svg.path("M52 20 L64 52 L76 20", **stroke(m["trim"], 5))
        svg.path("M52 20 L64 52 L76 20", **stroke(OUTLINE, 1.5))
        svg.rect(36, 72, 56, 11, **ink(m["trim"], 3))
        svg.rect(58, 70, 12, 15, rx=2, **ink(GOLD["base"], 2.5))
        stitches(svg, "M40 96 H88")
    elif weight == "MEDIUM":
        svg.path("M56 26 L64 44 L72 26", **stroke(OUTLINE, 3))
        svg.path("M58 34 L70 38 M58 40 L70 34", **stroke(LEATHER["light"], 2.5))
        stitches(svg, "M42 58 V102 M86 58 V102", LEATHER["light"])
        svg.rect(36, 76, 56, 9, **ink(LEATHER["dark"], 3))
        studs(svg, [(46, 66), (82, 66), (46, 94), (82, 94), (64, 96)])
    else:
        svg.path("M64 32 V106", **stroke(STEEL["dark"], 3))
        svg.path("M36 78 C52 86 76 86 92 78 M35 90 C52 98 76 98 93 90", **stroke(OUTLINE, 3))
        svg.path("M18 58 C16 46 22 36 34 32 M110 58 C112 46 106 36 94 32", **stroke(STEEL["dark"], 3))
        studs(svg, [(40, 40), (88, 40), (24, 52), (104, 52)], STEEL["light"])
    svg.ellipse(44, 42, 5, 10, transform="rotate(20 44 42)", **shine())
    return svg


def boot(svg, m, weight, dx, dy, shade):
    with svg.group(transform=f"translate({dx} {dy})"):
        base = darker(m["base"], 0.25) if shade else m["base"]
        if weight == "HEAVY":
            shape = "M40 20 H72 V70 C86 72 100 78 112 92 L108 104 H40 Z"
        else:
            shape = "M40 20 H72 V72 C88 74 104 80 106 94 V104 H40 Z"
        svg.path(shape, **ink(base))
        svg.rect(38, 98, 70 if weight != "HEAVY" else 72, 10, rx=3, **ink(darker(m["dark"], 0.2)))
        if shade:
            return
        if weight == "LIGHT":
            for y in (30, 44, 58):
                svg.path(f"M40 {y} L72 {y + 6}", **stroke(m["trim"], 4))
            svg.path("M72 72 C84 76 96 82 98 92", **stroke(m["trim"], 3))
        elif weight == "MEDIUM":
            svg.rect(36, 18, 40, 14, rx=3, **ink(LEATHER["light"], 3))
            for y in (42, 52, 62):
                svg.path(f"M58 {y} L70 {y + 4} M58 {y + 4} L70 {y}", **stroke(LEATHER["light"], 2))
            studs(svg, [(46, 25), (66, 25)])
        else:
            for y in (36, 52, 68):
                svg.path(f"M40 {y} H72", **stroke(OUTLINE, 3))
            svg.path("M74 74 C86 78 98 84 108 96", **stroke(OUTLINE, 3))
            studs(svg, [(46, 28), (66, 28), (86, 86)], STEEL["light"])
        svg.rect(44, 22, 5, 30, rx=2.5, **shine())


def boots(weight):
    svg = Svg()
    m = MATERIALS[weight]
    boot(svg, m, weight, 10, -8, True)
    boot(svg, m, weight, -14, 8, False)
    return svg


def gloves(weight):
    svg = Svg()
    m = MATERIALS[weight]
    base, dark = m["base"], m["dark"]
    with svg.group(transform="rotate(-12 64 64)"):
        for x, top in ((42, 24), (55, 16), (68, 18), (81, 28)):
            svg.rect(x, top, 13, 50, rx=6.5, **ink(base))
            if weight == "HEAVY":
                svg.path(f"M{x} {top + 14} h13 M{x} {top + 26} h13", **stroke(OUTLINE, 2.5))
        with svg.group(transform="rotate(-38 40 70)"):
            svg.rect(20, 62, 40, 15, rx=7.5, **ink(base))
        svg.rect(40, 52, 55, 44, rx=12, **ink(base))
        svg.path("M44 88 C60 94 80 94 92 86 V84 C92 92 84 96 68 96 H52 C46 96 42 92 42 86 Z", **flat(dark))
        cuff_w = 70 if weight == "HEAVY" else 62
        svg.rect(64 - cuff_w / 2 + 3, 90, cuff_w, 24, rx=4, **ink(m.get("trim", dark) if weight == "LIGHT" else dark))
        if weight == "LIGHT":
            stitches(svg, "M42 64 C58 60 76 60 92 64", m["trim"])
        elif weight == "MEDIUM":
            stitches(svg, "M50 60 V84 M64 58 V86 M78 60 V84", LEATHER["light"])
            studs(svg, [(44, 102), (84, 102)])
        else:
            svg.path("M42 66 H94 M42 78 H94", **stroke(OUTLINE, 2.5))
            studs(svg, [(40, 102), (88, 102), (64, 102)], STEEL["light"])
        svg.rect(58, 20, 5, 24, rx=2.5, **shine())
    return svg


def helmet(weight):
    svg = Svg()
    m = MATERIALS[weight]
    if weight == "LIGHT":
        hood = "M64 12 C92 12 108 38 108 68 C108 90 102 104 96 112 H32 C26 104 20 90 20 68 C20 38 36 12 64 12 Z"
        lit_shape(svg, lambda a: svg.path(hood, **a), m["base"], m["dark"], (50, 40), 0.9)
        svg.path("M64 34 C82 34 90 52 90 70 C90 86 80 98 64 98 C48 98 38 86 38 70 C38 52 46 34 64 34 Z",
                 **ink("#221A2E"))
        svg.path("M32 112 C40 100 52 98 64 98 C76 98 88 100 96 112", **stroke(m["trim"], 5))
        stitches(svg, "M64 14 V32", m["trim"])
        svg.ellipse(38, 44, 5, 12, transform="rotate(25 38 44)", **shine())
    elif weight == "MEDIUM":
        cap = "M20 74 C18 40 38 16 64 16 C90 16 110 40 108 74 Z"
        lit_shape(svg, lambda a: svg.path(cap, **a), m["base"], m["dark"], (52, 38), 0.9)
        for side in (-1, 1):
            x = 64 + side * 36
            svg.path(f"M{x - 10} 70 H{x + 10} V96 C{x + 10} 104 {x - 10} 104 {x - 10} 96 Z", **ink(m["dark"]))
            svg.circle(x, 94, 3, **ink(GOLD["base"], 1.8))
        svg.rect(16, 66, 96, 14, rx=6, **ink(LEATHER["light"], 3.5))
        stitches(svg, "M64 18 V64 M40 26 C46 40 48 52 48 64 M88 26 C82 40 80 52 80 64", LEATHER["light"])
        studs(svg, [(30, 73), (50, 73), (78, 73), (98, 73)])
        svg.ellipse(40, 36, 5, 11, transform="rotate(35 40 36)", **shine())
    else:
        helm = "M22 58 C22 30 40 14 64 14 C88 14 106 30 106 58 V102 C106 110 98 114 90 114 H38 C30 114 22 110 22 102 Z"
        lit_shape(svg, lambda a: svg.path(helm, **a), m["base"], m["dark"], (50, 40), 0.9)
        svg.path("M64 14 V110", **stroke(STEEL["dark"], 4))
        svg.rect(28, 52, 72, 10, rx=5, **ink("#1D2026", 3))
        svg.rect(56, 48, 16, 24, rx=3, **ink(STEEL["base"], 3))
        for x in (42, 50, 78, 86):
            for y in (80, 90):
                svg.circle(x, y, 2.5, **flat("#1D2026"))
        studs(svg, [(30, 104), (98, 104)], STEEL["light"])
        svg.path("M58 16 C54 10 58 7 64 7 C76 7 84 11 90 18", **stroke(OUTLINE, 10))
        svg.path("M58 16 C54 10 58 7 64 7 C76 7 84 11 90 18", **stroke("#C8372D", 6))
        svg.ellipse(38, 36, 5, 11, transform="rotate(35 38 36)", **shine())
    return svg


def shoulders(weight):
    svg = Svg()
    m = MATERIALS[weight]
    if weight != "LIGHT":
        svg.path("M44 46 C56 40 72 40 84 46", **stroke(OUTLINE, 12))
        svg.path("M44 46 C56 40 72 40 84 46", **stroke(LEATHER["dark"], 7))
    for side in (-1, 1):
        with svg.group(transform="translate(128 0) scale(-1 1)" if side == 1 else None):
            pad = "M10 78 C8 46 30 28 54 34 C60 36 62 42 60 50 L56 88 C42 96 20 94 10 78 Z"
            lit_shape(svg, lambda a: svg.path(pad, **a), m["base"], m["dark"], (30, 50), 0.88)
            if weight == "LIGHT":
                svg.path("M10 78 C20 94 42 96 56 88", **stroke(m["trim"], 5))
                for x in range(14, 56, 8):
                    svg.path(f"M{x} {86 + (x - 14) * 0.12} v12", **stroke(m["trim"], 3))
                stitches(svg, "M16 64 C24 48 38 42 52 44", m["trim"])
            elif weight == "MEDIUM":
                stitches(svg, "M16 70 C22 52 36 44 52 46", LEATHER["light"])
                studs(svg, [(26, 60), (40, 52), (40, 72), (54, 60)])
            else:
                svg.path("M12 66 C18 48 36 40 56 46 M14 80 C24 64 42 58 58 62", **stroke(OUTLINE, 3))
                svg.path("M22 44 L16 28 L32 38", **ink(STEEL["light"], 3))
                studs(svg, [(26, 84), (44, 86)], STEEL["light"])
            if side == -1:
                svg.ellipse(26, 48, 8, 4.5, transform="rotate(-35 26 48)", **shine())
    return svg


ARMOUR_PIECES = {"ARMOR": armor, "BOOTS": boots, "GLOVES": gloves, "HELMET": helmet, "SHOULDERS": shoulders}


# ---- weapons ------------------------------------------------------------------------------------------------

def sword():
    svg = Svg()
    with svg.group(transform="rotate(45 64 64)"):
        blade = [(64, 4), (73, 18), (73, 82), (55, 82), (55, 18)]
        svg.polygon(blade, **ink(STEEL["base"]))
        svg.polygon([(64, 4), (73, 18), (73, 82), (64, 82)], **flat(STEEL["dark"]))
        svg.polygon(blade, fill="none", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        svg.path("M64 22 V74", **stroke(STEEL["light"], 3))
        svg.rect(38, 80, 52, 11, rx=5, **ink(GOLD["base"]))
        svg.rect(58, 90, 12, 24, rx=3, **ink(GRIP))
        svg.path("M58 97 h12 M58 105 h12", **stroke(LEATHER["base"], 2.5))
        svg.circle(64, 118, 7, **ink(GOLD["base"]))
        svg.rect(57, 20, 4, 50, rx=2, **shine(0.55))
    return svg


def great_axe():
    svg = Svg()
    with svg.group(transform="rotate(30 64 64)"):
        handle(svg, "M64 14 V122", 10)
        svg.rect(59, 100, 10, 18, rx=2, **flat(GRIP))
        for side in (-1, 1):
            with svg.group(transform="translate(128 0) scale(-1 1)" if side == -1 else None):
                blade = "M66 28 C80 26 92 18 100 10 C116 26 118 62 100 80 C92 70 80 64 66 62 Z"
                lit_shape(svg, lambda a: svg.path(blade, **a), STEEL["base"], STEEL["dark"], (76, 34), 0.84)
                svg.path("M102 18 C112 34 112 60 100 74", **stroke(STEEL["light"], 3.5))
        svg.rect(54, 24, 20, 42, rx=4, **ink(STEEL["dark"]))
        svg.circle(64, 36, 3, **ink(GOLD["base"], 1.8))
        svg.circle(64, 54, 3, **ink(GOLD["base"], 1.8))
        svg.path("M64 6 L70 16 H58 Z", **ink(STEEL["base"], 3))
        svg.ellipse(80, 32, 6, 3.5, transform="rotate(-30 80 32)", **shine(0.5))
    return svg


def bow():
    svg = Svg()
    with svg.group(transform="rotate(-40 64 64)"):
        limb = "M40 8 C58 14 70 36 70 64 C70 92 58 114 40 120"
        svg.path("M40 8 L40 120", **stroke("#F3EAD2", 2))
        outlined_stroke(svg, "M40 64 L112 64", WOOD["light"], 3.5, 3)
        svg.polygon([(104, 57), (124, 64), (104, 71)], **ink(STEEL["base"], 3))
        svg.polygon([(40, 64), (30, 56), (26, 58), (32, 64), (26, 70), (30, 72)], **ink("#D9412E", 2.5))
        outlined_stroke(svg, limb, WOOD["base"], 10)
        svg.path("M48 14 C60 22 66 38 68 52", **stroke(WOOD["light"], 3))
        svg.rect(63, 54, 11, 20, rx=3, **ink(GRIP, 3))
        for y in (8, 120):
            svg.circle(40, y, 4, **ink(GOLD["base"], 2.5))
    return svg


STOCK = "M56 30 H72 L76 106 C76 116 52 116 52 106 Z"


def crossbow():
    svg = Svg()
    with svg.group(transform="rotate(35 64 64)"):
        svg.path("M20 46 L64 74 L108 46", **stroke("#F3EAD2", 2))
        svg.path(STOCK, **ink(WOOD["base"]))
        svg.path("M66 32 H72 L76 106 C76 110 70 114 66 114 Z", **flat(WOOD["dark"]))
        svg.path(STOCK, fill="none", stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
        outlined_stroke(svg, "M64 72 V14", WOOD["light"], 3.5, 3)
        svg.polygon([(58, 18), (64, 4), (70, 18)], **ink(STEEL["base"], 3))
        outlined_stroke(svg, "M14 50 C30 30 50 26 64 26 C78 26 98 30 114 50", STEEL["base"], 10)
        svg.rect(56, 22, 16, 12, rx=3, **ink(STEEL["dark"], 3))
        svg.path("M60 84 C54 88 54 96 58 100", **stroke(OUTLINE, 4))
        svg.rect(59, 40, 4, 30, rx=2, **shine(0.5))
    return svg


def pictures():
    found = {
        "Sprites/Items/MINERAL_TOOL": pickaxe(),
        "Sprites/Items/WOOD_TOOL": axe(),
        "Sprites/Items/LEATHER_TOOL": skinning_knife(),
        "Sprites/Items/ONEHAND_WEAPON": sword(),
        "Sprites/Items/TWOHANDS_WEAPON": great_axe(),
        "Sprites/Items/BOW_WEAPON": bow(),
        "Sprites/Items/CROSSBOW_WEAPON": crossbow(),
    }
    for element in ELEMENTS:
        found[f"Sprites/Items/{element}_COMPANION"] = companion_token(element)
    for weight in MATERIALS:
        for piece, draw in ARMOUR_PIECES.items():
            found[f"Sprites/Items/{weight}_{piece}"] = draw(weight)
    return found
