"""Checks the Debian package that build_package.py made: lintian and the validators pass, it holds
what a Debian game holds and nothing a purge would leave behind, its versions agree, and the
unpacked command answers --help, --version and mistakes without a display or the player's files.

Run by ctest with MORVANE_SOURCE_DIR, MORVANE_PACKAGE_FOLDER and MORVANE_VERSION set; the class
Reproducible builds the package a second time.
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("MORVANE_SOURCE_DIR", "")
FOLDER = os.environ.get("MORVANE_PACKAGE_FOLDER", "")
VERSION = os.environ.get("MORVANE_VERSION", "")
ID = "io.github.morvane.morvane"
DATA_FILES = [
    "Lose.png",
    "Readme.htm",
    "Readme.de.htm",
    "Readme.es.htm",
    "Readme.fr.htm",
    "Readme.pt_BR.htm",
    "TPBAFK-Regular.otf",
    "Win.png",
    "icon.png",
    "pause.png",
    "star.png",
    "start.png",
]
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def linguas():
    """The languages of po/LINGUAS."""
    with open(os.path.join(SOURCE, "po", "LINGUAS"), encoding="utf-8") as listing:
        return [line.strip() for line in listing if line.strip() and not line.startswith("#")]


LANGUAGES = linguas() if SOURCE else []
# The pictures with words, again in each language.
DATA_FILES += [f"{picture}.{language}.png" for language in LANGUAGES
               for picture in ["start", "pause", "Lose", "Win"]]


def debPath():
    with open(os.path.join(FOLDER, "deb-path"), encoding="utf-8") as note:
        return note.read().strip()


def unpacked(path=""):
    return os.path.join(FOLDER, "unpacked", path.lstrip("/"))


def run(argv, **options):
    return subprocess.run(argv, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def withoutRootNotice(text):
    # lintian and man say so on every run as root, which is how CI runs.
    return "\n".join(line for line in text.splitlines() if "root privileges" not in line)


def manPage():
    with gzip.open(unpacked("/usr/share/man/man6/morvane.6.gz"), "rt", encoding="utf-8") as page:
        return page.read()


def metainfo():
    with open(unpacked(f"/usr/share/metainfo/{ID}.metainfo.xml"), encoding="utf-8") as file:
        return file.read()


class Lintian(unittest.TestCase):
    def test_lintian_finds_nothing_even_pedantic_and_every_override_says_why(self):
        result = run(
            ["lintian", "--pedantic", "--display-info", "--fail-on", "error,warning,info", debPath()]
        )
        self.assertEqual(withoutRootNotice(result.stdout + result.stderr), "")
        self.assertEqual(result.returncode, 0)

        # Each override (an unused one would be a tag above) follows a comment with its reason.
        with open(os.path.join(SOURCE, "debian/morvane.lintian-overrides"), encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines):
            if line and not line.startswith("#"):
                above = next(l for l in reversed(lines[:number]) if not l.startswith("morvane:"))
                self.assertTrue(above.startswith("# "), f"no reason above {line}")


class Validators(unittest.TestCase):
    def test_desktop_entry_validates_without_a_word(self):
        result = run(["desktop-file-validate", unpacked(f"/usr/share/applications/{ID}.desktop")])
        self.assertEqual(result.stdout + result.stderr, "")
        self.assertEqual(result.returncode, 0)

    def test_metainfo_validates(self):
        result = run(
            ["appstreamcli", "validate", "--no-net", "--pedantic", "--no-color",
             unpacked(f"/usr/share/metainfo/{ID}.metainfo.xml")]
        )
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("Validation was successful", result.stdout)
        self.assertNotIn("I:", result.stdout)
        self.assertNotIn("P:", result.stdout)

    def test_man_page_renders_without_warnings(self):
        environment = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        result = run(
            ["man", "--warnings", "-E", "UTF-8", "-l", unpacked("/usr/share/man/man6/morvane.6.gz")],
            env=environment,
        )
        self.assertEqual(withoutRootNotice(result.stderr), "")
        self.assertEqual(result.returncode, 0)
        for heading in ["SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                        "EXIT STATUS"]:
            self.assertIn(heading, result.stdout)
        for needed in ["--scale", "XDG_DATA_HOME", "HOME", "~/.local/share/morvane/record.mvr",
                       "/usr/share/games/morvane/"]:
            self.assertIn(needed, result.stdout)


class Translations(unittest.TestCase):
    """Each language's menu entry, metadata, man page and messages, as the package installs them."""

    HEADINGS = {"de": "BESCHREIBUNG", "es": "DESCRIPCIÓN", "fr": "DESCRIPTION", "pt_BR": "DESCRIÇÃO"}
    # A line that starts with the punctuation ending the word before it, or a path hyphenated as
    # if it were a word.
    BAD_BREAK = r"(?m)^\s*[;:!?»]|[~/.][\w.]*\u2010$"
    USAGE = {"de": "Aufruf: morvane", "es": "Uso: morvane", "fr": "Utilisation\u00a0: morvane",
             "pt_BR": "Uso: morvane"}

    def test_the_menu_entry_and_the_metadata_say_it_in_every_language(self):
        with open(unpacked(f"/usr/share/applications/{ID}.desktop"), encoding="utf-8") as entry:
            desktop = entry.read()
        for language in LANGUAGES:
            with self.subTest(language=language):
                comment = re.search(rf"^Comment\[{language}\]=(.+)$", desktop, re.M)
                self.assertIsNotNone(comment)
                self.assertRegex(desktop, rf"(?m)^Keywords\[{language}\]=.+;$")
                summary = re.search(rf'<summary xml:lang="{language}">([^<]+)</summary>', metainfo())
                self.assertIsNotNone(summary)
                self.assertEqual(summary.group(1), comment.group(1))
                self.assertIn(f'<p xml:lang="{language}">', metainfo())
        entry, *actions = re.split(r"(?m)^\[Desktop Action ", desktop)
        self.assertNotRegex(entry, r"(?m)^Name\[", "the name is Morvane in every language")
        self.assertRegex(entry, r"(?m)^Actions=fullscreen;window;")
        self.assertGreaterEqual(len(actions), 2)
        for action in actions:
            name = action.split("]")[0]
            for language in LANGUAGES:
                with self.subTest(language=language, action=name):
                    self.assertRegex(action, rf"(?m)^Name\[{language}\]=.+$")

    def test_each_man_page_renders_without_warnings_in_its_language(self):
        for language in LANGUAGES:
            with self.subTest(language=language):
                path = unpacked(f"/usr/share/man/{language}/man6/morvane.6.gz")
                result = run(["man", "--warnings", "-E", "UTF-8", "-l", path],
                             env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
                self.assertEqual(withoutRootNotice(result.stderr), "")
                self.assertEqual(result.returncode, 0)
                self.assertIn(self.HEADINGS[language], result.stdout)
                for needed in ["--scale", "XDG_DATA_HOME", "~/.local/share/morvane/record.mvr",
                               "/usr/share/games/morvane/", f"Readme.{language}.htm"]:
                    self.assertIn(needed, result.stdout)
                with gzip.open(path, "rt", encoding="utf-8") as page:
                    self.assertRegex(page.read(),
                                     rf'(?m)^\.TH MORVANE 6 \d{{4}}-\d\d-\d\d "morvane {re.escape(VERSION)}"',
                                     "filled in as the English page is")
                for width in ["60", "72"]:
                    narrower = run(["man", "--warnings", "-E", "UTF-8", "-l", path],
                                   env=dict(os.environ, MANWIDTH=width, LC_ALL="C.UTF-8"))
                    self.assertEqual(withoutRootNotice(narrower.stderr), "", width)
                    for shown in [result.stdout, narrower.stdout]:
                        self.assertNotRegex(shown, self.BAD_BREAK, width)

    def test_the_launcher_says_its_own_words_in_the_players_language_too(self):
        environment = {k: v for k, v in os.environ.items()
                       if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        result = run([unpacked("/usr/games/morvane")],
                     env=dict(environment, HOME="home", LANG="C.UTF-8", LANGUAGE="fr"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "morvane: HOME n'est pas un chemin absolu (home)\u00a0: "
                                        "pas de dossier où garder le record\n")

    def test_the_unpacked_command_answers_in_each_language(self):
        environment = {k: v for k, v in os.environ.items()
                       if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        for language in LANGUAGES:
            with self.subTest(language=language):
                result = run([unpacked("/usr/games/morvane"), "--help"],
                             env=dict(environment, LANG="C.UTF-8", LANGUAGE=language))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(self.USAGE[language]), result.stdout)


class Contents(unittest.TestCase):
    def installedFiles(self):
        found = set()
        for where, _, names in os.walk(unpacked()):
            for name in names:
                found.add("/" + os.path.relpath(os.path.join(where, name), unpacked()))
        return found

    def test_the_files_are_where_a_debian_game_keeps_them(self):
        expected = {"/usr/games/morvane", "/usr/lib/games/morvane/morvane"}
        expected |= {f"/usr/share/games/morvane/{name}" for name in DATA_FILES}
        expected |= {f"/usr/share/icons/hicolor/{s}x{s}/apps/{ID}.png" for s in ICON_SIZES}
        expected |= {f"/usr/share/icons/hicolor/scalable/apps/{ID}.svg"}
        expected |= {f"/usr/share/locale/{l}/LC_MESSAGES/morvane.mo" for l in LANGUAGES}
        expected |= {f"/usr/share/man/{l}/man6/morvane.6.gz" for l in LANGUAGES}
        expected |= {
            f"/usr/share/applications/{ID}.desktop",
            f"/usr/share/metainfo/{ID}.metainfo.xml",
            "/usr/share/man/man6/morvane.6.gz",
            "/usr/share/doc/morvane/copyright",
            "/usr/share/doc/morvane/changelog.gz",
            "/usr/share/lintian/overrides/morvane",
        }
        self.assertEqual(self.installedFiles(), expected)
        program = unpacked("/usr/lib/games/morvane/morvane")
        with open(program, "rb") as file:
            self.assertEqual(file.read(4), b"\x7fELF")
        with open(unpacked("/usr/games/morvane"), "rb") as file:
            self.assertEqual(file.readline(), b"#!/bin/sh\n")
        for path in ["/usr/games/morvane", "/usr/lib/games/morvane/morvane"]:
            self.assertTrue(os.access(unpacked(path), os.X_OK), path)

    def test_the_scalable_icon_is_the_icons_pixels(self):
        with open(unpacked(f"/usr/share/icons/hicolor/scalable/apps/{ID}.svg"), "rb") as svg:
            installed = svg.read()
        with open(os.path.join(SOURCE, "assets/icons/scalable.svg"), "rb") as svg:
            self.assertEqual(installed, svg.read())
        self.assertIn(b'shape-rendering="crispEdges"', installed)

    def test_icons_are_the_sizes_their_folders_say(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = unpacked(f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png")
                with open(path, "rb") as file:
                    header = file.read(24)
                self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
                width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
                self.assertEqual((width, height), (size, size))

    def test_a_purge_leaves_nothing_behind(self):
        # Without maintainer scripts, dpkg removes exactly the files it unpacked, and md5sums
        # lists every one of them.
        with tempfile.TemporaryDirectory(prefix="morvane-control-") as control:
            subprocess.run(["dpkg-deb", "--control", debPath(), control], check=True)
            self.assertEqual(sorted(os.listdir(control)), ["control", "md5sums"])
            with open(os.path.join(control, "md5sums"), encoding="utf-8") as sums:
                summed = {"/" + line.split(None, 1)[1].strip() for line in sums}
        self.assertEqual(summed, self.installedFiles())

    def test_depends_on_the_libraries_it_links_and_recommends_the_help_pages_opener(self):
        fields = {
            name: run(["dpkg-deb", "--field", debPath(), name]).stdout.strip()
            for name in ["Depends", "Recommends", "Section"]
        }
        for library in ["liballegro5.2", "liballegro-image5.2", "liballegro-ttf5.2", "libc6"]:
            self.assertRegex(fields["Depends"], rf"(^|, ){re.escape(library)}\b")
        self.assertEqual(fields["Recommends"], "xdg-utils")
        self.assertEqual(fields["Section"], "games")


class Versions(unittest.TestCase):
    def test_cmake_changelog_package_program_metadata_and_man_page_tell_one_version(self):
        changelog = run(["dpkg-parsechangelog", "-S", "Version"], cwd=SOURCE).stdout.strip()
        package = run(["dpkg-deb", "--field", debPath(), "Version"]).stdout.strip()
        program = run([unpacked("/usr/lib/games/morvane/morvane"), "--version"]).stdout
        release = re.search(r'<release version="([^"]+)"', metainfo()).group(1)
        man = re.search(r'^\.TH MORVANE 6 \S+ "morvane ([^"]+)"', manPage(), re.M).group(1)
        self.assertTrue(VERSION)
        self.assertEqual(
            {"changelog": changelog, "package": package, "--version": program,
             "metainfo": release, "man page": man},
            {"changelog": VERSION, "package": VERSION, "--version": f"morvane {VERSION}\n",
             "metainfo": VERSION, "man page": VERSION},
        )

    def test_the_metadata_and_the_man_page_carry_the_changelogs_date(self):
        stamp = run(["dpkg-parsechangelog", "-S", "Timestamp"], cwd=SOURCE).stdout.strip()
        day = run(["date", "-u", "-d", f"@{stamp}", "+%Y-%m-%d"]).stdout.strip()
        self.assertRegex(day, r"^\d{4}-\d\d-\d\d$")
        self.assertIn(f'<release version="{VERSION}" date="{day}"', metainfo())
        self.assertRegex(manPage(), rf"^\.TH MORVANE 6 {day} ")


class CommandLine(unittest.TestCase):
    """The unpacked command, as a player would type it, with no display at all."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="morvane-command-")
        self.home = os.path.join(self.scratch.name, "home")
        os.mkdir(self.home)
        self.environment = {
            name: value
            for name, value in os.environ.items()
            if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME")
        }
        self.environment["HOME"] = self.home

    def tearDown(self):
        self.scratch.cleanup()

    def morvane(self, *arguments, environment=None):
        return run(
            [unpacked("/usr/games/morvane"), *arguments],
            env=self.environment if environment is None else environment,
            cwd=self.scratch.name,
        )

    def assertNothingWritten(self):
        self.assertEqual(os.listdir(self.home), [])
        self.assertEqual(sorted(os.listdir(self.scratch.name)), ["home"])

    def emptyHome(self):
        shutil.rmtree(self.home)
        os.mkdir(self.home)

    def test_help_and_version_answer_without_a_display_or_the_players_folder(self):
        withoutHome = {k: v for k, v in self.environment.items() if k != "HOME"}
        for arguments, environment in [
            (["--help"], None),
            (["--version"], None),
            (["--scale", "2", "--help"], None),
            (["--version"], withoutHome),
        ]:
            with self.subTest(arguments=arguments, home=environment is None):
                result = self.morvane(*arguments, environment=environment)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                if "--help" in arguments:
                    self.assertTrue(result.stdout.startswith("Usage: morvane"))
                    self.assertIn("~/.local/share/morvane/record.mvr", result.stdout)
                else:
                    self.assertEqual(result.stdout, f"morvane {VERSION}\n")
                self.assertNothingWritten()

    def test_a_mistake_ends_with_status_two_and_a_hint_without_a_window(self):
        # Whatever the program refuses, a --scale of a bad value included, goes straight there
        # and touches nothing.
        for arguments, named, touchesNothing in [
            (["--scale", "0"], "--scale", True),
            (["--scale=9"], "--scale", True),
            (["--scale"], "--scale", True),
            (["--bogus"], "--bogus", True),
            (["--scale", "2", "extra"], "extra", True),
        ]:
            with self.subTest(arguments=arguments):
                self.emptyHome()
                result = self.morvane(*arguments)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn(named, result.stderr)
                self.assertIn("Try 'morvane --help'", result.stderr)
                self.assertNotIn("record.mvr", os.listdir(self.home + "/.local/share/morvane")
                                 if os.path.isdir(self.home + "/.local/share/morvane") else [])
                if touchesNothing:
                    self.assertNothingWritten()

    def test_a_relative_or_missing_home_is_refused_before_anything_is_made(self):
        for home in ["home", "", None]:
            with self.subTest(home=home):
                environment = dict(self.environment)
                if home is None:
                    del environment["HOME"]
                else:
                    environment["HOME"] = home
                result = self.morvane(environment=environment)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, r"^morvane: HOME is not (set|an absolute path)")
                self.assertNothingWritten()


class Reproducible(unittest.TestCase):
    def test_a_second_build_of_the_same_files_gives_the_same_bytes(self):
        again = FOLDER.rstrip("/") + "-again"
        built = run([os.path.join(SOURCE, "scripts", "package"), again])
        self.assertEqual(built.returncode, 0, built.stderr)
        second = built.stdout.splitlines()[-1]
        first = debPath()
        self.assertNotEqual(first, second)
        for name in [os.path.basename(first), os.path.basename(first).replace("morvane_", "morvane-dbgsym_")]:
            with self.subTest(name=name):
                with open(os.path.join(os.path.dirname(first), name), "rb") as one:
                    with open(os.path.join(again, name), "rb") as other:
                        self.assertTrue(one.read() == other.read(), f"{name} differs")


if __name__ == "__main__":
    unittest.main()
