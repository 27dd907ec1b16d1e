"""Counts the elements of an SVG chart filled with each of the given colours.

    svg_elements.py FILE R,G,B [R,G,B ...]

The file must parse as XML. Colours are channels 0..1; an element counts for
a colour when its style's fill is that colour to within one 8-bit step. Prints
one count per colour, one a line."""
import re
import sys
import xml.etree.ElementTree as ElementTree

FILL = re.compile(r"fill:\s*rgb\(([-0-9.]+)%,\s*([-0-9.]+)%,\s*([-0-9.]+)%\)")


def fill_of(element):
    found = FILL.search(element.get("style", ""))
    return tuple(float(v) / 100 for v in found.groups()) if found else None


def count_filled(path, colours):
    """The number of elements of the SVG at `path` filled with each colour."""
    root = ElementTree.parse(path).getroot()
    counts = [0] * len(colours)
    for element in root.iter():
        fill = fill_of(element)
        if fill is None:
            continue
        for i, colour in enumerate(colours):
            if all(abs(a - b) <= 1 / 255 for a, b in zip(fill, colour)):
                counts[i] += 1
    return counts


if __name__ == "__main__":
    wanted = [tuple(float(v) for v in arg.split(",")) for arg in sys.argv[2:]]
    for count in count_filled(sys.argv[1], wanted):
        print(count)
