"""The game's pixel font as text pictures.

Each glyph is drawn on a grid of whole pixels: '#' is ink, '.' is paper. Rows 0 to 6 stand
above the baseline (capitals and digits fill all seven), rows 7 and 8 hang below it
(descenders, cedillas, ogoneks). A picture may stop after row 6. Rows written before a '|' stand
above row 0, the capitals' accents, at most ROWS_OVER of them, the last one just above row 0.
Its width is the glyph's ink box; one blank column follows every glyph as letter spacing.

Most accented letters are composed from a base letter and an accent (COMPOSED); the letters an
accent alone does not make (ß, æ, œ, ł, đ, ŋ and the like) are drawn whole.
"""

ROWS_OVER = 3  # accent rows above the cap height, inside the font's ascent
ROWS_ABOVE = 7  # cap height in pixels
ROWS_BELOW = 2  # descender depth in pixels
ROWS = ROWS_OVER + ROWS_ABOVE + ROWS_BELOW  # rows of every glyph picture
SPACING = 1  # blank columns after each glyph

# The glyphs without ink and their widths: space as wide as a narrow letter, the no-break space
# as wide as the space, and the narrow no-break space French puts before ; : ! ? and inside « ».
BLANKS = {" ": 3, "\u00a0": 3, "\u202f": 1}

GLYPHS = {
    "!": "# # # # # . #",
    '"': "#.# #.# ... ... ... ... ...",
    "#": ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.",
    "$": "..#.. .#### #.#.. .###. ..#.# ####. ..#..",
    "%": "##... ##..# ...#. ..#.. .#... #..## ...##",
    "&": ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#",
    "'": "# # . . . . .",
    "(": "..# .#. #.. #.. #.. .#. ..#",
    ")": "#.. .#. ..# ..# ..# .#. #..",
    "*": "..... ..#.. #.#.# .###. #.#.# ..#.. .....",
    "+": "..... ..#.. ..#.. ##### ..#.. ..#.. .....",
    ",": ".. .. .. .. .. .# .# #.",
    "-": ".... .... .... #### .... .... ....",
    ".": ". . . . . . #",
    "/": "....# ....# ...#. ..#.. .#... #.... #....",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": ".###. #...# ....# ..##. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ...#. .##..",
    ":": ". . # . . # .",
    ";": ".. .. .# .. .. .# .# #.",
    "<": "...# ..#. .#.. #... .#.. ..#. ...#",
    "=": "..... ..... ##### ..... ##### ..... .....",
    ">": "#... .#.. ..#. ...# ..#. .#.. #...",
    "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    "@": ".###. #...# #.### #.#.# #.### #.... .####",
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": "### .#. .#. .#. .#. .#. ###",
    "J": "..### ...#. ...#. ...#. ...#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".###. #...# #.... .###. ....# #...# .###.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "[": "### #.. #.. #.. #.. #.. ###",
    "\\": "#.... #.... .#... ..#.. ...#. ....# ....#",
    "]": "### ..# ..# ..# ..# ..# ###",
    "^": "..#.. .#.#. #...# ..... ..... ..... .....",
    "_": "..... ..... ..... ..... ..... ..... ..... #####",
    "`": "#. .# .. .. .. .. ..",
    "a": "..... ..... .###. ....# .#### #...# .####",
    "b": "#.... #.... ####. #...# #...# #...# ####.",
    "c": ".... .... .### #... #... #... .###",
    "d": "....# ....# .#### #...# #...# #...# .####",
    "e": "..... ..... .###. #...# ##### #.... .###.",
    "f": "..## .#.. #### .#.. .#.. .#.. .#..",
    "g": "..... ..... .#### #...# #...# #...# .#### ....# .###.",
    "h": "#.... #.... ####. #...# #...# #...# #...#",
    "i": ".#. ... ##. .#. .#. .#. ###",
    "j": "..# ... .## ..# ..# ..# ..# #.# .#.",
    "k": "#... #... #..# #.#. ##.. #.#. #..#",
    "l": "##. .#. .#. .#. .#. .#. ###",
    "m": "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#",
    "n": "..... ..... ####. #...# #...# #...# #...#",
    "o": "..... ..... .###. #...# #...# #...# .###.",
    "p": "..... ..... ####. #...# #...# #...# ####. #.... #....",
    "q": "..... ..... .#### #...# #...# #...# .#### ....# ....#",
    "r": "..... ..... #.##. ##..# #.... #.... #....",
    "s": "..... ..... .#### #.... .###. ....# ####.",
    "t": ".#.. .#.. #### .#.. .#.. .#.. ..##",
    "u": "..... ..... #...# #...# #...# #...# .####",
    "v": "..... ..... #...# #...# #...# .#.#. ..#..",
    "w": "..... ..... #...# #...# #.#.# #.#.# .#.#.",
    "x": "..... ..... #...# .#.#. ..#.. .#.#. #...#",
    "y": "..... ..... #...# #...# #...# #...# .#### ....# .###.",
    "z": "..... ..... ##### ...#. ..#.. .#... #####",
    "{": "..# .#. .#. #.. .#. .#. ..#",
    "|": "# # # # # # # # #",
    "}": "#.. .#. .#. ..# .#. .#. #..",
    "~": "..... ..... .#... #.#.# ...#. ..... .....",
}

# Drawn whole: signs, and the letters no accent makes.
DRAWN = {
    "¡": ". . # . # # # # #",
    "¢": "..... ..#.. .#### #.#.. #.#.. .#### ..#..",
    "£": "..##. .#..# .#... ####. .#... .#... #####",
    "¤": "..... #...# .###. .#.#. .###. #...# .....",
    "¥": "#...# .#.#. ..#.. ##### ..#.. ##### ..#..",
    "¦": "# # # # . # # # #",
    "§": ".###. #.... .###. #...# .###. ....# .###.",
    "¨": "#.# ... ... ... ... ... ...",
    "©": ".#####. #.....# #..##.# #.#...# #..##.# #.....# .#####.",
    "ª": ".## #.# .## ... ### ... ...",
    "«": ".... .... .... .#.# #.#. .#.# ....",
    "¬": "..... ..... ..... ##### ....# ....# .....",
    "\u00ad": ".... .... .... #### .... .... ....",
    "®": ".#####. #.....# #.##..# #.#.#.# #.##..# #.#.#.# .#####.",
    "¯": "### ... ... ... ... ... ...",
    "°": ".#. #.# .#. ... ... ... ...",
    "±": "..#.. ..#.. ##### ..#.. ..#.. ..... #####",
    "²": "##. ..# .#. #.. ### ... ...",
    "³": "##. ..# .#. ..# ##. ... ...",
    "´": ".# #. .. .. .. .. ..",
    "µ": "..... ..... #...# #...# #...# #..## ###.# #.... #....",
    "¶": ".#### ###.# ###.# .##.# ..#.# ..#.# ..#.#",
    "·": ". . . # . . .",
    "¸": ".. .. .. .. .. .. .. .# ##",
    "¹": ".#. ##. .#. .#. ### ... ...",
    "º": ".#. #.# .#. ... ### ... ...",
    "»": ".... .... .... #.#. .#.# #.#. ....",
    "¼": "#....#. #...#.. #..#... ..#.#.. .#.##.. #.####. ....#..",
    "½": "#....#. #...#.. #..#... ..#.##. .#...#. #...#.. ....###",
    "¾": "##...#. .#..#.. ##.#... .##.#.. ##.##.. .#####. ....#..",
    "¿": "..... ..... ..#.. ..... ..#.. .#... #.... #...# .###.",
    "Æ": ".#### #.#.. #.#.. ##### #.#.. #.#.. #.###",
    "Ð": ".####. .#...# .#...# ####.# .#...# .#...# .####.",
    "×": "..... #...# .#.#. ..#.. .#.#. #...# .....",
    "Ø": "....# | .###. #..## #.#.# #.#.# #.#.# ##..# .###. #....",
    "Þ": "#.... ####. #...# #...# ####. #.... #....",
    "ß": ".##.. #..#. #..#. #.##. #...# #...# #.##.",
    "æ": "....... ....... .##.##. ...#..# .###### #..#... .##.###",
    "ð": ".#.#. ..#.. .#.#. ....# .#### #...# .###.",
    "÷": "..... ..#.. ..... ##### ..... ..#.. .....",
    "ø": "..... ....# .###. #..## #.#.# ##..# .###. #....",
    "þ": "#.... #.... ####. #...# #...# #...# ####. #.... #....",
    "Đ": ".####. .#...# .#...# ####.# .#...# .#...# .####.",
    "đ": "....#. ...### .####. #...#. #...#. #...#. .####.",
    "Ħ": ".#...#. ####### .#...#. .#####. .#...#. .#...#. .#...#.",
    "ħ": ".#.... ###... .####. .#...# .#...# .#...# .#...#",
    "ı": "... ... ##. .#. .#. .#. ###",
    "Ĳ": "#...# #...# #...# #...# #...# #...# #.##.",
    "ĳ": "#..# .... #..# #..# #..# #..# #..# ...# .##.",
    "ĸ": ".... .... #..# #.#. ##.. #.#. #..#",
    "Ŀ": "#.... #.... #.... #..#. #.... #.... #####",
    "ŀ": "##.. .#.. .#.. .#.# .#.. .#.. ###.",
    "Ł": ".#.... .#.... .#.#.. .##... ##.... .#.... .#####",
    "ł": "##. .#. .#. .## ##. .#. ###",
    "ŉ": "#...... #...... ..####. ..#...# ..#...# ..#...# ..#...#",
    "Ŋ": "#...# ##..# #.#.# #..## #...# #...# #...# ....# ..##.",
    "ŋ": "..... ..... ####. #...# #...# #...# #...# ....# ..##.",
    "Œ": ".##### #..#.. #..#.. #..### #..#.. #..#.. .#####",
    "œ": "....... ....... .##.##. #..#..# #..#### #..#... .##.###",
    "Ŧ": "##### ..#.. ..#.. .###. ..#.. ..#.. ..#..",
    "ŧ": ".#.. .#.. #### .#.. ###. .#.. ..##",
    "ſ": "..## .#.. .#.. .#.. .#.. .#.. .#..",
    "ď": "....#.# ....#.# .####.. #...#.. #...#.. #...#.. .####..",
    "Ľ": "#..#. #..#. #.... #.... #.... #.... #####",
    "ľ": "##.# .#.# .#.. .#.. .#.. .#.. ###.",
    "ť": ".#..# .#..# ####. .#... .#... .#... ..##.",
    "ȷ": "... ... .## ..# ..# ..# ..# #.# .#.",
    "\u2013": "..... ..... ..... ##### ..... ..... .....",
    "\u2014": "........ ........ ........ ######## ........ ........ ........",
    "\u2018": ".# #. ## .. .. .. ..",
    "\u2019": "## .# #. .. .. .. ..",
    "\u201c": ".#.# #.#. ##.# .... .... .... ....",
    "\u201d": "##.# .#.# #.#. .... .... .... ....",
    "\u201e": ".... .... .... .... .... ##.# .#.# #.#.",
    "\u2026": "..... ..... ..... ..... ..... ..... #.#.#",
}

# Accents as small pictures, placed over (or under) a base letter by compose().
ACCENTS = {
    "grave": ["#.", ".#"],
    "acute": [".#", "#."],
    "circumflex": [".#.", "#.#"],
    "caron": ["#.#", ".#."],
    "tilde": [".#.#", "#.#."],
    "diaeresis": ["#.#"],
    "ring": [".#.", "#.#", ".#."],
    "macron": ["###"],
    "breve": ["#..#", ".##."],
    "dot": ["#"],
    "doubleacute": [".#..#", "#..#."],
    "cedilla": [".#", "##"],
    "comma": [".#", "#."],
    "ogonek": ["#.", ".#"],
}
BELOW = {"cedilla", "comma", "ogonek"}

# Each composed letter: its base, its accent, and optionally the accent's left column.
COMPOSED = {}


def _compose_table():
    rows = [
        ("A", "ÀÁÂÃÄÅĀĂ", "grave acute circumflex tilde diaeresis ring macron breve"),
        ("a", "àáâãäåāă", "grave acute circumflex tilde diaeresis ring macron breve"),
        ("C", "ĆĈĊČ", "acute circumflex dot caron"),
        ("c", "ćĉċč", "acute circumflex dot caron"),
        ("D", "Ď", "caron"),
        ("E", "ÈÉÊËĒĔĖĚ", "grave acute circumflex diaeresis macron breve dot caron"),
        ("e", "èéêëēĕėě", "grave acute circumflex diaeresis macron breve dot caron"),
        ("G", "ĜĞĠ", "circumflex breve dot"),
        ("g", "ĝğġģ", "circumflex breve dot acute"),
        ("H", "Ĥ", "circumflex"),
        ("h", "ĥ", "circumflex"),
        ("I", "ÌÍÎÏĨĪĬİ", "grave acute circumflex diaeresis tilde macron breve dot"),
        ("ı", "ìíîïĩīĭ", "grave acute circumflex diaeresis tilde macron breve"),
        ("J", "Ĵ", "circumflex"),
        ("L", "Ĺ", "acute"),
        ("l", "ĺ", "acute"),
        ("N", "ÑŃŇ", "tilde acute caron"),
        ("n", "ñńň", "tilde acute caron"),
        ("O", "ÒÓÔÕÖŌŎŐ", "grave acute circumflex tilde diaeresis macron breve doubleacute"),
        ("o", "òóôõöōŏő", "grave acute circumflex tilde diaeresis macron breve doubleacute"),
        ("R", "ŔŘ", "acute caron"),
        ("r", "ŕř", "acute caron"),
        ("S", "ŚŜŠ", "acute circumflex caron"),
        ("s", "śŝš", "acute circumflex caron"),
        ("T", "Ť", "caron"),
        ("U", "ÙÚÛÜŨŪŬŮŰ", "grave acute circumflex diaeresis tilde macron breve ring doubleacute"),
        ("u", "ùúûüũūŭůű", "grave acute circumflex diaeresis tilde macron breve ring doubleacute"),
        ("W", "Ŵ", "circumflex"),
        ("w", "ŵ", "circumflex"),
        ("Y", "ÝŶŸ", "acute circumflex diaeresis"),
        ("y", "ýŷÿ", "acute circumflex diaeresis"),
        ("Z", "ŹŻŽ", "acute dot caron"),
        ("z", "źżž", "acute dot caron"),
        ("C", "Ç", "cedilla"),
        ("c", "ç", "cedilla"),
        ("S", "Ş", "cedilla"),
        ("s", "ş", "cedilla"),
        ("T", "Ţ", "cedilla"),
        ("t", "ţ", "cedilla"),
        ("G", "Ģ", "comma"),
        ("K", "Ķ", "comma"),
        ("k", "ķ", "comma"),
        ("L", "Ļ", "comma"),
        ("l", "ļ", "comma"),
        ("N", "Ņ", "comma"),
        ("n", "ņ", "comma"),
        ("R", "Ŗ", "comma"),
        ("r", "ŗ", "comma"),
        ("A", "Ą", "ogonek"),
        ("a", "ą", "ogonek"),
        ("E", "Ę", "ogonek"),
        ("e", "ę", "ogonek"),
        ("I", "Į", "ogonek"),
        ("i", "į", "ogonek"),
        ("U", "Ų", "ogonek"),
        ("u", "ų", "ogonek"),
        ("ȷ", "ĵ", "circumflex"),
    ]
    for base, letters, accents in rows:
        for letter, accent in zip(letters, accents.split(), strict=True):
            COMPOSED[letter] = (base, accent, None)
    # Where the middle of the base is not where the accent reads well: over L's and r's stem,
    # over j's, and the ogonek at the foot of the last stroke.
    for letter, column in {"Ĺ": 0, "ŗ": 0, "ĵ": 1, "ą": 3, "Ą": 3, "Ę": 3, "ę": 2, "Ų": 2,
                           "ų": 3, "Į": 1, "į": 1}.items():
        COMPOSED[letter] = COMPOSED[letter][:2] + (column,)


_compose_table()


def _rows(char):
    """The picture of a drawn glyph as rows of booleans, before padding."""
    text = GLYPHS[char] if char in GLYPHS else DRAWN[char]
    over, _, main = text.rpartition("|")
    rows = [[cell == "#" for cell in row] for row in over.split() + main.split()]
    width = len(rows[0])
    if any(len(row) != width for row in rows):
        raise ValueError(f"glyph {char!r} has rows of different widths")
    overRows = len(over.split())
    if overRows > ROWS_OVER or len(rows) - overRows > ROWS_ABOVE + ROWS_BELOW:
        raise ValueError(f"glyph {char!r} is too tall")
    blank = [False] * width
    top = [list(blank) for _ in range(ROWS_OVER - overRows)]
    bottom = [list(blank) for _ in range(ROWS - len(top) - len(rows))]
    return top + rows + bottom


def _inkRows(rows):
    return [y for y, row in enumerate(rows) if any(row)]


def compose(char):
    """An accented letter: its base with the accent above it, one blank row between (or touching
    where the rows above the capitals are too few), or under it in the descender rows."""
    base, accentName, column = COMPOSED[char]
    rows = [list(row) for row in picture(base)]
    accent = [[cell == "#" for cell in row] for row in ACCENTS[accentName]]
    width, accentWidth = len(rows[0]), len(accent[0])
    if column is None:
        # Centred; where it cannot be, the grave leans left and every other accent right.
        lean = 0 if accentName in ("grave", "cedilla", "comma") else 1
        column = max(0, (width - accentWidth + lean) // 2)
    if column + accentWidth > width:
        for row in rows:
            row += [False] * (column + accentWidth - width)
    if accentName in BELOW:
        top = ROWS_OVER + ROWS_ABOVE
    else:
        top = max(0, _inkRows(rows)[0] - 1 - len(accent))
    for dy, accentRow in enumerate(accent):
        for dx, ink in enumerate(accentRow):
            rows[top + dy][column + dx] = rows[top + dy][column + dx] or ink
    return rows


def picture(char):
    """The glyph of a character as ROWS rows of booleans: ROWS_OVER rows of accents, then the
    ROWS_ABOVE rows of the capitals, then the ROWS_BELOW rows of the descenders."""
    if char in BLANKS:
        return [[False] * BLANKS[char] for _ in range(ROWS)]
    if char in COMPOSED:
        return compose(char)
    return _rows(char)


def characters():
    """Every character the font has, in code point order."""
    return sorted(set(GLYPHS) | set(DRAWN) | set(COMPOSED) | set(BLANKS))


def advance(char):
    """How far the pen moves after a character, in pixels."""
    return len(picture(char)[0]) + SPACING


def textWidth(text):
    """Width in pixels of the ink box of a line of text at scale 1."""
    if not text:
        return 0
    return sum(advance(c) for c in text) - SPACING
