#!/usr/bin/python3
"""Makes every file of the game's assets/ folder from source.

    /usr/bin/python3 tools/make_assets.py [OUTPUT_FOLDER]

Without an argument it writes into assets/ next to this folder. The output is the same, byte for
byte, on every run: the pictures carry no time stamps and the font has fixed dates.
"""

import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glyphs  # noqa: E402
import help_page  # noqa: E402
import marks  # noqa: E402
import pixel_font  # noqa: E402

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

FILE_NAMES = [
    "TPBAFK-Regular.otf",
    "start.png",
    "star.png",
    "pause.png",
    "Lose.png",
    "Win.png",
    "icon.png",
] + help_page.FILE_NAMES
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


def makeStart():
    """The whole start screen: title, speed buttons, start button, help button, legend."""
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
    drawCentred(image, WIDTH // 2, 142, "Five minutes to eat, grow and beat the record.", DIM)

    # Speed choice.
    labelRight = 160
    drawText(image, labelRight - textWidth("SPEED", 2), 192, "SPEED", WHITE, 2)
    perFood = "points per food"
    drawText(image, labelRight - textWidth(perFood), 220, perFood, DIM)
    for level, box in SPEED_BUTTONS.items():
        drawButton(image, box, BAR, SPEED_COLOURS[level], 2)
        drawLabelInBox(image, box, str(level), WHITE, 2, dy=2)
        centre = (box[0] + box[2] + 1) // 2
        drawCentred(image, centre, 220, "+%d" % (level // 5 - 1), DIM)

    drawButton(image, START_BUTTON, HEAD, WHITE, 2)
    drawLabelInBox(image, START_BUTTON, "START", WHITE, 3, SHADOW)

    drawLegend(image)
    return image


def drawLegend(image):
    """The keys and the food rules, below the buttons."""
    fillBox(image, (0, 288, WIDTH - 1, HEIGHT - 1), BAR)
    keys = [
        ("Arrows", "steer, and end a pause"),
        ("Space, F1", "pause; F1 also opens the help"),
        ("R", "back to this screen"),
        ("Esc", "quit; the record is saved"),
    ]
    y = 298
    for key, meaning in keys:
        drawText(image, 20, y, key, WHITE)
        drawText(image, 90, y, meaning, DIM)
        y += 12
    y += 6
    # Board cells in the order of the game's mark table, which marks them here while the marks
    # are on (LEGEND_X, LEGEND_Y and LEGEND_PITCH are the game's too).
    colours = [fill for fill, _, _, _ in marks.table() if fill != WHITE]
    if y != LEGEND_Y:
        raise ValueError("the legend's food row has moved from where the game marks it")
    drawCells(image, LEGEND_X, LEGEND_Y, colours, LEGEND_PITCH)
    drawText(image, 90, y, "food: the snake grows one segment", DIM)
    y += 12
    fillBox(image, (LEGEND_X, y, LEGEND_X + 9, y + 9), WHITE)
    drawText(image, 90, y, "white food clears the target colour", DIM)
    y += 10
    drawText(image, 90, y, "(the square in the status bar) for a bonus", DIM)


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


def makePause():
    """The pause veil: the frame shows through, darkened, under a panel saying how to go on."""
    image = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 150))
    panel = (20, 150, WIDTH - 21, 269)
    fillBox(image, panel, WHITE + (255,))
    fillBox(image, (panel[0] + 2, panel[1] + 2, panel[2] - 2, panel[3] - 2), BAR + (255,))
    drawCentred(image, WIDTH // 2, 170, "PAUSED", WHITE + (255,), 5, SHADOW + (255,))
    drawCentred(image, WIDTH // 2, 222, "press an arrow key", DIM + (255,), 2)
    drawCentred(image, WIDTH // 2, 242, "to go on", DIM + (255,), 2)
    return image


def makeEnd(title, subtitle, accent):
    """An end-of-game banner, drawn across the middle of the board."""
    image = Image.new("RGB", (WIDTH, END_PICTURE_HEIGHT), BAR)
    fillBox(image, (0, 0, WIDTH - 1, 3), accent)
    fillBox(image, (0, END_PICTURE_HEIGHT - 4, WIDTH - 1, END_PICTURE_HEIGHT - 1), accent)
    titleY = 28 if subtitle else 42
    drawCentred(image, WIDTH // 2, titleY, title, accent, 5, SHADOW)
    if subtitle:
        drawCentred(image, WIDTH // 2, 78, subtitle, WHITE, 2)
    return image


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
    savePicture(makeStart(), os.path.join(folder, "start.png"))
    savePicture(makeStar(), os.path.join(folder, "star.png"))
    savePicture(makePause(), os.path.join(folder, "pause.png"))
    savePicture(makeEnd("GAME OVER", None, RED), os.path.join(folder, "Lose.png"))
    savePicture(
        makeEnd("WELL DONE", "you reached the record", HEAD), os.path.join(folder, "Win.png")
    )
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
    makeAll(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
