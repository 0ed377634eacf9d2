"""The house style: palette, outline, the top-left light and the helpers every picture shares."""

OUTLINE = "#2A1E16"
LINE = 4  # outline width at the 128 px design size
WHITE = "#FFFFFF"

TIER_COLOURS = ["#2B2B33", "#8A8F98", "#4FA35B", "#3F7FD0", "#8C52C7", "#E08A2E", "#D9B62B"]

PARCHMENT = "#F1E4C3"
PARCHMENT_INK = "#2E2416"
WOOD_FRAME = "#6B4A2B"
DARK_WOOD = "#3A2A1C"
CREAM = "#FFF6E0"

WOOD = {"base": "#9A6538", "dark": "#6B4A2B", "light": "#C08A55", "bark": "#5E3C22"}
STEEL = {"base": "#B7C0CA", "dark": "#7B8693", "light": "#E8EEF4"}
LEATHER = {"base": "#A8683A", "dark": "#774526", "light": "#CF9460"}
CLOTH = {"base": "#5B63B7", "dark": "#3E4489", "light": "#8A91DA", "trim": "#F0DFB4"}
GOLD = {"base": "#F2C230", "dark": "#B7851A", "light": "#FFE88A"}
STONE = {"base": "#9A948A", "dark": "#6C665E", "light": "#C4BEB2"}
SOIL = {"base": "#7A5234", "dark": "#56381F", "light": "#9C6E48"}

ELEMENTS = ["FIRE", "ICE", "LIGHTNING", "EARTH"]
ELEMENT_COLOURS = {
    "FIRE": {"base": "#E8281E", "dark": "#A8140E", "light": "#FF8A3D", "core": "#FFD04A"},
    "ICE": {"base": "#2E63F0", "dark": "#1B38A6", "light": "#8EC8FF", "core": "#E4F4FF"},
    "LIGHTNING": {"base": "#FFE20A", "dark": "#D49A00", "light": "#FFF7A8", "core": "#FFFFFF"},
    "EARTH": {"base": "#2FB84A", "dark": "#1C7A30", "light": "#92E67C", "core": "#D8F7B8"},
}


def ink(fill, width=LINE, **extra):
    """A filled shape with the dark outline."""
    return {"fill": fill, "stroke": OUTLINE, "stroke_width": width, "stroke_linejoin": "round",
            "stroke_linecap": "round", **extra}


def flat(fill, **extra):
    """A filled shape without outline (shading and inner detail)."""
    return {"fill": fill, **extra}


def stroke(colour, width, **extra):
    """An open line."""
    return {"fill": "none", "stroke": colour, "stroke_width": width, "stroke_linejoin": "round",
            "stroke_linecap": "round", **extra}


def shine(opacity=0.38):
    """The single soft highlight of a picture, always on the top-left of the lit shape."""
    return {"fill": WHITE, "fill_opacity": opacity}


def mix(colour, other, amount):
    """`colour` moved `amount` (0..1) toward `other`."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02X}" for x, y in zip(a, b))


def darker(colour, amount=0.3):
    return mix(colour, "#000000", amount)


def lighter(colour, amount=0.3):
    return mix(colour, "#FFFFFF", amount)


def lit_shape(svg, draw, base, dark, anchor, keep=0.86, width=LINE):
    """Draws a convex-ish shape lit from the top left.

    `draw(attrs)` paints the shape with the given attributes. The shape is painted in its shadow tone, a copy
    shrunk toward `anchor` (a point up and left of its centre) in the base tone, then the outline on top, which
    leaves a crescent of shadow along the bottom-right edge.
    """
    ax, ay = anchor
    draw(flat(dark))
    with svg.group(transform=f"translate({ax} {ay}) scale({keep}) translate({-ax} {-ay})"):
        draw(flat(base))
    draw({"fill": "none", "stroke": OUTLINE, "stroke_width": width, "stroke_linejoin": "round"})


def place(x, y, size, rotate=0):
    """Transform that maps a 100-unit drawing centred on (0, 0) to a `size` px box centred on (x, y)."""
    turn = f" rotate({rotate})" if rotate else ""
    return f"translate({x} {y}){turn} scale({size / 100})"
