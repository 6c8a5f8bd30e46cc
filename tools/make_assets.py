#!/usr/bin/python3
"""Makes every file of the game's assets/ folder from source.

    /usr/bin/python3 tools/make_assets.py [OUTPUT_FOLDER]

Without an argument it writes into assets/ next to this folder. The output is the same, byte for
byte, on every run: the pictures carry no time stamps and the font has fixed dates.
"""

import gettext
import io
import os
import subprocess
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glyphs  # noqa: E402
import help_page  # noqa: E402
import marks  # noqa: E402
import picture_texts  # noqa: E402
import pixel_font  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The game's palette.
BACKGROUND = (54, 54, 54)
BAR = (45, 45, 45)
HEAD = (73, 163, 14)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
GREEN = (0, 255, 0)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
MAGENTA = (255, 0, 255)
CYAN = (0, 255, 255)
FOOD = [RED, GREEN, BLUE, YELLOW, MAGENTA, CYAN]
# Shades used for secondary text and outlines.
DIM = (170, 170, 170)
SHADOW = (24, 24, 24)

WIDTH, HEIGHT = 360, 400

# Click rectangles of the start screen, inclusive bounds: (left, top, right, bottom).
SPEED_BUTTONS = {
    10: (170, 184, 200, 214),
    15: (205, 184, 235, 214),
    20: (240, 184, 270, 214),
    25: (275, 184, 305, 214),
    30: (310, 184, 340, 214),
}
START_BUTTON = (177, 233, 300, 273)
HELP_HOTSPOT = (333, 9, 350, 26)
MARKS_SWITCH = (9, 9, 26, 26)
# The legend's row of food cells: the first one's top left corner and the step to the next.
LEGEND_X, LEGEND_Y, LEGEND_PITCH = 20, 352, 11
# Each speed's frame colour runs from calm green to hot red.
SPEED_COLOURS = {10: GREEN, 15: CYAN, 20: YELLOW, 25: MAGENTA, 30: RED}
END_PICTURE_HEIGHT = 120

# The pictures with words, made again in each language the game ships.
WORDED_PICTURES = ["start", "pause", "Lose", "Win"]


def shippedLanguages():
    """The languages of po/LINGUAS, in its order."""
    with open(os.path.join(ROOT, "po", "LINGUAS"), encoding="utf-8") as listing:
        lines = [line.split("#")[0].strip() for line in listing]
    return [line for line in lines if line]


def translatedName(picture, language):
    return f"{picture}.{language}.png"


FILE_NAMES = (
    [
        "TPBAFK-Regular.otf",
        "start.png",
        "star.png",
        "pause.png",
        "Lose.png",
        "Win.png",
        "icon.png",
    ]
    + help_page.FILE_NAMES
    + [translatedName(p, lang) for lang in shippedLanguages() for p in WORDED_PICTURES]
)
# The desktop icon at each size a software centre or menu may ask for, in icons/: the window's
# icon enlarged (or at 16, halved) pixel for pixel, as pixel art should be, and a scalable form
# drawn from the same pixels, one square each.
ICON_SIZES = [16, 32, 48, 64, 128, 256]
SCALABLE_ICON = "icons/scalable.svg"
ICON_FILES = ["icons/%d.png" % size for size in ICON_SIZES] + [SCALABLE_ICON]


def drawText(image, x, y, text, colour, scale=1, shadow=None):
    """Draws text from the font's glyph table; (x, y) is the top left of the capitals."""
    if shadow is not None:
        offset = max(1, scale // 2)
        drawText(image, x + offset, y + offset, text, shadow, scale)
    draw = ImageDraw.Draw(image)
    for char in text:
        for row, cells in enumerate(glyphs.picture(char)):
            for col, ink in enumerate(cells):
                if ink:
                    left, top = x + col * scale, y + (row - glyphs.ROWS_OVER) * scale
                    draw.rectangle([left, top, left + scale - 1, top + scale - 1], fill=colour)
        x += glyphs.advance(char) * scale


def textWidth(text, scale=1):
    return glyphs.textWidth(text) * scale


def textHeight(scale=1):
    return glyphs.ROWS_ABOVE * scale


def drawCentred(image, centreX, y, text, colour, scale=1, shadow=None):
    """Draws text centred on a column of the picture."""
    drawText(image, centreX - textWidth(text, scale) // 2, y, text, colour, scale, shadow)


class LayoutError(Exception):
    """A translation that does not fit its picture."""


class English:
    """The catalogue of the pictures' own language: every text as it is written."""

    def pgettext(self, context, text):
        return text


def catalogue(language):
    """The translations of po/<language>.po, compiled as the program's are (fuzzy ones left
    out)."""
    po = os.path.join(ROOT, "po", language + ".po")
    compiled = subprocess.run(["msgfmt", "-o", "-", po], check=True, capture_output=True).stdout
    return gettext.GNUTranslations(io.BytesIO(compiled))


class Words:
    """The texts of one language's pictures, each measured against its room as it is drawn, and
    the boxes of ink they take, for the click regions' check."""

    def __init__(self, translations):
        self.translations = translations
        self.inked = []

    def lines(self, key):
        text = picture_texts.BY_KEY[key]
        lines = self.translations.pgettext(text.context, text.text).split("\n")
        if len(lines) > text.lines:
            raise LayoutError(
                f"{text.context}: {lines!r} has {len(lines)} lines, its room is {text.lines}"
            )
        return lines

    def fits(self, key, line, scale, room=None):
        """Whether a line fits its room at a scale; raises when it does not."""
        text = picture_texts.BY_KEY[key]
        room = text.room if room is None else room
        width = textWidth(line, scale)
        if width > room:
            raise LayoutError(
                f'{text.context}: "{line}" is {width} pixels wide, its room is {room}'
            )

    def draw(self, image, key, x, y, line, colour, scale=1, shadow=None, room=None):
        """Draws one line of a text at (x, y) after checking its width."""
        self.fits(key, line, scale, room)
        drawText(image, x, y, line, colour, scale, shadow)
        top, bottom = inkRows(line)
        if top is not None:
            offset = max(1, scale // 2) if shadow is not None else 0
            box = (x, y + top * scale, x + textWidth(line, scale) - 1 + offset,
                   y + (bottom + 1) * scale - 1 + offset)
            self.inked.append((picture_texts.BY_KEY[key].context, line, box))

    def drawCentred(self, image, key, centreX, y, line, colour, scale=1, shadow=None):
        x = centreX - textWidth(line, scale) // 2
        self.draw(image, key, x, y, line, colour, scale, shadow)

    def checkClear(self, regions):
        """Fails when a translated text crosses or touches a region it must keep clear of:
        (name, box, inside) where `inside` is the one text drawn within the box, which must keep
        off its frame."""
        for context, line, box in self.inked:
            for name, region, inside, frame in regions:
                if line == inside:
                    inner = (region[0] + frame + 1, region[1] + frame + 1,
                             region[2] - frame - 1, region[3] - frame - 1)
                    if not contains(inner, box):
                        raise LayoutError(f'{context}: "{line}" touches the frame of {name}')
                elif overlaps(grown(region, 1), box):
                    raise LayoutError(f'{context}: "{line}" crosses or touches {name}')


def inkRows(line):
    """The first and last glyph rows with ink in a line, counted from the capitals' top."""
    rows = [
        y - glyphs.ROWS_OVER
        for char in line
        for y, cells in enumerate(glyphs.picture(char))
        if any(cells)
    ]
    return (min(rows), max(rows)) if rows else (None, None)


def grown(box, margin):
    return (box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin)


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2]
            and inner[3] <= outer[3])


def fillBox(image, box, colour):
    """Fills an inclusive rectangle (left, top, right, bottom)."""
    ImageDraw.Draw(image).rectangle(box, fill=colour)


def drawButton(image, box, fill, frame, frameWidth):
    """A button that covers its click rectangle exactly, corners softened by one pixel."""
    left, top, right, bottom = box
    fillBox(image, box, frame)
    fillBox(
        image,
        (left + frameWidth, top + frameWidth, right - frameWidth, bottom - frameWidth),
        fill,
    )
    under = image.getpixel((left - 1, top)) if left > 0 else BACKGROUND
    for corner in [(left, top), (right, top), (left, bottom), (right, bottom)]:
        image.putpixel(corner, under)


def drawLabelInBox(image, box, text, colour, scale, shadow=None, dy=0):
    """Draws text centred in an inclusive rectangle."""
    left, top, right, bottom = box
    width, height = textWidth(text, scale), textHeight(scale)
    x = left + (right - left + 1 - width) // 2
    y = top + (bottom - top + 1 - height) // 2 + dy
    drawText(image, x, y, text, colour, scale, shadow)


def drawCells(image, x, y, colours, pitch=10):
    """Draws a row of board cells, as the game draws its snake and food."""
    for i, colour in enumerate(colours):
        if colour is not None:
            fillBox(image, (x + i * pitch, y, x + i * pitch + 9, y + 9), colour)


def makeStart(words=None):
    """The whole start screen: title, speed buttons, start button, help button, legend."""
    words = words or Words(English())
    image = Image.new("RGB", (WIDTH, HEIGHT), BACKGROUND)
    fillBox(image, (0, 0, WIDTH - 1, 35), BAR)

    # Help button in the top bar.
    drawButton(image, HELP_HOTSPOT, HEAD, WHITE, 1)
    drawLabelInBox(image, HELP_HOTSPOT, "?", WHITE, 2)
    # The colour marks' switch across from it: a plain cell the game marks while the marks are on.
    drawButton(image, MARKS_SWITCH, BAR, WHITE, 1)
    fillBox(image, (MARKS_SWITCH[0] + 4, MARKS_SWITCH[1] + 4, MARKS_SWITCH[0] + 13,
                    MARKS_SWITCH[1] + 13), marks.table()[0][0])

    drawCentred(image, WIDTH // 2, 56, "MORVANE", HEAD, 6, SHADOW)
    # A snake on its way to white food, drawn as the board draws it.
    snake = [RED, YELLOW, GREEN, CYAN, BLUE, MAGENTA, RED, HEAD, None, None, WHITE]
    drawCells(image, (WIDTH - 10 * len(snake)) // 2, 118, snake)
    for i, line in enumerate(words.lines("tagline")):
        words.drawCentred(image, "tagline", WIDTH // 2, 142 + 12 * i, line, DIM)

    # Speed choice.
    labelRight = 160
    (speed,) = words.lines("speed")
    words.draw(image, "speed", labelRight - textWidth(speed, 2), 192, speed, WHITE, 2)
    (perFood,) = words.lines("perFood")
    words.draw(image, "perFood", labelRight - textWidth(perFood), 220, perFood, DIM)
    for level, box in SPEED_BUTTONS.items():
        drawButton(image, box, BAR, SPEED_COLOURS[level], 2)
        drawLabelInBox(image, box, str(level), WHITE, 2, dy=2)
        centre = (box[0] + box[2] + 1) // 2
        drawCentred(image, centre, 220, "+%d" % (level // 5 - 1), DIM)

    drawButton(image, START_BUTTON, HEAD, WHITE, 2)
    (start,) = words.lines("start")
    words.fits("start", start, 3)
    left, top, right, bottom = START_BUTTON
    x = left + (right - left + 1 - textWidth(start, 3)) // 2
    y = top + (bottom - top + 1 - textHeight(3)) // 2
    words.draw(image, "start", x, y, start, WHITE, 3, SHADOW)

    drawLegend(image, words)
    regions = [(f"the speed button {level}", box, None, 0) for level, box in SPEED_BUTTONS.items()]
    regions += [
        ('the "?" button', HELP_HOTSPOT, None, 0),
        ("the marks switch", MARKS_SWITCH, None, 0),
        ("the START button", START_BUTTON, start, 2),
        ("the top bar", (0, 0, WIDTH - 1, 35), None, 0),
    ]
    words.checkClear(regions)
    return image


# The legend: key names at KEYS_X, what they do from MEANINGS_X on (further right when a key's
# name is wider than the room before it), the food squares at fixed places.
KEYS_X = 20
MEANINGS_X = 90
LEGEND_RIGHT = 350


def drawLegend(image, words=None):
    """The keys and the food rules, below the buttons."""
    words = words or Words(English())
    fillBox(image, (0, 288, WIDTH - 1, HEIGHT - 1), BAR)
    keys = [
        ("arrows", "steer"),
        ("space", "pause"),
        ("R", "back"),
        ("esc", "quit"),
    ]
    names = [(words.lines(key)[0] if key in picture_texts.BY_KEY else key) for key, _ in keys]
    meaningsX = max([MEANINGS_X] + [KEYS_X + textWidth(name) + 10 for name in names])
    room = LEGEND_RIGHT - meaningsX
    y = 298
    for (key, meaning), name in zip(keys, names):
        if key in picture_texts.BY_KEY:
            words.draw(image, key, KEYS_X, y, name, WHITE)
        else:
            drawText(image, KEYS_X, y, name, WHITE)
        (line,) = words.lines(meaning)
        words.draw(image, meaning, meaningsX, y, line, DIM, room=room)
        y += 12
    y += 6
    # Board cells in the order of the game's mark table, which marks them here while the marks
    # are on (LEGEND_X, LEGEND_Y and LEGEND_PITCH are the game's too).
    colours = [fill for fill, _, _, _ in marks.table() if fill != WHITE]
    if y != LEGEND_Y:
        raise ValueError("the legend's food row has moved from where the game marks it")
    drawCells(image, LEGEND_X, LEGEND_Y, colours, LEGEND_PITCH)
    (food,) = words.lines("food")
    words.draw(image, "food", meaningsX, y, food, DIM, room=room)
    y += 12
    fillBox(image, (LEGEND_X, y, LEGEND_X + 9, y + 9), WHITE)
    for line in words.lines("white"):
        words.draw(image, "white", meaningsX, y, line, DIM, room=room)
        y += 10


def makeStar():
    """A small yellow star with a dark outline for the top left corner of a speed button."""
    star = [
        "...#...",
        "..###..",
        "#######",
        ".#####.",
        "..###..",
        ".##.##.",
        "##...##",
    ]
    size = len(star) + 2
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    cells = {(x + 1, y + 1) for y, row in enumerate(star) for x, c in enumerate(row) if c == "#"}
    for x, y in cells:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in cells:
                    image.putpixel((x + dx, y + dy), SHADOW + (255,))
    for x, y in cells:
        image.putpixel((x, y), YELLOW + (255,))
    return image


def makePause(words=None):
    """The pause veil: the frame shows through, darkened, under a panel saying how to go on."""
    words = words or Words(English())
    image = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 150))
    panel = (20, 150, WIDTH - 21, 269)
    fillBox(image, panel, WHITE + (255,))
    fillBox(image, (panel[0] + 2, panel[1] + 2, panel[2] - 2, panel[3] - 2), BAR + (255,))
    (paused,) = words.lines("paused")
    words.drawCentred(image, "paused", WIDTH // 2, 170, paused, WHITE + (255,), 5, SHADOW + (255,))
    # The lines under it, 20 pixels apart, centred on the two of the English.
    lines = words.lines("goOn")
    top = 222 + 10 * (2 - len(lines))
    for i, line in enumerate(lines):
        words.drawCentred(image, "goOn", WIDTH // 2, top + 20 * i, line, DIM + (255,), 2)
    return image


def makeEnd(titleKey, subtitleKey, accent, words=None):
    """An end-of-game banner, drawn across the middle of the board."""
    words = words or Words(English())
    image = Image.new("RGB", (WIDTH, END_PICTURE_HEIGHT), BAR)
    fillBox(image, (0, 0, WIDTH - 1, 3), accent)
    fillBox(image, (0, END_PICTURE_HEIGHT - 4, WIDTH - 1, END_PICTURE_HEIGHT - 1), accent)
    titleY = 28 if subtitleKey else 42
    (title,) = words.lines(titleKey)
    # A title too wide at 5 is drawn at 4, on the same middle line.
    room = picture_texts.BY_KEY[titleKey].room
    scale = 5 if textWidth(title, 5) <= room else 4
    titleY += (textHeight(5) - textHeight(scale)) // 2
    words.drawCentred(image, titleKey, WIDTH // 2, titleY, title, accent, scale, SHADOW)
    if subtitleKey:
        (subtitle,) = words.lines(subtitleKey)
        words.drawCentred(image, subtitleKey, WIDTH // 2, 78, subtitle, WHITE, 2)
    return image


def makeWorded(translations):
    """The four pictures with words, in the language of `translations`, by file stem."""
    return {
        "start": makeStart(Words(translations)),
        "pause": makePause(Words(translations)),
        "Lose": makeEnd("gameOver", None, RED, Words(translations)),
        "Win": makeEnd("wellDone", "reached", HEAD, Words(translations)),
    }


def makeIcon():
    """The window icon: a green snake heading for red food, on 4-pixel cells."""
    grid = [
        ".......",
        ".GGGH.R",
        ".G.....",
        ".GGGGG.",
        ".....G.",
        ".GGGGG.",
        ".......",
    ]
    colours = {"G": HEAD, "H": GREEN, "R": RED}
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(image).rounded_rectangle((0, 0, 31, 31), radius=5, fill=BAR + (255,))
    for y, row in enumerate(grid):
        for x, c in enumerate(row):
            if c in colours:
                left, top = 2 + 4 * x, 2 + 4 * y
                fillBox(image, (left, top, left + 3, top + 3), colours[c] + (255,))
    return image


def sourceColumns(source, size):
    """For each of `size` columns of an enlarged picture, the column of the `source`-wide one it
    copies. Every pair of source columns becomes the same whole number of columns, so the icon's
    2-pixel grid stays a grid; where a pair cannot split evenly (3 columns at 48 from 32) its first
    column takes the larger share on the left half and the smaller on the right, so a symmetric
    picture stays symmetric."""
    pairWidth = 2 * size // source
    assert pairWidth * source == 2 * size, "a pair of pixels must become whole pixels"
    columns = []
    for pair in range(source // 2):
        first = (pairWidth + 1) // 2 if pair < source // 4 else pairWidth // 2
        columns += [2 * pair] * first + [2 * pair + 1] * (pairWidth - first)
    return columns


def enlargeIcon(icon, size):
    """The icon at another size, each pixel a block of copies of itself: no blending."""
    columns = sourceColumns(icon.width, size)
    image = Image.new(icon.mode, (size, size))
    for y, fromY in enumerate(columns):
        for x, fromX in enumerate(columns):
            image.putpixel((x, y), icon.getpixel((fromX, fromY)))
    return image


def scalableIcon(icon):
    """The icon as SVG: one square for each pixel that is not clear, in the pixel's colour, and
    crisp edges so that a renderer fills whole pixels at any size that is a multiple of it."""
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{icon.width}" height="{icon.height}" '
        f'viewBox="0 0 {icon.width} {icon.height}" shape-rendering="crispEdges">',
    ]
    for y in range(icon.height):
        for x in range(icon.width):
            red, green, blue, alpha = icon.getpixel((x, y))
            if alpha == 0:
                continue
            assert alpha == 255, "the icon's pixels are either clear or solid"
            colour = f"#{red:02x}{green:02x}{blue:02x}"
            lines.append(f'<rect x="{x}" y="{y}" width="1" height="1" fill="{colour}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def savePicture(image, path):
    # No text chunks and a fixed compression level: the same bytes on every run.
    image.save(path, format="PNG", optimize=False, compress_level=9)


def makeAll(folder):
    """Writes every asset into folder."""
    os.makedirs(folder, exist_ok=True)
    font = pixel_font.build()
    font.save(os.path.join(folder, "TPBAFK-Regular.otf"))
    for name, image in makeWorded(English()).items():
        savePicture(image, os.path.join(folder, name + ".png"))
    for language in shippedLanguages():
        for name, image in makeWorded(catalogue(language)).items():
            savePicture(image, os.path.join(folder, translatedName(name, language)))
    savePicture(makeStar(), os.path.join(folder, "star.png"))
    icon = makeIcon()
    savePicture(icon, os.path.join(folder, "icon.png"))
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    for size, name in zip(ICON_SIZES, ICON_FILES):
        savePicture(enlargeIcon(icon, size), os.path.join(folder, name))
    with open(os.path.join(folder, SCALABLE_ICON), "w", encoding="utf-8", newline="\n") as svg:
        svg.write(scalableIcon(icon))
    for language, _, _ in help_page.LANGUAGES:
        name = help_page.fileName(language)
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as page:
            page.write(help_page.page(language))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets")
    try:
        makeAll(folder)
    except LayoutError as error:
        sys.exit(f"make_assets: {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
