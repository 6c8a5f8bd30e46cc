"""Builds the game's OpenType font from the glyph table.

One pixel of the table is 100 font units and the font has 1200 units per em, so at the game's
size of 12 pixels every edge of every glyph falls on a whole pixel. The outlines are TrueType
quadratic contours (they render without the grey fringes that the CFF hinter adds), and each
glyph's left side bearing equals its left edge, so nothing shifts it by a fraction.
"""

from fontTools.agl import UV2AGL
from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen

import glyphs

FAMILY = "TPBAFK"
STYLE = "Regular"
UNITS_PER_EM = 1200
UNIT = 100  # font units per pixel at size 12
# Text drawn at y puts its baseline at y + 10: room for the capitals and their accents.
ASCENT = (glyphs.ROWS_OVER + glyphs.ROWS_ABOVE) * UNIT
DESCENT = glyphs.ROWS_BELOW * UNIT
# Fixed dates keep the file the same from one build to the next.
FIXED_DATE = timestampFromString("Thu Jan  1 00:00:00 2026")
VERSION = "1.000"


def boxes(rows):
    """The ink of a glyph picture as rectangles (left, top, right, bottom) in pixels.

    Runs of ink in a row become one rectangle, and a run repeated in the rows below it is
    merged into the same rectangle, which keeps the outlines small.
    """
    open_runs = {}
    done = []
    for y, row in enumerate(rows):
        runs = set()
        x = 0
        while x < len(row):
            if row[x]:
                start = x
                while x < len(row) and row[x]:
                    x += 1
                runs.add((start, x))
            else:
                x += 1
        for run in list(open_runs):
            if run not in runs:
                done.append((run[0], open_runs.pop(run), run[1], y))
        for run in sorted(runs):
            open_runs.setdefault(run, y)
    for run, top in open_runs.items():
        done.append((run[0], top, run[1], len(rows)))
    return sorted(done)


def drawBoxes(pen, rects):
    """Draws each rectangle as a clockwise contour (TrueType's filled direction)."""
    for left, top, right, bottom in rects:
        x0, x1 = left * UNIT, right * UNIT
        # Picture rows count from the top of the accents; the baseline is below the capitals.
        baseline = glyphs.ROWS_OVER + glyphs.ROWS_ABOVE
        y0 = (baseline - bottom) * UNIT
        y1 = (baseline - top) * UNIT
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()


def glyphName(char):
    return UV2AGL.get(ord(char), "uni%04X" % ord(char))


def notdefBoxes():
    """A hollow box for characters the font does not have."""
    w, top, h = 5, glyphs.ROWS_OVER, glyphs.ROWS_OVER + glyphs.ROWS_ABOVE
    return [(0, top, w, top + 1), (0, h - 1, w, h), (0, top + 1, 1, h - 1), (w - 1, top + 1, w, h - 1)]


def build():
    """Returns the font as a fontTools TTFont."""
    chars = glyphs.characters()
    order = [".notdef"] + [glyphName(c) for c in chars]
    outlines = {}
    metrics = {}

    def add(name, rects, width):
        pen = TTGlyphPen(None)
        drawBoxes(pen, rects)
        outlines[name] = pen.glyph()
        left = min((r[0] for r in rects), default=0)
        metrics[name] = ((width + glyphs.SPACING) * UNIT, left * UNIT)

    add(".notdef", notdefBoxes(), 5)
    for c in chars:
        rows = glyphs.picture(c)
        add(glyphName(c), boxes(rows), len(rows[0]))

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.updateHead(created=FIXED_DATE, modified=FIXED_DATE, fontRevision=1.0)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(c): glyphName(c) for c in chars})
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable(
        {
            "familyName": FAMILY,
            "styleName": STYLE,
            "uniqueFontIdentifier": f"{FAMILY}-{STYLE};{VERSION}",
            "fullName": f"{FAMILY} {STYLE}",
            "version": f"Version {VERSION}",
            "psName": f"{FAMILY}-{STYLE}",
        }
    )
    fb.setupOS2(
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        sxHeight=5 * UNIT,
        sCapHeight=glyphs.ROWS_ABOVE * UNIT,
        achVendID="NONE",
        fsType=0,
        usWeightClass=400,
        fsSelection=0x40 | 0x80,  # regular, use the typographic metrics
        version=4,
    )
    fb.setupPost(isFixedPitch=0)
    return fb.font
