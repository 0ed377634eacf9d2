"""The four element marks (flame, snowflake, bolt, leaf), drawn at any size and reused everywhere."""

from style import ELEMENT_COLOURS, LINE, OUTLINE, DARK_WOOD, CREAM, ink, flat, stroke, shine, place


def _width(size):
    """Outline width in the 100-unit icon space that shows as LINE px at `size` px."""
    return LINE * 100 / size


def flame(svg, x, y, size):
    c = ELEMENT_COLOURS["FIRE"]
    w = _width(size)
    with svg.group(transform=place(x, y, size)):
        svg.path("M2 -48 C22 -26 40 -8 36 16 C33 36 18 48 0 48 C-20 48 -36 34 -36 14 C-36 -2 -26 -12 -20 -24 "
                 "C-16 -14 -12 -8 -8 -6 C-8 -24 -4 -36 2 -48 Z", **ink(c["base"], w))
        svg.path("M2 -12 C14 0 23 12 21 25 C19 36 10 42 0 42 C-12 42 -21 34 -21 24 C-21 14 -15 8 -11 2 "
                 "C-9 8 -5 12 -1 13 C-3 4 -2 -5 2 -12 Z", **flat(c["light"]))
        svg.ellipse(0, 30, 9, 11, **flat(c["core"]))
        svg.ellipse(-24, 14, 5, 10, **shine(0.45))


def snowflake(svg, x, y, size):
    c = ELEMENT_COLOURS["ICE"]
    w = _width(size)
    arm = "M0 0 L0 -44 M0 -24 L-13 -37 M0 -24 L13 -37"
    arms = [f"rotate({a})" for a in range(0, 360, 60)]
    with svg.group(transform=place(x, y, size)):
        for colour, width in ((OUTLINE, 10 + w), (c["light"], 10), (c["core"], 3.5)):
            for turn in arms:
                with svg.group(transform=turn):
                    svg.path(arm, **stroke(colour, width))
        svg.polygon([(0, -13), (11, -6.5), (11, 6.5), (0, 13), (-11, 6.5), (-11, -6.5)], **ink(c["base"], w * 0.8))
        svg.circle(-3, -4, 3.5, **shine(0.6))


def bolt(svg, x, y, size):
    c = ELEMENT_COLOURS["LIGHTNING"]
    w = _width(size)
    with svg.group(transform=place(x, y, size)):
        svg.polygon([(2, -48), (-28, 6), (-5, 6), (-15, 48), (28, -12), (6, -12), (22, -48)], **ink(c["base"], w))
        svg.polygon([(12, -12), (28, -12), (-15, 48), (-10, 26), (6, 0)], **flat(c["dark"], fill_opacity=0.55))
        svg.polygon([(4, -42), (14, -42), (-12, 0), (-19, 0)], **shine(0.55))


def leaf(svg, x, y, size):
    c = ELEMENT_COLOURS["EARTH"]
    w = _width(size)
    with svg.group(transform=place(x, y, size)):
        svg.path("M-30 38 L-42 48", **stroke(OUTLINE, 8 + w))
        svg.path("M-30 38 L-42 48", **stroke(c["dark"], 8))
        svg.path("M-30 38 C-44 0 -20 -40 40 -42 C42 6 10 40 -30 38 Z", **ink(c["base"], w))
        svg.path("M-30 38 C-6 34 30 10 40 -42 C42 6 10 40 -30 38 Z", **flat(c["dark"], fill_opacity=0.45))
        svg.path("M-26 32 C-10 14 10 -8 30 -32", **stroke(c["dark"], 5))
        svg.path("M-12 16 L-16 -2 M2 2 L0 -16 M-6 22 L10 22 M8 6 L22 4", **stroke(c["dark"], 4))
        svg.ellipse(-16, -8, 7, 14, transform="rotate(35 -16 -8)", **shine(0.4))


ICON_DRAWERS = {"FIRE": flame, "ICE": snowflake, "LIGHTNING": bolt, "EARTH": leaf}


def element_icon(svg, element, x, y, size):
    ICON_DRAWERS[element](svg, x, y, size)


def element_badge(svg, element, x, y, size):
    """The element mark on a small dark disc, pinned to a picture's corner."""
    svg.circle(x, y, size / 2, **ink(DARK_WOOD))
    svg.circle(x, y, size / 2 - 4, fill="none", stroke=CREAM, stroke_width=1.5, stroke_opacity=0.5)
    element_icon(svg, element, x, y, size * 0.72)
