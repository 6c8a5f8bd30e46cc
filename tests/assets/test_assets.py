"""Checks the generated assets: reproducible, the sizes and places the game relies on, a crisp
font that fits the status bar."""

import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import tempfile
import unittest

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True

import glyphs  # noqa: E402
import help_page  # noqa: E402
import make_assets  # noqa: E402

FONT = os.path.join(ASSETS, "TPBAFK-Regular.otf")
PRINTABLE = [chr(c) for c in range(32, 127)]
# What the font must hold beyond ASCII: Latin-1 Supplement, Latin Extended-A, the quotes and
# dashes of European typography and the narrow no-break space French sets before ; : ! ?
EUROPEAN = [chr(c) for c in range(0xA0, 0x180)] + list("«»„“”‘’…–—\u202f")

# Where the game takes a click on the start screen, inclusive bounds (left, top, right, bottom).
# Kept here rather than read from the generator, so that moving a button there fails here.
SPEED_BUTTONS = {
    10: (170, 184, 200, 214),
    15: (205, 184, 235, 214),
    20: (240, 184, 270, 214),
    25: (275, 184, 305, 214),
    30: (310, 184, 340, 214),
}
START_BUTTON = (177, 233, 300, 273)
HELP_HOTSPOT = (333, 9, 350, 26)


def picture(name):
    with Image.open(os.path.join(ASSETS, name)) as image:
        image.load()
        return image.copy()


class Reproduction(unittest.TestCase):
    def test_generator_rebuilds_the_committed_files_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as folder:
            make_assets.makeAll(folder)
            made = {
                os.path.relpath(os.path.join(where, name), folder)
                for where, _, names in os.walk(folder)
                for name in names
            }
            self.assertEqual(made, set(make_assets.FILE_NAMES + make_assets.ICON_FILES))
            for name in make_assets.FILE_NAMES + make_assets.ICON_FILES:
                with self.subTest(name=name):
                    with open(os.path.join(folder, name), "rb") as made:
                        with open(os.path.join(ASSETS, name), "rb") as committed:
                            self.assertTrue(
                                made.read() == committed.read(),
                                f"{name} differs: run tools/make_assets.py and commit",
                            )

    def test_assets_folder_holds_exactly_the_generated_files(self):
        present = {
            os.path.relpath(os.path.join(where, name), ASSETS)
            for where, _, names in os.walk(ASSETS)
            for name in names
        } - {"CMakeLists.txt"}
        self.assertEqual(present, set(make_assets.FILE_NAMES + make_assets.ICON_FILES))


class Pictures(unittest.TestCase):
    def test_sizes_and_opacity(self):
        cases = [
            # name, width, height (None: any that fits), must be fully opaque
            ("start.png", 360, 400, True),
            ("pause.png", 360, 400, False),
            ("Lose.png", 360, None, True),
            ("Win.png", 360, None, True),
        ]
        for name, width, height, opaque in cases:
            with self.subTest(name=name):
                with open(os.path.join(ASSETS, name), "rb") as file:
                    self.assertEqual(file.read(8), b"\x89PNG\r\n\x1a\n")
                image = picture(name)
                self.assertEqual(image.width, width)
                if height is not None:
                    self.assertEqual(image.height, height)
                else:
                    # Drawn at y = 140, it must not run off the 400-pixel window.
                    self.assertLessEqual(140 + image.height, 400)
                if opaque:
                    alpha = image.convert("RGBA").getchannel("A")
                    self.assertEqual(alpha.getextrema(), (255, 255))

    def test_pause_veil_lets_the_frame_show_through(self):
        alpha = picture("pause.png").convert("RGBA").getchannel("A")
        # The corners are veil: translucent, neither clear nor solid.
        for corner in [(0, 0), (359, 0), (0, 399), (359, 399)]:
            self.assertTrue(0 < alpha.getpixel(corner) < 255, corner)

    def test_win_and_lose_differ(self):
        win = picture("Win.png").convert("RGB")
        lose = picture("Lose.png").convert("RGB")
        self.assertEqual(win.size, lose.size)
        self.assertNotEqual(win.tobytes(), lose.tobytes())

    def test_icon_is_small_and_square(self):
        icon = picture("icon.png")
        self.assertEqual(icon.width, icon.height)
        self.assertIn(icon.width, (16, 32, 48, 64))

    def test_star_fits_a_speed_button_and_lets_it_show_through(self):
        star = picture("star.png").convert("RGBA")
        self.assertLessEqual(star.width, 31)
        self.assertLessEqual(star.height, 31)
        low, high = star.getchannel("A").getextrema()
        self.assertEqual((low, high), (0, 255))
        # Over the button for 15, every pixel of the number stays white.
        start = picture("start.png").convert("RGBA")
        left, top, right, bottom = SPEED_BUTTONS[15]
        button = start.crop((left, top, right + 1, bottom + 1))
        covered = button.copy()
        covered.alpha_composite(star, (0, 0))
        for y in range(button.height):
            for x in range(button.width):
                if button.getpixel((x, y))[:3] == make_assets.WHITE:
                    self.assertEqual(covered.getpixel((x, y))[:3], make_assets.WHITE, (x, y))


class DesktopIcons(unittest.TestCase):
    """The desktop icon at every size is the window icon enlarged, pixel for pixel."""

    SIZES = [16, 32, 48, 64, 128, 256]

    def setUp(self):
        self.master = picture("icon.png").convert("RGBA")

    def icon(self, size):
        return picture(f"icons/{size}.png").convert("RGBA")

    def test_every_size_down_to_a_software_centres_smallest_is_there(self):
        for size in self.SIZES:
            with self.subTest(size=size):
                self.assertEqual(self.icon(size).size, (size, size))
        self.assertEqual(self.icon(32).tobytes(), self.master.tobytes())

    def test_each_pair_of_pixels_becomes_whole_blocks_of_its_own_colours(self):
        # The master is drawn on a 2-pixel grid; each 2 x 2 square of it becomes a square of
        # side 2 * size / 32 that holds only its four colours, one colour where it has one.
        for size in self.SIZES:
            with self.subTest(size=size):
                icon, block = self.icon(size), 2 * size // 32
                for y in range(0, 32, 2):
                    for x in range(0, 32, 2):
                        square = self.master.crop((x, y, x + 2, y + 2))
                        enlarged = icon.crop(
                            (x // 2 * block, y // 2 * block, (x // 2 + 1) * block,
                             (y // 2 + 1) * block)
                        )
                        self.assertLessEqual(set(enlarged.getdata()), set(square.getdata()), (x, y))
                        if len(set(square.getdata())) == 1:
                            self.assertEqual(len(set(enlarged.getdata())), 1, (x, y))

    def test_whole_multiples_are_exact_and_every_size_keeps_the_outline_symmetric(self):
        def mirrored(image):
            return image.transpose(Image.Transpose.FLIP_LEFT_RIGHT)

        outline = self.master.getchannel("A")
        self.assertEqual(mirrored(outline).tobytes(), outline.tobytes())
        for size in self.SIZES:
            with self.subTest(size=size):
                icon = self.icon(size)
                alpha = icon.getchannel("A")
                self.assertEqual(mirrored(alpha).tobytes(), alpha.tobytes())
                if size % 32 == 0:
                    exact = self.master.resize((size, size), Image.Resampling.NEAREST)
                    self.assertEqual(icon.tobytes(), exact.tobytes())


class ScalableIcon(unittest.TestCase):
    """The scalable icon is the window icon's pixels, one crisp square each."""

    def test_every_solid_pixel_is_one_square_of_its_colour_and_the_rest_is_clear(self):
        master = picture("icon.png").convert("RGBA")
        root = ElementTree.parse(os.path.join(ASSETS, "icons/scalable.svg")).getroot()
        svg = "{http://www.w3.org/2000/svg}"
        self.assertEqual(root.tag, svg + "svg")
        self.assertEqual(root.get("viewBox"), f"0 0 {master.width} {master.height}")
        self.assertEqual(root.get("shape-rendering"), "crispEdges")
        squares = {}
        for rect in root:
            self.assertEqual(rect.tag, svg + "rect")
            self.assertEqual((rect.get("width"), rect.get("height")), ("1", "1"))
            cell = (int(rect.get("x")), int(rect.get("y")))
            self.assertNotIn(cell, squares, "one square per pixel")
            squares[cell] = rect.get("fill")
        for y in range(master.height):
            for x in range(master.width):
                red, green, blue, alpha = master.getpixel((x, y))
                expected = f"#{red:02x}{green:02x}{blue:02x}" if alpha else None
                self.assertIn(alpha, (0, 255), (x, y))
                self.assertEqual(squares.get((x, y)), expected, (x, y))


    def test_a_renderer_draws_it_pixel_for_pixel_as_the_icons_at_whole_multiples(self):
        renderer = shutil.which("rsvg-convert")
        self.assertIsNotNone(renderer, "rsvg-convert is missing: scripts/test installs librsvg2-bin")
        with tempfile.TemporaryDirectory() as folder:
            for size in [32, 64, 128, 256]:
                with self.subTest(size=size):
                    drawn = os.path.join(folder, f"{size}.png")
                    subprocess.run([renderer, "-w", str(size), "-h", str(size), "-o", drawn,
                                    os.path.join(ASSETS, "icons/scalable.svg")], check=True)
                    with Image.open(drawn) as image:
                        rendered = image.convert("RGBA").tobytes()
                    self.assertEqual(rendered, picture(f"icons/{size}.png").convert("RGBA").tobytes())


class StartScreenHitRectangles(unittest.TestCase):
    """What looks like a button on the start screen is exactly where a click counts."""

    def setUp(self):
        self.start = picture("start.png").convert("RGB")

    def assertBoxMatchesBounds(self, box, surround):
        left, top, right, bottom = box
        midX, midY = (left + right) // 2, (top + bottom) // 2
        inside = [(left, midY), (right, midY), (midX, top), (midX, bottom)]
        outside = [(left - 1, midY), (right + 1, midY), (midX, top - 1), (midX, bottom + 1)]
        for point in inside:
            self.assertNotEqual(self.start.getpixel(point), surround, f"{point} inside {box}")
        for point in outside:
            self.assertEqual(self.start.getpixel(point), surround, f"{point} outside {box}")

    def test_every_rectangle_is_drawn_to_its_bounds(self):
        cases = [(f"speed {level}", box) for level, box in SPEED_BUTTONS.items()]
        cases += [("start", START_BUTTON), ("help", HELP_HOTSPOT)]
        for label, box in cases:
            with self.subTest(label):
                surround = self.start.getpixel((box[0] - 2, (box[1] + box[3]) // 2))
                self.assertIn(surround, (make_assets.BACKGROUND, make_assets.BAR))
                self.assertBoxMatchesBounds(box, surround)

    def test_gaps_between_speed_buttons_are_plain_background(self):
        boxes = sorted(SPEED_BUTTONS.values())
        for before, after in zip(boxes, boxes[1:]):
            for x in range(before[2] + 1, after[0]):
                for y in range(before[1], before[3] + 1):
                    self.assertEqual(self.start.getpixel((x, y)), make_assets.BACKGROUND, (x, y))

    def test_each_speed_button_shows_its_number(self):
        # The button's interior, compared with the number drawn alone in white.
        for level, box in SPEED_BUTTONS.items():
            with self.subTest(level=level):
                expected = Image.new("RGB", self.start.size, make_assets.BAR)
                make_assets.drawLabelInBox(expected, box, str(level), make_assets.WHITE, 2, dy=2)
                left, top, right, bottom = box
                inner = (left + 2, top + 2, right - 1, bottom - 1)
                self.assertEqual(self.start.crop(inner).tobytes(), expected.crop(inner).tobytes())


class HelpPage(unittest.TestCase):
    def pages(self):
        for language, lang, _ in help_page.LANGUAGES:
            with open(os.path.join(ASSETS, help_page.fileName(language)), encoding="utf-8") as page:
                yield language, lang, page.read()

    def test_page_is_self_contained_and_covers_the_essentials(self):
        with open(os.path.join(ASSETS, "Readme.htm"), encoding="utf-8") as page:
            text = page.read()
        needed = ["Space", "white", "target", "maximiz"]
        for item in needed:
            self.assertIn(item, text)

    def test_every_language_has_a_self_contained_page_that_names_its_language(self):
        self.assertEqual(
            {name for name, _, _ in help_page.LANGUAGES} - {"en"}, set(languagesOfThePoFolder())
        )
        for language, lang, text in self.pages():
            with self.subTest(language=language):
                self.assertIn(f'<html lang="{lang}">', text)
                lowered = text.lower()
                for outside in ["<script", "src=", "href=", "url(", "@import", "<link", "http:",
                                "https:"]:
                    self.assertNotIn(outside, lowered)
                # What no translation changes: the file, the paths, the command line, the keys
                # named on the keyboard alike, the speeds and their points.
                needed = ["record.mvr", "F1", "<kbd>R</kbd>", "Esc"]
                needed += ["~/.local/share/morvane/record.mvr", "$XDG_DATA_HOME/morvane/record.mvr"]
                needed += ["build/game/", "--scale N", "--scale=N", "--help", "--version"]
                for item in needed:
                    self.assertIn(item, text)
                for speed, points in [(10, 1), (15, 2), (20, 3), (25, 4), (30, 5)]:
                    self.assertIn(f"<tr><td>{speed}</td><td>{points}</td></tr>", text)
                # The same sections, tables and rows as the English page.
                self.assertEqual(structure(text), structure(self.english()))

    def test_every_page_names_the_words_its_window_shows(self):
        # (context, English, the tag the page shows it in): the window's words a page names.
        shown = [("start picture", "START", "b"), ("status bar", "SCORE", "code"),
                 ("status bar", "RECORD", "code"), ("win picture", "WELL DONE", "b"),
                 ("lose picture", "GAME OVER", "b")]
        for language, _, text in self.pages():
            words = make_assets.English() if language == "en" else make_assets.catalogue(language)
            for context, english, tag in shown:
                translated = words.pgettext(context, english)
                with self.subTest(language=language, word=english):
                    self.assertIn(f"<{tag}>{translated}</{tag}>", text)
                    if translated != english:
                        self.assertNotIn(f"<{tag}>{english}</{tag}>", text)

    def english(self):
        with open(os.path.join(ASSETS, "Readme.htm"), encoding="utf-8") as page:
            return page.read()


def structure(text):
    """The page's block tags in order, without their text."""
    return re.findall(r"<(h1|h2|table|tr|ul|li|p)\b", text)


def languagesOfThePoFolder():
    with open(os.path.join(ROOT, "po", "LINGUAS"), encoding="utf-8") as listing:
        return [line.strip() for line in listing if line.strip() and not line.startswith("#")]


class FontCoverage(unittest.TestCase):
    def test_fontconfig_lists_every_character_of_the_european_ranges(self):
        query = shutil.which("fc-query")
        self.assertIsNotNone(query, "fc-query is missing: scripts/test installs fontconfig")
        listed = subprocess.run([query, "--format=%{charset}", FONT], check=True,
                                capture_output=True, text=True).stdout
        covered = set()
        for span in listed.split():
            first, _, last = span.partition("-")
            covered.update(range(int(first, 16), int(last or first, 16) + 1))
        for char in PRINTABLE + EUROPEAN:
            with self.subTest(char=f"U+{ord(char):04X} {char}"):
                self.assertIn(ord(char), covered)

    def test_ascii_glyphs_keep_their_pixels_below_the_new_accent_rows(self):
        # The accents' rows are added above every glyph, blank for ASCII: what ASCII draws on
        # the capitals' rows and below is what it drew before they existed.
        for char in PRINTABLE:
            with self.subTest(char=char):
                rows = glyphs.picture(char)
                self.assertFalse(any(any(row) for row in rows[: glyphs.ROWS_OVER]))

    def test_accented_letters_keep_their_base_and_set_the_accent_apart(self):
        # The accent stands a blank row above the base's ink, or hangs below the baseline.
        baseline = glyphs.ROWS_OVER + glyphs.ROWS_ABOVE
        cases = [("É", "E"), ("Ç", "C"), ("Ã", "A"), ("Ö", "O"), ("ñ", "n"), ("ą", "a"),
                 ("ĥ", "h"), ("ż", "z"), ("Ő", "O")]
        for accented, base in cases:
            with self.subTest(accented=accented):
                rows, plain = glyphs.picture(accented), glyphs.picture(base)
                top = next(y for y, row in enumerate(plain) if any(row))
                added = set()
                for y, (row, plainRow) in enumerate(zip(rows, plain)):
                    for x, ink in enumerate(plainRow):
                        self.assertTrue(row[x] or not ink, (x, y))
                    if row[: len(plainRow)] != plainRow or len(row) > len(plainRow):
                        added.add(y)
                self.assertTrue(added)
                self.assertTrue(all(y < top - 1 for y in added) or min(added) >= baseline)


def drawnByFreeType():
    # Text layout hides the soft hyphen wherever it does not break a line; Allegro draws it,
    # and the Allegro check renders it.
    return [char for char in glyphs.characters() if char != "\u00ad"]


class FontThroughFreeType(unittest.TestCase):
    """The font as FreeType renders it at the game's size of 12 pixels."""

    def setUp(self):
        self.font = ImageFont.truetype(FONT, 12)

    def render(self, text):
        canvas = Image.new("L", (20 + 8 * len(text), 24), 0)
        ImageDraw.Draw(canvas).text((4, 4), text, font=self.font, fill=255)
        return canvas

    def test_every_character_is_crisp_and_matches_its_glyph_picture(self):
        for char in drawnByFreeType():
            with self.subTest(char=char):
                rendered = self.render(char)
                self.assertLessEqual(set(rendered.getdata()), {0, 255})
                # The picture's first row, the top of the accents, is the top of the line, and
                # the capitals' row 0 sits seven rows above the baseline, 10 below y.
                expected = Image.new("L", rendered.size, 0)
                rows = glyphs.picture(char)
                self.assertEqual(glyphs.ROWS_OVER + glyphs.ROWS_ABOVE, 10)
                for y, cells in enumerate(rows):
                    for x, ink in enumerate(cells):
                        if ink:
                            expected.putpixel((4 + x, 4 + y), 255)
                self.assertEqual(rendered.tobytes(), expected.tobytes())

    def test_advances_match_the_glyph_table(self):
        for char in drawnByFreeType():
            with self.subTest(char=char):
                self.assertEqual(self.font.getlength(char), glyphs.advance(char))

    def test_status_bar_texts_fit_between_their_neighbours(self):
        # Text at x must end before the next item: the record, the clock, the swatch at 336.
        cases = [
            ("SCORE  99999", 10, 144),
            ("RECORD  99999", 144, 288),
            ("4:59", 288, 336),
            ("0:08", 288, 336),
        ]
        for text, x, limit in cases:
            with self.subTest(text=text):
                left, top, right, bottom = self.font.getbbox(text)
                self.assertLess(x + right, limit)
                # Drawn at y = 4 the ink stays level with the swatch, rows 4 to 15, and its
                # middle row is within half a pixel of the swatch's.
                self.assertGreaterEqual(4 + top, 4)
                self.assertLessEqual(4 + bottom, 16)
                self.assertLessEqual(abs((top + bottom - 1) / 2 + 4 - 9.5), 0.5)

    def test_descenders_stay_inside_the_bar(self):
        ascent, descent = self.font.getmetrics()
        self.assertLessEqual(4 + ascent + descent, 20)


# The contexts of the texts drawn in the window: the pictures' and the status bar's.
WINDOW_CONTEXTS = ["start picture", "pause picture", "win picture", "lose picture", "status bar"]


def windowMessages(language):
    """Each translated text of a language drawn in the window: (context, English, translation)."""
    catalogue = make_assets.catalogue(language)
    found = []
    for key, translation in catalogue._catalog.items():
        if isinstance(key, str) and "\x04" in key:
            context, english = key.split("\x04", 1)
            if context in WINDOW_CONTEXTS:
                found.append((context, english, translation))
    return found


def missingFromTheFont(messages, font):
    """What the font lacks of the messages, as "U+XXXX 'c' in <context> "<translation>"" lines."""
    cmap = font.getBestCmap()
    return [
        f"U+{ord(char):04X} {char!r} in {context} \"{translation}\""
        for context, _, translation in messages
        for char in sorted(set(translation) - {"\n"})
        if ord(char) not in cmap or char not in glyphs.characters()
    ]


class TranslatedWords(unittest.TestCase):
    def test_the_font_has_every_character_of_every_translation_drawn_in_the_window(self):
        font = TTFont(FONT)
        for language in languagesOfThePoFolder():
            with self.subTest(language=language):
                messages = windowMessages(language)
                contexts = {context for context, _, _ in messages}
                self.assertEqual(contexts, set(WINDOW_CONTEXTS), "every picture is translated")
                self.assertEqual(missingFromTheFont(messages, font), [])
        planted = [("pause picture", "PAUSED", "ПАУЗА")]
        self.assertIn("U+041F 'П' in pause picture \"ПАУЗА\"", missingFromTheFont(planted, font))

    def test_the_status_bar_words_leave_room_for_the_numbers_before_the_next_item(self):
        # The score ends before the record at 144, the record before the clock at 288.
        places = {"SCORE": (10, 144), "RECORD": (144, 288)}
        for language in ["en"] + languagesOfThePoFolder():
            translated = {} if language == "en" else {
                english: text for context, english, text in windowMessages(language)
                if context == "status bar"}
            for english, (x, limit) in places.items():
                word = translated.get(english, english)
                with self.subTest(language=language, word=word):
                    self.assertLess(x + glyphs.textWidth(word + "  99999"), limit)


class Planted:
    """A catalogue whose texts are the English but for the ones planted."""

    def __init__(self, planted):
        self.planted = planted

    def pgettext(self, context, text):
        return self.planted.get(text, text)


class TranslatedPictures(unittest.TestCase):
    def translated(self, name, language):
        return picture(make_assets.translatedName(name, language)).convert("RGBA")

    def test_each_language_has_the_four_pictures_at_the_english_sizes(self):
        for language in languagesOfThePoFolder():
            for name in make_assets.WORDED_PICTURES:
                with self.subTest(language=language, name=name):
                    english = picture(name + ".png")
                    translated = picture(make_assets.translatedName(name, language))
                    self.assertEqual((translated.size, translated.mode),
                                     (english.size, english.mode))
                    self.assertNotEqual(translated.tobytes(), english.tobytes(), "translated")

    def test_click_regions_top_bar_and_food_squares_are_the_english_pixels(self):
        english = picture("start.png").convert("RGBA")
        left, top, right, bottom = START_BUTTON
        regions = list(SPEED_BUTTONS.values()) + [HELP_HOTSPOT, (0, 0, 359, 35)]
        # START's frame, its label aside, and the legend's food squares.
        regions += [(left, top, right, top + 1), (left, bottom - 1, right, bottom),
                    (left, top, left + 1, bottom), (right - 1, top, right, bottom)]
        regions += [(20, 352, 84, 361), (20, 364, 29, 373)]
        for language in languagesOfThePoFolder():
            start = self.translated("start", language)
            for box in regions:
                with self.subTest(language=language, box=box):
                    crop = (box[0], box[1], box[2] + 1, box[3] + 1)
                    self.assertEqual(start.crop(crop).tobytes(), english.crop(crop).tobytes())

    def test_a_translation_too_wide_for_its_room_fails_naming_it(self):
        words = make_assets.Words(Planted({"SPEED": "GESCHWINDIGKEIT"}))
        with self.assertRaises(make_assets.LayoutError) as failure:
            make_assets.makeStart(words)
        self.assertEqual(str(failure.exception),
                         'start picture: "GESCHWINDIGKEIT" is 166 pixels wide, its room is 150')

    def test_a_translation_of_more_lines_than_its_room_fails_naming_it(self):
        words = make_assets.Words(Planted({"press an arrow key\nto go on": "a\nb\nc"}))
        with self.assertRaises(make_assets.LayoutError) as failure:
            make_assets.makePause(words)
        self.assertIn("['a', 'b', 'c'] has 3 lines, its room is 2", str(failure.exception))

    def test_a_translation_touching_a_click_region_fails_naming_it(self):
        # Narrow enough, but its accent reaches the START button's frame.
        words = make_assets.Words(Planted({"START": "ÉLAN"}))
        with self.assertRaises(make_assets.LayoutError) as failure:
            make_assets.makeStart(words)
        self.assertEqual(str(failure.exception),
                         'start picture: "ÉLAN" touches the frame of the START button')

    def test_the_asset_build_stops_with_the_failure(self):
        planted = Planted({"you reached the record": "x" * 80})
        original = make_assets.catalogue
        make_assets.catalogue = lambda language: planted
        try:
            with tempfile.TemporaryDirectory() as folder:
                with self.assertRaises(SystemExit) as stop:
                    make_assets.main(["make_assets.py", folder])
        finally:
            make_assets.catalogue = original
        self.assertIn('win picture: "xxxxxxxx', str(stop.exception.code))
        self.assertIn("pixels wide, its room is 340", str(stop.exception.code))


if __name__ == "__main__":
    unittest.main()
