"""The colours' marks, read from the game's own table (marks::table in src/model/Board.h), so that
the pictures and the help pages show the marks the game draws and no copy can disagree."""

import os
import re

BOARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "model", "Board.h")
CELL = 10


def _text():
    with open(BOARD, encoding="utf-8") as source:
        return source.read()


def _namedColours(text):
    block = re.search(r"namespace colors \{(.*?)\}\s*// namespace colors", text, re.S).group(1)
    return {name: (int(r), int(g), int(b)) for name, r, g, b in
            re.findall(r"constexpr Color (\w+)\{(\d+), (\d+), (\d+)\}", block)}


def table():
    """Each mark as (fill, ink, shape, rows): two (r, g, b) colours, the shape's name and the
    cell's ten rows, '#' in ink and '.' in the fill."""
    text = _text()
    named = _namedColours(text)
    block = re.search(r"(?:inline )?constexpr Mark table\[\] = \{(.*?)\n\};", text, re.S).group(1)
    entry = re.compile(r'\{\{(\d+), (\d+), (\d+)\}, colors::(\w+), "([^"]+)",\s*\{((?:\s*"[.#]+",?)+)\s*\}\}')
    found = []
    for red, green, blue, ink, shape, rows in entry.findall(block):
        pixels = re.findall(r'"([.#]+)"', rows)
        if len(pixels) != CELL or any(len(row) != CELL for row in pixels):
            raise ValueError(f"the mark '{shape}' in {BOARD} is not {CELL} x {CELL}")
        found.append(((int(red), int(green), int(blue)), named[ink], shape, pixels))
    if not found:
        raise ValueError(f"no marks found in {BOARD}")
    return found


def markedCell(fill, ink, rows):
    """The cell's pixels, a row of (r, g, b) for each of its rows."""
    return [[ink if pixel == "#" else fill for pixel in row] for row in rows]
