"""Slot backgrounds by tier, the slot borders and the experience bars."""

from style import LINE, OUTLINE, TIER_COLOURS, WHITE, darker, flat, ink, lighter, shine, stroke
from svg import Svg


def slot_background(tier):
    svg = Svg()
    colour = TIER_COLOURS[tier]
    if tier == 0:
        svg.rect(4, 4, 120, 120, rx=18, fill=colour, fill_opacity=0.6, stroke=OUTLINE, stroke_width=LINE,
                 stroke_opacity=0.6)
        svg.rect(12, 12, 104, 104, rx=12, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.12)
        return svg
    svg.rect(4, 4, 120, 120, rx=18, **ink(darker(colour, 0.3)))
    svg.rect(12, 12, 104, 104, rx=12, **flat(colour))
    svg.path("M116 24 V104 Q116 116 104 116 H24 L34 108 H100 Q108 108 108 100 V34 Z",
             **flat(darker(colour, 0.15)))
    svg.path("M14 70 V26 Q14 14 26 14 H70", **stroke(lighter(colour, 0.55), 3, stroke_opacity=0.7))
    for x, y in ((10, 10), (118, 10), (10, 118), (118, 118)):
        svg.circle(x, y, 2.2, **flat(lighter(colour, 0.4)))
    return svg


def border():
    """The enchanted-slot ring: white, so the game can tint it with the element colour."""
    svg = Svg()
    for width, opacity in ((14, 0.18), (9, 0.35), (5, 0.7), (2.5, 1)):
        svg.rect(7, 7, 114, 114, rx=17, fill="none", stroke=WHITE, stroke_width=width, stroke_opacity=opacity)
    for x, y in ((12, 12), (116, 12), (12, 116), (116, 116)):
        svg.path(f"M{x} {y - 9} L{x + 2.5} {y - 2.5} L{x + 9} {y} L{x + 2.5} {y + 2.5} L{x} {y + 9} "
                 f"L{x - 2.5} {y + 2.5} L{x - 9} {y} L{x - 2.5} {y - 2.5} Z", **flat(WHITE))
    return svg


def border_equipped():
    """The ring of an equipped item: gold, with a check-mark tab in the top-left corner."""
    svg = Svg()
    svg.rect(6, 6, 116, 116, rx=17, fill="none", stroke=OUTLINE, stroke_width=10)
    svg.rect(6, 6, 116, 116, rx=17, fill="none", stroke="#FFD54A", stroke_width=5)
    svg.rect(6, 6, 116, 116, rx=17, fill="none", stroke="#FFF3B8", stroke_width=1.5)
    svg.circle(20, 20, 15, **ink("#3FA34D", 3.5))
    svg.path("M12 20 L18 26 L28 14", **stroke(WHITE, 4.5))
    return svg


def bar(tier):
    svg = Svg(256, 32)
    colour = TIER_COLOURS[tier]
    svg.rect(2, 2, 252, 28, rx=14, **ink(colour, 3))
    svg.rect(6, 18, 244, 9, rx=4.5, **flat(darker(colour, 0.22)))
    svg.rect(12, 6, 232, 6, rx=3, **shine(0.45))
    return svg


def pictures():
    found = {f"Sprites/Items/T{tier}_bg": slot_background(tier) for tier in range(7)}
    found["Sprites/Items/Border"] = border()
    found["Sprites/Items/BorderEquipped"] = border_equipped()
    for tier in range(1, 7):
        found[f"Sprites/T{tier}_bar"] = bar(tier)
    return found
