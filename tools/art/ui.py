"""Interface pieces: panel, buttons, bands, icons, toggles, sliders and the store badges.

Stretchable pieces (Panel, Button*, Header, MenuBar, Slider*, ScrollBar, Dropdown) keep a uniform border and
only straight detail parallel to their edges, so they stay clean when drawn nine-sliced or stretched.
"""

import math

from gear import GRIP
from icons import element_icon
from resources import outlined_stroke
from style import (CREAM, DARK_WOOD, ELEMENTS, GOLD, LEATHER, LINE, OUTLINE, PARCHMENT, STEEL, STONE, WHITE,
                   WOOD, WOOD_FRAME, darker, flat, ink, lighter, lit_shape, shine, stroke)
from svg import Svg

GREEN = {"base": "#3FA34D", "dark": "#2A7535"}
RED = {"base": "#D8412F", "dark": "#9A2619"}
PURPLE = {"base": "#7E4CC0", "dark": "#55308A", "light": "#B38AE8"}
BUTTON = {"base": "#F4C660", "dark": "#B8862E", "light": "#FFE3A0"}
BUTTON_DOWN = {"base": "#DDAA48", "dark": "#B8862E"}
BUTTON_OFF = {"base": "#BDB6A8", "dark": "#8A857B", "light": "#D9D3C6"}


# ---- frames and bands ---------------------------------------------------------------------------------------

def panel():
    svg = Svg()
    svg.rect(2, 2, 124, 124, rx=18, **ink(WOOD_FRAME))
    svg.rect(6, 6, 116, 4, **flat(lighter(WOOD_FRAME, 0.2)))
    svg.rect(6, 118, 116, 4, **flat(darker(WOOD_FRAME, 0.25)))
    svg.path("M24 11 H104 M24 117 H104 M11 24 V104 M117 24 V104", **stroke(darker(WOOD_FRAME, 0.3), 1.5))
    svg.rect(16, 16, 96, 96, rx=6, **ink(PARCHMENT, 3))
    svg.rect(19, 19, 90, 3, **flat(darker(PARCHMENT, 0.08)))
    for x, y in ((9, 9), (119, 9), (9, 119), (119, 119)):
        svg.circle(x, y, 3, **ink(GOLD["base"], 1.5))
    return svg


def button(colours, pressed=False):
    # The body fills the picture but for the outline's margin, so the caption centred in a button's rect sits in
    # the middle of what the player sees; a pressed button sinks by its lip's height.
    svg = Svg(256, 88)
    top = 12 if pressed else 4
    height = 72 if pressed else 80
    svg.rect(4, top, 248, height, rx=22, **ink(colours["dark"]))
    svg.rect(4, top, 248, height - (0 if pressed else 8), rx=22, **ink(colours["base"]))
    if not pressed:
        svg.rect(22, top + 8, 212, 10, rx=5, **shine(0.45))
    else:
        svg.rect(22, top + 6, 212, 6, rx=3, **flat(darker(colours["base"], 0.12)))
    return svg


def band(height, trim_at_top):
    svg = Svg(256, height)
    svg.rect(0, 0, 256, height, **flat(DARK_WOOD))
    for y in range(18, height - 10, 22):
        svg.rect(0, y, 256, 2, **flat(darker(DARK_WOOD, 0.35)))
        svg.path(f"M20 {y + 9} H90 M140 {y + 13} H230", **stroke(lighter(DARK_WOOD, 0.1), 1.5))
    trim_y = 0 if trim_at_top else height - 10
    svg.rect(0, trim_y, 256, 10, **flat(WOOD_FRAME))
    svg.rect(0, trim_y + (0 if trim_at_top else 0), 256, 3, **flat(lighter(WOOD_FRAME, 0.25)))
    svg.rect(0, trim_y + 10 if trim_at_top else trim_y - 3, 256, 3, **flat("#000000", fill_opacity=0.35))
    return svg


def veil():
    svg = Svg(16, 16)
    svg.rect(0, 0, 16, 16, fill="#000000")
    return svg


def close():
    svg = Svg()
    lit_shape(svg, lambda a: svg.circle(64, 64, 50, **a), RED["base"], RED["dark"], (52, 52), 0.88, 6)
    outlined_stroke(svg, "M44 44 L84 84 M84 44 L44 84", WHITE, 13, 8)
    svg.ellipse(40, 34, 12, 6, transform="rotate(-35 40 34)", **shine(0.4))
    return svg


# ---- header and quest icons ---------------------------------------------------------------------------------

def crown_shape(svg, cx, cy, s):
    pts = [(-34, 22), (-40, -18), (-18, 0), (0, -30), (18, 0), (40, -18), (34, 22)]
    svg.polygon([(cx + x * s, cy + y * s) for x, y in pts], **ink(GOLD["base"]))
    svg.rect(cx - 34 * s, cy + 16 * s, 68 * s, 12 * s, rx=3, **ink(GOLD["dark"]))
    for x, y in ((-40, -18), (0, -30), (40, -18)):
        svg.circle(cx + x * s, cy + y * s, 6 * s, **ink(GOLD["light"], 3))
    svg.circle(cx, cy + 4 * s, 6 * s, **ink("#D8412F", 3))


def icon_crowns():
    svg = Svg()
    lit_shape(svg, lambda a: svg.circle(64, 64, 52, **a), GOLD["base"], GOLD["dark"], (52, 52), 0.9)
    svg.circle(64, 64, 40, fill="none", stroke=GOLD["dark"], stroke_width=3)
    crown_shape(svg, 64, 66, 0.72)
    svg.ellipse(38, 34, 12, 6, transform="rotate(-40 38 34)", **shine(0.5))
    return svg


def icon_action_points():
    svg = Svg()
    svg.circle(64, 64, 52, **ink("#2F8F7A"))
    svg.circle(64, 64, 44, **flat("#3DAE93"))
    boot = "M46 30 H74 V70 C88 72 98 78 100 90 V98 H46 Z"
    svg.path(boot, **ink(LEATHER["base"]))
    svg.rect(44, 92, 58, 10, rx=3, **ink(LEATHER["dark"], 3))
    svg.rect(42, 28, 36, 12, rx=3, **ink(LEATHER["light"], 3))
    for k, y in enumerate((46, 56, 66)):
        svg.path(f"M42 {y} C30 {y - 6} 22 {y - 2} {16 + k * 4} {y + 4} C26 {y + 4} 34 {y + 6} 42 {y + 6} Z",
                 **ink(WHITE, 3))
    svg.ellipse(38, 32, 10, 5, transform="rotate(-40 38 32)", **shine(0.4))
    return svg


def icon_dungeon_points():
    svg = Svg()
    lit_shape(svg, lambda a: svg.circle(64, 64, 52, **a), PURPLE["base"], PURPLE["dark"], (52, 52), 0.9)
    for turn in (45, -45):
        with svg.group(transform=f"rotate({turn} 64 64)"):
            svg.polygon([(64, 14), (71, 24), (71, 82), (57, 82), (57, 24)], **ink(STEEL["light"]))
            svg.rect(46, 80, 36, 9, rx=4, **ink(GOLD["base"], 3))
            svg.rect(59, 88, 10, 18, rx=3, **ink(GRIP, 3))
            svg.circle(64, 110, 5, **ink(GOLD["base"], 3))
    svg.ellipse(38, 34, 10, 5, transform="rotate(-40 38 34)", **shine(0.4))
    return svg


def chest_shape(svg, x, y, w, h):
    lid = h * 0.42
    svg.path(f"M{x} {y + lid} V{y + lid * 0.5} C{x} {y} {x + w} {y} {x + w} {y + lid * 0.5} V{y + lid} Z",
             **ink(WOOD["light"]))
    svg.rect(x, y + lid, w, h - lid, rx=4, **ink(WOOD["base"]))
    svg.rect(x + 2, y + h - 12, w - 4, 9, **flat(WOOD["dark"]))
    for bx in (x + w * 0.2, x + w * 0.8 - 10):
        svg.rect(bx, y + lid * 0.25, 10, h - lid * 0.25, **ink(GOLD["base"], 3))
    svg.rect(x + w / 2 - 9, y + lid - 8, 18, 20, rx=3, **ink(GOLD["light"], 3))
    svg.circle(x + w / 2, y + lid + 1, 3, **flat(OUTLINE))
    svg.ellipse(x + w * 0.3, y + lid * 0.35, w * 0.1, lid * 0.12, **shine(0.45))


def icon_chest():
    svg = Svg()
    chest_shape(svg, 14, 26, 100, 80)
    return svg


def book_shape(svg):
    svg.path("M22 30 C40 22 56 24 64 32 C72 24 88 22 106 30 V104 C88 96 72 98 64 106 C56 98 40 96 22 104 Z",
             **ink("#F7EBCF"))
    svg.path("M18 36 V110 C38 102 56 104 64 112 C72 104 90 102 110 110 V36", **stroke(OUTLINE, 10))
    svg.path("M18 36 V110 C38 102 56 104 64 112 C72 104 90 102 110 110 V36", **stroke("#9A3A2A", 5))
    svg.path("M64 32 V106", **stroke(OUTLINE, 3))
    svg.path("M30 44 C40 40 50 40 56 44 M30 56 C40 52 50 52 56 56 M30 68 C40 64 50 64 56 68 "
             "M72 44 C80 40 90 40 98 44 M72 56 C80 52 90 52 98 56", **stroke("#B9A47E", 3))
    svg.polygon([(86, 26), (96, 26), (96, 58), (91, 52), (86, 58)], **ink("#D8412F", 3))
    svg.ellipse(34, 36, 8, 3.5, transform="rotate(-18 34 36)", **shine(0.6))


def icon_book():
    svg = Svg()
    book_shape(svg)
    return svg


def quest(ok):
    svg = Svg()
    book_shape(svg)
    colours = GREEN if ok else {"base": "#F0A020", "dark": "#B06A10"}
    svg.circle(96, 92, 26, **ink(colours["base"]))
    if ok:
        outlined_stroke(svg, "M84 92 L93 101 L109 83", WHITE, 7, 6)
    else:
        outlined_stroke(svg, "M96 78 V94", WHITE, 8, 6)
        svg.circle(96, 105, 5.5, **ink(WHITE, 3))
    return svg


def icon_achievements():
    svg = Svg()
    cup = "M34 20 H94 V44 C94 66 80 80 64 80 C48 80 34 66 34 44 Z"
    svg.path("M34 30 C14 30 14 62 40 64 M94 30 C114 30 114 62 88 64", **stroke(OUTLINE, 12))
    svg.path("M34 30 C14 30 14 62 40 64 M94 30 C114 30 114 62 88 64", **stroke(GOLD["base"], 6))
    lit_shape(svg, lambda a: svg.path(cup, **a), GOLD["base"], GOLD["dark"], (50, 34), 0.86)
    svg.rect(56, 78, 16, 16, **ink(GOLD["dark"]))
    svg.rect(38, 92, 52, 12, rx=3, **ink(GOLD["base"]))
    svg.rect(32, 102, 64, 12, rx=3, **ink(WOOD["base"]))
    svg.polygon([(64, 32), (68, 42), (79, 42), (70, 49), (73, 60), (64, 53), (55, 60), (58, 49), (49, 42),
                 (60, 42)], **ink(GOLD["light"], 2.5))
    svg.rect(42, 26, 6, 26, rx=3, **shine(0.5))
    return svg


def loading_circle():
    svg = Svg()
    count = 12
    for k in range(count):
        angle = 2 * math.pi * k / count
        x = 64 + 44 * math.sin(angle)
        y = 64 - 44 * math.cos(angle)
        r = 6 + 5 * k / (count - 1)
        svg.circle(x, y, r, fill=CREAM, stroke=OUTLINE, stroke_width=3, opacity=0.25 + 0.75 * k / (count - 1))
    return svg


# ---- menu-bar icons -----------------------------------------------------------------------------------------

def icon_world():
    svg = Svg()
    panels = [[(14, 30), (46, 20), (46, 98), (14, 108)], [(46, 20), (82, 30), (82, 108), (46, 98)],
              [(82, 30), (114, 20), (114, 98), (82, 108)]]
    for k, pts in enumerate(panels):
        svg.polygon(pts, **ink(PARCHMENT if k != 1 else darker(PARCHMENT, 0.1)))
    svg.path("M24 50 C34 42 40 56 50 50 C60 44 66 60 76 54 M88 70 C96 62 104 70 108 62", **stroke("#3F8FD6", 4))
    svg.path("M22 84 L30 76 L38 84 M60 76 L66 68 L72 76", **stroke("#4E9538", 4))
    svg.path("M86 40 L100 54 M100 40 L86 54", **stroke("#D8412F", 6))
    svg.path("M20 96 C30 92 40 90 46 88", **stroke("#8A6A3A", 2.5, stroke_dasharray="5 4"))
    svg.rect(18, 34, 5, 30, rx=2.5, **shine(0.5))
    return svg


def icon_craft():
    svg = Svg()
    anvil = "M18 52 H102 C102 62 94 68 84 68 L80 82 H92 V100 H36 V82 H48 L44 68 C30 68 18 62 18 52 Z"
    lit_shape(svg, lambda a: svg.path(anvil, **a), STEEL["dark"], darker(STEEL["dark"], 0.3), (50, 58), 0.9)
    svg.rect(22, 52, 76, 5, **flat(STEEL["base"]))
    with svg.group(transform="rotate(-35 76 40)"):
        outlined_stroke(svg, "M76 30 V86", WOOD["base"], 9)
        svg.rect(56, 16, 40, 22, rx=4, **ink(STEEL["base"]))
        svg.rect(60, 19, 14, 4, rx=2, **shine(0.55))
    for x, y in ((34, 36), (42, 28), (26, 30)):
        svg.circle(x, y, 3, **ink("#FFC83D", 2))
    return svg


def icon_player():
    svg = Svg()
    shield = "M64 12 L108 26 C108 68 92 98 64 116 C36 98 20 68 20 26 Z"
    lit_shape(svg, lambda a: svg.path(shield, **a), "#3F7FD0", "#2A5A9A", (54, 40), 0.88)
    svg.path("M64 20 L100 32 C100 66 88 90 64 106", **stroke(GOLD["base"], 3))
    svg.circle(64, 52, 14, **ink("#F3C9A0"))
    svg.path("M36 94 C38 76 50 68 64 68 C78 68 90 76 92 94 C82 102 46 102 36 94 Z", **ink(CREAM))
    svg.path("M50 48 C50 36 78 36 78 48 C72 42 56 42 50 48 Z", **ink("#6B4A2B", 3))
    svg.ellipse(36, 36, 6, 10, transform="rotate(20 36 36)", **shine(0.45))
    return svg


def gate(svg, x, y, w, h, glow):
    arch = f"M{x} {y + h} V{y + w / 2} C{x} {y} {x + w} {y} {x + w} {y + w / 2} V{y + h} Z"
    svg.path(arch, **ink(STONE["base"]))
    inner = w * 0.64
    ix = x + (w - inner) / 2
    svg.path(f"M{ix} {y + h} V{y + w / 2 + 6} C{ix} {y + 14} {ix + inner} {y + 14} {ix + inner} {y + w / 2 + 6} "
             f"V{y + h} Z", **ink(glow))
    for k in range(1, 4):
        bx = ix + inner * k / 4
        svg.path(f"M{bx} {y + 22} V{y + h}", **stroke(OUTLINE, 4))
    svg.path(f"M{ix} {y + h - 24} H{ix + inner} M{ix} {y + h - 46} H{ix + inner}", **stroke(OUTLINE, 4))
    for k in range(5):
        t = k / 4
        angle = math.pi * (1 - t)
        sx = x + w / 2 + (w / 2 - 4) * math.cos(angle)
        sy = y + w / 2 - (w / 2 - 4) * math.sin(angle)
        svg.circle(sx, sy, 2.5, **flat(STONE["dark"]))
    svg.rect(x + 5, y + w / 2, 5, h - w / 2 - 8, rx=2.5, **shine(0.4))


def icon_dungeon():
    svg = Svg()
    gate(svg, 20, 14, 88, 100, "#4A2C6E")
    return svg


def icon_shop():
    svg = Svg()
    svg.rect(24, 56, 80, 54, **ink(WOOD["base"]))
    svg.rect(30, 66, 68, 12, **ink(WOOD["light"], 3))
    for k in range(6):
        x = 16 + k * 16
        colour = "#D8412F" if k % 2 == 0 else CREAM
        svg.path(f"M{x} 26 H{x + 16} L{x + 16} 52 C{x + 16} 60 {x} 60 {x} 52 Z", **ink(colour, 3))
    svg.rect(12, 18, 104, 12, rx=4, **ink(WOOD["dark"], 3))
    for x, colour in ((42, "#E8322A"), (60, "#F2C230"), (78, "#4FA35B")):
        svg.circle(x, 62, 8, **ink(colour, 3))
    svg.rect(18, 20, 40, 4, rx=2, **shine(0.4))
    return svg


def icon_option():
    svg = Svg()
    teeth = []
    for k in range(16):
        angle = 2 * math.pi * k / 16
        r = 52 if k % 2 == 0 else 40
        for da in (-0.12, 0.12):
            teeth.append((64 + r * math.cos(angle + da), 64 + r * math.sin(angle + da)))
    lit_shape(svg, lambda a: svg.polygon(teeth, **a), STEEL["base"], STEEL["dark"], (56, 56), 0.9)
    svg.circle(64, 64, 26, **ink(STEEL["light"]))
    svg.circle(64, 64, 12, **ink(DARK_WOOD))
    svg.ellipse(44, 40, 8, 4, transform="rotate(-40 44 40)", **shine(0.5))
    return svg


def icon_companion():
    svg = Svg()
    lit_shape(svg, lambda a: svg.circle(64, 64, 52, **a), "#E08A2E", "#A85E18", (52, 52), 0.9)
    svg.ellipse(64, 80, 22, 18, **ink(CREAM))
    for x, y in ((34, 54), (52, 38), (76, 38), (94, 54)):
        svg.ellipse(x, y, 9, 11, **ink(CREAM))
    svg.ellipse(38, 32, 10, 5, transform="rotate(-40 38 32)", **shine(0.4))
    return svg


STEEL_GREY = "#B7C0CA"
GOLD_LOCK = "#F2C230"


def icon_lock():
    """A padlock: the farm plot not bought yet."""
    svg = Svg()
    svg.path("M40 60 V44 C40 28 50 18 64 18 C78 18 88 28 88 44 V60", **stroke(OUTLINE, 22))
    svg.path("M40 60 V44 C40 28 50 18 64 18 C78 18 88 28 88 44 V60", **stroke(STEEL_GREY, 12))
    lit_shape(svg, lambda a: svg.rect(26, 58, 76, 56, rx=10, **a), GOLD_LOCK, "#B7851A", (48, 70), 0.86)
    svg.circle(64, 82, 7, **flat(OUTLINE))
    svg.rect(61, 84, 6, 16, rx=3, **flat(OUTLINE))
    svg.rect(34, 64, 22, 6, rx=3, **shine(0.45))
    return svg


def icon_ripe():
    """A bright sparkle on a green disc: the crop of a farm plot is ready."""
    svg = Svg()
    lit_shape(svg, lambda a: svg.circle(64, 64, 50, **a), "#4FA35B", "#2F7A3A", (52, 52), 0.88)
    star = [(64, 20), (76, 52), (108, 64), (76, 76), (64, 108), (52, 76), (20, 64), (52, 52)]
    svg.polygon(star, **ink("#FFE88A", 4))
    svg.ellipse(44, 36, 10, 5, transform="rotate(-40 44 36)", **shine(0.45))
    return svg


def icon_element(element):
    svg = Svg()
    element_icon(svg, element, 64, 64, 104)
    return svg


def quest_pointer():
    """The tutorial's marker: a fat golden arrow pointing down, its tip at the bottom centre of the picture."""
    svg = Svg()
    arrow = [(44, 10), (84, 10), (84, 58), (110, 58), (64, 120), (18, 58), (44, 58)]
    svg.polygon([(x + 3, y + 4) for x, y in arrow], **flat("#000000", fill_opacity=0.25))
    svg.polygon(arrow, **ink(GOLD["base"], LINE + 1))
    svg.polygon([(84, 10), (84, 58), (110, 58), (64, 120), (64, 10)], **flat(GOLD["dark"], fill_opacity=0.55))
    svg.polygon(arrow, fill="none", stroke=OUTLINE, stroke_width=LINE + 1, stroke_linejoin="round")
    svg.rect(52, 18, 10, 36, rx=5, **shine(0.5))
    return svg


# ---- form controls ------------------------------------------------------------------------------------------

def toggle(on):
    svg = Svg(96, 96)
    svg.rect(8, 8, 80, 80, rx=14, **ink(WOOD_FRAME))
    svg.rect(18, 18, 60, 60, rx=8, **ink(PARCHMENT, 3))
    svg.rect(21, 21, 54, 6, rx=3, **flat(darker(PARCHMENT, 0.1)))
    if on:
        outlined_stroke(svg, "M28 48 L42 62 L70 30", GREEN["base"], 10, 6)
    return svg


def dropdown():
    svg = Svg(256, 72)
    svg.rect(3, 3, 250, 66, rx=12, **ink(WOOD_FRAME))
    svg.rect(11, 11, 180, 50, rx=6, **ink(PARCHMENT, 3))
    svg.rect(14, 14, 174, 5, rx=2.5, **flat(darker(PARCHMENT, 0.08)))
    outlined_stroke(svg, "M208 30 L222 44 L236 30", CREAM, 6, 5)
    return svg


def slider_track():
    svg = Svg(256, 24)
    svg.rect(2, 2, 252, 20, rx=10, **ink(darker(DARK_WOOD, 0.1), 3))
    svg.rect(10, 6, 236, 4, rx=2, **flat("#000000", fill_opacity=0.35))
    return svg


def slider_fill():
    svg = Svg(256, 24)
    svg.rect(2, 2, 252, 20, rx=10, **ink(GREEN["base"], 3))
    svg.rect(6, 14, 244, 5, rx=2.5, **flat(GREEN["dark"]))
    svg.rect(12, 6, 232, 4, rx=2, **shine(0.45))
    return svg


def slider_knob():
    svg = Svg(64, 64)
    lit_shape(svg, lambda a: svg.circle(32, 32, 27, **a), GOLD["base"], GOLD["dark"], (26, 26), 0.86)
    svg.circle(32, 32, 10, **ink(GOLD["light"], 3))
    svg.ellipse(22, 18, 7, 3.5, transform="rotate(-40 22 18)", **shine(0.5))
    return svg


def scroll_bar():
    svg = Svg(24, 128)
    svg.rect(2, 2, 20, 124, rx=10, **ink(WOOD["light"], 3))
    svg.rect(13, 8, 6, 112, rx=3, **flat(WOOD["base"]))
    svg.rect(6, 12, 4, 100, rx=2, **shine(0.45))
    return svg


# ---- store badges -------------------------------------------------------------------------------------------

def bag(svg, x, y, s):
    handle_path = (f"M{x - 14 * s} {y - 14 * s} C{x - 14 * s} {y - 32 * s} {x + 14 * s} {y - 32 * s} "
                   f"{x + 14 * s} {y - 14 * s}")
    outlined_stroke(svg, handle_path, CREAM, 9 * s)
    svg.path(f"M{x - 28 * s} {y - 18 * s} H{x + 28 * s} L{x + 32 * s} {y + 30 * s} H{x - 32 * s} Z",
             **ink("#F0A020"))
    svg.rect(x - 24 * s, y - 14 * s, 8 * s, 36 * s, rx=4 * s, **shine(0.4))


def store_badge(update):
    svg = Svg(270, 80)
    svg.rect(3, 3, 264, 74, rx=16, fill="#16120E", stroke="#BDB6A8", stroke_width=3)
    bag(svg, 46, 44, 0.9)
    if update:
        with svg.group(transform="translate(46 48)"):
            svg.path("M-13 0 A13 13 0 1 1 0 13", **stroke(OUTLINE, 11))
            svg.path("M-13 0 A13 13 0 1 1 0 13", **stroke(WHITE, 5))
            svg.polygon([(-22, -4), (-4, -4), (-13, 8)], **ink(WHITE, 2.5))
    else:
        outlined_stroke(svg, "M46 30 V56", WHITE, 7, 5)
        svg.polygon([(34, 50), (58, 50), (46, 64)], **ink(WHITE, 3))
    # a phone with the game's map on its screen, so the badge reads without words
    svg.rect(96, 12, 34, 56, rx=6, **ink("#2B2B33", 3))
    svg.rect(100, 18, 26, 42, rx=2, fill="#6CB64A")
    svg.rect(100, 40, 26, 8, fill="#3F8FD6")
    svg.path("M104 30 L110 24 L116 30 Z M114 56 L119 50 L124 56 Z", **ink("#2E7D4A", 1.5))
    svg.circle(113, 64, 2, **flat("#BDB6A8"))
    for k in range(5):
        cx = 160 + k * 21
        pts = []
        for j in range(10):
            r = 9 if j % 2 == 0 else 4
            a = math.pi * j / 5 - math.pi / 2
            pts.append((cx + r * math.cos(a), 28 + r * math.sin(a)))
        svg.polygon(pts, **ink(GOLD["base"], 1.5))
    for k, element in enumerate(ELEMENTS):
        element_icon(svg, element, 162 + k * 28, 56, 20)
    return svg


def pictures():
    found = {
        "Sprites/UI/Panel": panel(),
        "Sprites/UI/Button": button(BUTTON),
        "Sprites/UI/ButtonPressed": button(BUTTON_DOWN, pressed=True),
        "Sprites/UI/ButtonDisabled": button(BUTTON_OFF),
        "Sprites/UI/Close": close(),
        "Sprites/UI/Veil": veil(),
        "Sprites/UI/Header": band(112, trim_at_top=False),
        "Sprites/UI/MenuBar": band(130, trim_at_top=True),
        "Sprites/UI/IconCrowns": icon_crowns(),
        "Sprites/UI/IconActionPoints": icon_action_points(),
        "Sprites/UI/IconDungeonPoints": icon_dungeon_points(),
        "Sprites/UI/IconChest": icon_chest(),
        "Sprites/UI/IconBook": icon_book(),
        "Sprites/UI/IconAchievements": icon_achievements(),
        "Sprites/UI/QuestOk": quest(True),
        "Sprites/UI/QuestNotOk": quest(False),
        "Sprites/UI/QuestPointer": quest_pointer(),
        "Sprites/UI/LoadingCircle": loading_circle(),
        "Sprites/UI/IconWorld": icon_world(),
        "Sprites/UI/IconCraft": icon_craft(),
        "Sprites/UI/IconPlayer": icon_player(),
        "Sprites/UI/IconDungeon": icon_dungeon(),
        "Sprites/UI/IconShop": icon_shop(),
        "Sprites/UI/IconOption": icon_option(),
        "Sprites/UI/IconCompanion": icon_companion(),
        "Sprites/UI/IconLock": icon_lock(),
        "Sprites/UI/IconRipe": icon_ripe(),
        "Sprites/UI/Toggle": toggle(False),
        "Sprites/UI/ToggleOn": toggle(True),
        "Sprites/UI/Dropdown": dropdown(),
        "Sprites/UI/SliderTrack": slider_track(),
        "Sprites/UI/SliderFill": slider_fill(),
        "Sprites/UI/SliderKnob": slider_knob(),
        "Sprites/UI/ScrollBar": scroll_bar(),
        "Sprites/UI/StoreBadge": store_badge(False),
        "Sprites/UI/StoreBadgeUpdate": store_badge(True),
    }
    for element in ELEMENTS:
        found[f"Sprites/UI/Icon{element.capitalize()}"] = icon_element(element)
    return found
