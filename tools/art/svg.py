"""A tiny SVG writer limited to what the game's SVG loader understands.

Only plain shapes, groups with transforms and presentation attributes are produced: no CSS, no text, no
filters, masks, clips or references. Numbers are written with at most two decimals so the output is
byte-for-byte stable from one run to the next.
"""

from contextlib import contextmanager


# What the game's SVG loader is known to draw; anything else is refused while drawing, not found on a phone.
TAGS = {"rect", "circle", "ellipse", "path", "polygon", "polyline", "line"}
ATTRIBUTES = {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "d", "points", "x1", "y1", "x2", "y2",
              "fill", "fill-opacity", "stroke", "stroke-width", "stroke-opacity", "stroke-linejoin",
              "stroke-linecap", "stroke-dasharray", "opacity", "transform"}


def num(value):
    """Formats a number compactly and deterministically."""
    text = f"{float(value):.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points(pairs):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pairs)


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if name not in ATTRIBUTES:
            raise ValueError(f"attribute not supported by the game's SVG loader: {name}")
        if isinstance(value, (int, float)):
            value = num(value)
        out.append(f'{name}="{value}"')
    return " ".join(out)


class Svg:
    """One picture: call the shape methods in painting order, then `text()`."""

    def __init__(self, width=128, height=128):
        self.width = width
        self.height = height
        self._lines = []
        self._depth = 1

    def element(self, tag, **attrs):
        if tag not in TAGS:
            raise ValueError(f"element not supported by the game's SVG loader: {tag}")
        self._lines.append("  " * self._depth + f"<{tag} {_attrs(attrs)}/>")

    def rect(self, x, y, w, h, **attrs):
        self.element("rect", x=x, y=y, width=w, height=h, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.element("circle", cx=cx, cy=cy, r=r, **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        self.element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)

    def path(self, d, **attrs):
        self.element("path", d=d, **attrs)

    def polygon(self, pairs, **attrs):
        self.element("polygon", points=points(pairs), **attrs)

    def polyline(self, pairs, **attrs):
        self.element("polyline", points=points(pairs), **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        self.element("line", x1=x1, y1=y1, x2=x2, y2=y2, **attrs)

    @contextmanager
    def group(self, transform=None, opacity=None):
        self._lines.append("  " * self._depth + f"<g {_attrs({'transform': transform, 'opacity': opacity})}>"
                           .replace("<g >", "<g>"))
        self._depth += 1
        try:
            yield self
        finally:
            self._depth -= 1
            self._lines.append("  " * self._depth + "</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.width} {self.height}" '
                f'width="{self.width}" height="{self.height}">')
        return "\n".join([head, *self._lines, "</svg>"]) + "\n"
