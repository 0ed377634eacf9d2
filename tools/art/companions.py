"""Companion portraits: one creature per element, grander with each tier, on a ring in the tier colour."""

import math

from icons import element_icon
from resources import LEAF_GREEN, leaf_shape
from style import (ELEMENTS, ELEMENT_COLOURS, GOLD, LINE, OUTLINE, STONE, TIER_COLOURS, WHITE, darker, flat,
                   ink, lighter, mix, shine, stroke)
from svg import Svg

def eyes(svg, spacing, y, size, w, iris=OUTLINE):
    for x in (-spacing, spacing):
        svg.ellipse(x, y, size, size * 1.15, **ink(WHITE, w * 0.8))
        svg.circle(x + size * 0.15, y + size * 0.15, size * 0.62, **flat(iris))
        svg.circle(x - size * 0.1, y - size * 0.25, size * 0.25, **flat(WHITE))


def smile(svg, y, w, width=6):
    svg.path(f"M{-width} {y} Q0 {y + width * 0.8} {width} {y}", **stroke(OUTLINE, w * 0.7))


def crown(svg, y, w, size=1.0):
    s = size
    svg.polygon([(-16 * s, y), (-18 * s, y - 14 * s), (-9 * s, y - 6 * s), (0, y - 18 * s), (9 * s, y - 6 * s),
                 (18 * s, y - 14 * s), (16 * s, y)], **ink(GOLD["base"], w * 0.8))
    svg.circle(0, y - 5 * s, 2.5 * s, **flat("#E8322A"))


# ---- the four creatures (local space, body centred on 0, 0) -------------------------------------------------

def fire_sprite(svg, tier, w):
    c = ELEMENT_COLOURS["FIRE"]
    if tier >= 6:
        for side in (-1, 1):
            with svg.group(transform=f"scale({side} 1)"):
                svg.path("M18 -4 C30 -30 50 -40 62 -34 C54 -28 56 -20 60 -14 C50 -14 46 -8 48 0 C40 -2 32 4 26 12 Z",
                         **ink(c["light"], w))
    if tier >= 3:
        for side in (-1, 1):
            top = -40 - tier * 2
            svg.path(f"M{side * 8} -20 C{side * 12} -30 {side * 20} {top + 8} {side * 26} {top} "
                     f"C{side * 30} {top + 12} {side * 32} -18 {side * 24} -10 Z", **ink(c["light"], w))
    if tier >= 2:
        for side in (-1, 1):
            svg.ellipse(side * 30, 12, 8, 5, transform=f"rotate({side * -30} {side * 30} 12)", **ink(c["base"], w))
        for x in (-12, 12):
            svg.ellipse(x, 33, 8, 5, **ink(c["dark"], w))
    body = ("M0 -44 C10 -30 32 -22 32 4 C32 22 18 34 0 34 C-18 34 -32 22 -32 4 C-32 -14 -16 -18 -12 -34 "
            "C-6 -26 -4 -22 -2 -18 C-4 -28 -4 -36 0 -44 Z")
    svg.path(body, **ink(c["base"], w))
    svg.path("M32 4 C32 22 18 34 0 34 C14 28 26 18 28 -2 Z", **flat(c["dark"]))
    svg.ellipse(0, 16, 17, 14, **flat(c["light"]))
    svg.ellipse(0, 20, 8, 7, **flat(c["core"]))
    if tier >= 4:
        for side in (-1, 1):
            svg.path(f"M{side * 12} -22 C{side * 16} -32 {side * 26} -36 {side * 30} -34 "
                     f"C{side * 24} -30 {side * 22} -24 {side * 20} -18 Z", **ink("#5A2418", w * 0.8))
    eyes(svg, 11, -2, 6, w)
    smile(svg, 8, w)
    svg.ellipse(-20, -12, 4, 8, transform="rotate(30 -20 -12)", **shine(0.45))
    if tier >= 5:
        for x, y in ((-40, -6), (40, -2), (-30, 30), (32, 30)):
            element_icon(svg, "FIRE", x, y, 14)
    if tier >= 6:
        crown(svg, -44 - tier * 2, w, 0.9)


def ice_owl(svg, tier, w):
    c = ELEMENT_COLOURS["ICE"]
    if tier >= 6:
        for side in (-1, 1):
            with svg.group(transform=f"scale({side} 1)"):
                svg.polygon([(20, -6), (46, -40), (50, -24), (62, -30), (56, -10), (66, -4), (24, 18)],
                            **ink(c["light"], w))
    if tier >= 4:
        for x, h in ((-10, 46), (0, 54), (10, 46)):
            svg.polygon([(x - 5, -26), (x, -h - tier), (x + 5, -26)], **ink(c["core"], w * 0.8))
    for side in (-1, 1):
        svg.polygon([(side * 8, -26), (side * 24, -42), (side * 24, -20)], **ink(c["dark"], w))
    svg.ellipse(0, 2, 28, 32, **ink(c["light"], w))
    svg.path("M28 2 C28 22 16 34 0 34 C14 26 22 14 22 -10 Z", **flat(mix(c["light"], c["base"], 0.5)))
    svg.ellipse(0, 14, 16, 17, **flat(c["core"]))
    for x, y in ((-7, 8), (7, 8), (0, 16), (-7, 24), (7, 24)):
        svg.path(f"M{x - 4} {y} Q{x} {y + 4} {x + 4} {y}", **stroke(mix(c["light"], c["base"], 0.4), w * 0.55))
    if tier >= 2:
        for side in (-1, 1):
            svg.path(f"M{side * 24} -6 C{side * 36} 0 {side * 36} 18 {side * 26} 26 C{side * 24} 14 "
                     f"{side * 22} 4 {side * 24} -6 Z", **ink(c["base"], w))
    for x in (-9, 9):
        svg.path(f"M{x - 5} 32 L{x} 38 L{x + 5} 32", **stroke("#E69A2E", w * 0.9))
    eyes(svg, 11, -8, 8, w, c["dark"])
    svg.polygon([(-5, 2), (5, 2), (0, 10)], **ink("#F2B233", w * 0.7))
    if tier >= 3:
        element_icon(svg, "ICE", 0, 20, 16)
    svg.ellipse(-16, -16, 5, 8, transform="rotate(35 -16 -16)", **shine(0.55))
    if tier >= 5:
        for x, y in ((-38, -22), (40, -18), (-40, 20), (40, 22)):
            svg.polygon([(x, y - 8), (x + 4, y), (x, y + 8), (x - 4, y)], **ink(c["core"], w * 0.6))
    if tier >= 6:
        crown(svg, -30 - 24 - tier, w, 0.8)


def storm_sprite(svg, tier, w):
    c = ELEMENT_COLOURS["LIGHTNING"]
    if tier >= 6:
        for side in (-1, 1):
            with svg.group(transform=f"scale({side} 1)"):
                svg.polygon([(22, -10), (40, -36), (44, -22), (60, -28), (52, -10), (62, -2), (26, 12)],
                            **ink(c["light"], w))
    if tier >= 5:
        cloud = ("M-36 40 C-44 40 -46 28 -36 26 C-36 16 -22 14 -18 22 C-12 12 6 12 10 22 C16 14 32 16 32 26 "
                 "C44 26 44 40 36 40 Z")
        svg.path(cloud, **ink("#8A8FBF", w))
        svg.path("M-36 40 C-30 36 30 36 36 40 Z", **flat("#6A6FA0"))
    reach = 48 + tier * 2 if tier >= 3 else 42
    for side in (-1, 1):
        svg.polygon([(side * 6, -24), (side * 14, -reach + 10), (side * 8, -reach + 12), (side * 18, -reach),
                     (side * 22, -reach + 14), (side * 16, -reach + 12), (side * 14, -24)], **ink(c["base"], w * 0.8))
    n = 10 + tier * 2
    spikes = []
    for k in range(2 * n):
        radius = (34 + tier - 4 * (k % 4 == 2)) if k % 2 == 0 else 25
        angle = 3.14159265 * k / n
        spikes.append((radius * math.sin(angle), -radius * math.cos(angle)))
    svg.polygon(spikes, **ink(c["dark"], w))
    svg.circle(0, 0, 27, **ink(c["base"], w))
    svg.path("M27 0 C27 16 14 27 0 27 C12 22 22 12 22 -6 Z", **flat(darker(c["base"], 0.12)))
    svg.ellipse(0, 12, 14, 10, **flat(c["light"]))
    if tier >= 2:
        for side in (-1, 1):
            svg.polygon([(side * 24, 4), (side * 36, -2), (side * 32, 6), (side * 40, 8), (side * 26, 14)],
                        **ink(c["base"], w * 0.8))
    eyes(svg, 10, -4, 6, w, "#3A3F78")
    smile(svg, 7, w, 5)
    if tier >= 4:
        for x, y in ((-40, -26), (40, -30), (-44, 8)):
            svg.polygon([(x + 2, y - 8), (x - 4, y + 1), (x, y + 1), (x - 2, y + 8), (x + 4, y - 1), (x, y - 1)],
                        **ink(WHITE, w * 0.6))
    svg.ellipse(-14, -15, 5, 7, transform="rotate(40 -14 -15)", **shine(0.55))
    if tier >= 6:
        crown(svg, -36 - tier, w, 0.8)


def earth_turtle(svg, tier, w):
    c = ELEMENT_COLOURS["EARTH"]
    shell_top = -22 - tier
    if tier >= 5:
        trunk_top = shell_top - 14 - (tier - 5) * 8
        svg.path(f"M-2 {shell_top + 6} L-2 {trunk_top} M-2 {trunk_top + 8} L-12 {trunk_top}",
                 **stroke(OUTLINE, 7 + w))
        svg.path(f"M-2 {shell_top + 6} L-2 {trunk_top} M-2 {trunk_top + 8} L-12 {trunk_top}",
                 **stroke("#7A5234", 7))
        crown_r = 16 + (tier - 5) * 6
        for dx, dy in ((-10, 0), (10, 2), (0, -10)):
            svg.circle(-2 + dx, trunk_top - 8 + dy, crown_r * 0.7, **ink(LEAF_GREEN["base"], w))
        svg.circle(-6, trunk_top - 16, crown_r * 0.25, **shine(0.35))
    elif tier >= 2:
        svg.path(f"M-2 {shell_top + 4} C-2 {shell_top - 4} 0 {shell_top - 8} 2 {shell_top - 10}",
                 **stroke(OUTLINE, 4 + w))
        svg.path(f"M-2 {shell_top + 4} C-2 {shell_top - 4} 0 {shell_top - 8} 2 {shell_top - 10}",
                 **stroke(LEAF_GREEN["dark"], 4))
        leaf_shape(svg, 2, shell_top - 8, 12 + tier * 2, -30, LEAF_GREEN, w)
        leaf_shape(svg, 0, shell_top - 8, 10 + tier * 2, -150, LEAF_GREEN, w)
        if tier >= 4:
            for k in range(5):
                with svg.group(transform=f"translate(2 {shell_top - 12}) rotate({k * 72})"):
                    svg.ellipse(0, -5, 3.5, 5, **ink("#F6D246", w * 0.5))
            svg.circle(2, shell_top - 12, 3, **flat("#E07B2E"))
    for x in (-20, 14):
        svg.rect(x, 14, 12, 18, rx=5, **ink("#9BC46A", w))
    svg.path("M26 6 C30 -10 50 -12 50 6 C50 18 40 22 32 18 Z", **ink("#9BC46A", w))
    svg.circle(38, 2, 4.5, **ink(WHITE, w * 0.6))
    svg.circle(39, 3, 2.5, **flat(OUTLINE))
    svg.path("M40 12 Q44 14 47 11", **stroke(OUTLINE, w * 0.6))
    shell = f"M-38 16 C-38 {shell_top - 4} 32 {shell_top - 4} 32 16 Z"
    svg.path(shell, **ink(c["base"], w))
    svg.path(f"M32 16 C32 {shell_top + 10} 20 {shell_top + 4} 8 {shell_top} C22 {shell_top + 12} 24 4 24 16 Z",
             **flat(c["dark"]))
    plate = GOLD["base"] if tier >= 3 else c["dark"]
    svg.polygon([(-14, 2), (-3, -8), (8, 2), (4, 12), (-10, 12)], fill=c["light"], stroke=plate,
                stroke_width=w * 0.7, stroke_linejoin="round")
    svg.path("M-26 10 L-16 4 M18 4 L26 10 M-3 -8 L-3 -16 M-22 -4 L-14 2 M10 2 L18 -4", **stroke(plate, w * 0.6))
    svg.rect(-42, 12, 78, 9, rx=4.5, **ink(STONE["light"], w * 0.8))
    svg.ellipse(-22, -6, 7, 4, transform="rotate(-30 -22 -6)", **shine(0.45))
    if tier >= 6:
        with svg.group(transform="translate(40 -8) rotate(15)"):
            crown(svg, 0, w, 0.55)


CREATURES = {"FIRE": fire_sprite, "ICE": ice_owl, "LIGHTNING": storm_sprite, "EARTH": earth_turtle}


def ring(svg, tier, element):
    colour = TIER_COLOURS[tier]
    if tier >= 5:
        rays = 8 if tier == 5 else 12
        for k in range(rays):
            with svg.group(transform=f"rotate({k * 360 / rays + 360 / rays / 2} 64 64)"):
                svg.polygon([(58, 10), (64, -2), (70, 10)], **ink(lighter(colour, 0.2), 2.5))
    svg.circle(64, 64, 55, **ink(colour))
    svg.circle(64, 64, 46, **ink(mix(ELEMENT_COLOURS[element]["dark"], "#1A1626", 0.55), 3))
    svg.circle(64, 64, 42, fill="none", stroke=ELEMENT_COLOURS[element]["base"], stroke_width=2,
               stroke_opacity=0.35)
    svg.path("M16 50 C22 30 40 14 60 11", **stroke(WHITE, 3, stroke_opacity=0.45))
    spread = 13
    for k in range(tier):
        angle = (k - (tier - 1) / 2) * spread
        with svg.group(transform=f"rotate({angle} 64 64)"):
            svg.polygon([(64, 113), (68.5, 118.5), (64, 124), (59.5, 118.5)], **ink(WHITE, 2))


def companion(tier, element):
    svg = Svg()
    ring(svg, tier, element)
    size = 0.86 + tier * 0.03
    with svg.group(transform=f"translate(64 {70 - tier}) scale({size})"):
        CREATURES[element](svg, tier, LINE / size)
    return svg


def pictures():
    return {f"Sprites/Companions/T{tier}_{element}_COMPANION": companion(tier, element)
            for tier in range(1, 7) for element in ELEMENTS}
