"""Checks the translations: every catalogue complete and sound, the templates what the sources
give today, and the built program speaking each language while the C locale keeps its English.

Run by ctest with MORVANE_SOURCE_DIR, MORVANE_PROGRAM (the staged build/game/morvane) and
MORVANE_LOCALE_FROM_PROGRAM (where the installed program finds its catalogues) set.

The program is asked in the C.UTF-8 locale, which every Debian system has (libc-bin ships it), with
LANGUAGE naming the language: GNU gettext ignores LANGUAGE in the plain C locale, so that is the
way to ask for a language without generating a locale first.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unicodedata
import unittest

SOURCE = os.environ.get("MORVANE_SOURCE_DIR", "")
PROGRAM = os.environ.get("MORVANE_PROGRAM", "")
LOCALE_FROM_PROGRAM = os.environ.get("MORVANE_LOCALE_FROM_PROGRAM", "")
sys.path.insert(0, os.path.join(SOURCE, "tools"))
sys.dont_write_bytecode = True

import translations  # noqa: E402

# A line of each language's --help and of its answer to a bad option. French puts a no-break
# space (U+00A0) before a colon and inside its quotation marks.
SAMPLES = {
    "de": ("Aufruf: morvane [--scale N]\n", "unbekannte Option »--bogus«"),
    "es": ("Uso: morvane [--scale N]\n", "opción desconocida «--bogus»"),
    "fr": ("Utilisation\u00a0: morvane [--scale N]\n", "option inconnue «\u00a0--bogus\u00a0»"),
    "pt_BR": ("Uso: morvane [--scale N]\n", "opção desconhecida “--bogus”"),
}

# The widest line --help may print: an 80-column terminal shows it without wrapping.
COLUMNS = 80


def run(argv, environment):
    return subprocess.run(argv, capture_output=True, text=True, env=environment,
                          stdin=subprocess.DEVNULL)


def columns(line):
    """The terminal columns a line takes: two for a wide character, none for a combining one."""
    return sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF"
               else 1 for c in line)


def tooWide(text):
    return [line for line in text.splitlines() if columns(line) > COLUMNS]


def english():
    with open(os.path.join(SOURCE, "tests", "package", "help.en.txt"), encoding="utf-8") as text:
        return text.read()


class Catalogues(unittest.TestCase):
    def test_every_language_is_complete_without_a_fuzzy_or_untranslated_text(self):
        languages = translations.languages()
        self.assertEqual(sorted(languages), sorted(SAMPLES))
        for folder in ["po", os.path.join("po", "man")]:
            for language in languages:
                with self.subTest(catalogue=f"{folder}/{language}.po"):
                    result = run(["msgfmt", "--check", "--statistics", "-o", os.devnull,
                                  os.path.join(SOURCE, folder, language + ".po")],
                                 dict(os.environ, LC_ALL="C"))
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertRegex(result.stderr, r"^\d+ translated messages\.\n$")

    def test_the_templates_are_what_the_sources_give_today(self):
        with tempfile.TemporaryDirectory() as scratch:
            for make, committed in [(translations.makeTemplate, translations.TEMPLATE),
                                    (translations.makeManTemplate, translations.MAN_TEMPLATE)]:
                with self.subTest(template=os.path.relpath(committed, SOURCE)):
                    made = os.path.join(scratch, os.path.basename(committed))
                    make(made)
                    with open(made, encoding="utf-8") as new, \
                            open(committed, encoding="utf-8") as old:
                        self.assertTrue(
                            translations.withoutDate(new.read())
                            == translations.withoutDate(old.read()),
                            "run tools/translations.py update and commit",
                        )


class Program(unittest.TestCase):
    def environment(self, **variables):
        clean = {k: v for k, v in os.environ.items()
                 if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        clean.update(variables)
        return clean

    def test_each_language_answers_help_and_a_mistake_in_its_own_words(self):
        for language, (usage, mistake) in SAMPLES.items():
            with self.subTest(language=language):
                environment = self.environment(LANG="C.UTF-8", LANGUAGE=language)
                helped = run([PROGRAM, "--help"], environment)
                self.assertEqual(helped.returncode, 0, helped.stderr)
                self.assertEqual(helped.stderr, "")
                self.assertTrue(helped.stdout.startswith(usage), helped.stdout)
                self.assertNotEqual(helped.stdout, english())
                # The names a player types stay as they are.
                for kept in ["--scale N", "--scale=N", "--help", "--version", "record.mvr",
                             "~/.local/share/morvane/record.mvr", "build/game/"]:
                    self.assertIn(kept, helped.stdout)
                refused = run([PROGRAM, "--bogus"], environment)
                self.assertEqual(refused.returncode, 2)
                self.assertEqual(refused.stdout, "")
                self.assertTrue(refused.stderr.startswith(f"morvane: {mistake}\n"), refused.stderr)
                self.assertEqual(tooWide(helped.stdout), [], f"wider than {COLUMNS} columns")
                version = run([PROGRAM, "--version"], environment)
                self.assertRegex(version.stdout, r"^morvane \d+\.\d+(\.\d+)?\n$")

    def test_the_c_locale_and_an_unknown_language_keep_todays_english_exactly(self):
        for variables in [{}, {"LC_ALL": "C"}, {"LC_ALL": "C", "LANGUAGE": "fr"},
                          {"LANGUAGE": "de"}, {"LANG": "POSIX", "LANGUAGE": "es"},
                          {"LANG": "C.UTF-8", "LANGUAGE": "ja"},
                          {"LANG": "C.UTF-8", "LANGUAGE": "pt_PT"},
                          {"LANG": "ja_JP.UTF-8"}]:
            with self.subTest(**variables):
                environment = self.environment(**variables)
                helped = run([PROGRAM, "--help"], environment)
                self.assertEqual((helped.returncode, helped.stdout, helped.stderr),
                                 (0, english(), ""))
                self.assertEqual(tooWide(helped.stdout), [], f"wider than {COLUMNS} columns")
                refused = run([PROGRAM, "--scale", "9"], environment)
                self.assertEqual(refused.returncode, 2)
                self.assertEqual(
                    refused.stderr,
                    "morvane: option '--scale' takes a whole number from 1 to 8, not '9'\n"
                    "Try 'morvane --help' for more information.\n",
                )


class Catalogue(unittest.TestCase):
    """A copy of the program with catalogues of the test's own: in the build's locale/ folder
    beside it and in the installed folder it finds relative to itself."""

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        # Deep enough that the installed folder, relative to the program, stays inside.
        folder = os.path.join(scratch.name, "a", "b", "c", "d")
        os.makedirs(folder)
        self.program = os.path.join(folder, "morvane")
        shutil.copy(PROGRAM, self.program)
        self.staged = os.path.join(folder, "locale")
        self.installed = os.path.normpath(os.path.join(folder, LOCALE_FROM_PROGRAM))
        self.assertTrue(self.installed.startswith(scratch.name), self.installed)
        self.scratch = scratch.name

    def catalogue(self, folder, language, translations, check=True):
        """Compiles `translations` (English: translated) into the catalogue of `language` in
        `folder` and gives its path."""
        po = os.path.join(self.scratch, "messages.po")
        with open(po, "w", encoding="utf-8") as out:
            out.write('msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n')
            for english, translated in translations.items():
                out.write(f"\n#, c-format\nmsgid {quoted(english)}\nmsgstr {quoted(translated)}\n")
        path = os.path.join(folder, language, "LC_MESSAGES", "morvane.mo")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        result = run(["msgfmt", *(["--check"] if check else []), "-o", path, po],
                     dict(os.environ, LC_ALL="C"))
        self.assertEqual(result.returncode, 0, result.stderr)
        return path

    def ask(self, *arguments, language="fr"):
        clean = {k: v for k, v in os.environ.items()
                 if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY")}
        return subprocess.run([self.program, *arguments], capture_output=True,
                              env=dict(clean, LANG="C.UTF-8", LANGUAGE=language),
                              stdin=subprocess.DEVNULL, timeout=10)

    def english(self, *arguments):
        return self.ask(*arguments, language="C")

    def test_the_builds_own_catalogue_comes_before_an_installed_one(self):
        version = self.english("--version").stdout.decode()
        self.catalogue(self.installed, "fr", {"morvane %s\n": "morvane %s installée\n"})
        self.assertEqual(self.ask("--version").stdout.decode(),
                         version.replace("\n", " installée\n"))
        self.catalogue(self.staged, "fr", {"morvane %s\n": "morvane %s du build\n"})
        self.assertEqual(self.ask("--version").stdout.decode(),
                         version.replace("\n", " du build\n"))

    def test_a_catalogue_whose_tables_do_not_hold_is_not_used(self):
        sound = open(self.catalogue(self.staged, "fr", FRENCH), "rb").read()
        count, originals, translations, hash_size, hash_table = struct.unpack("<5I", sound[8:28])

        def word(at, value):
            return sound[:at] + struct.pack("<I", value) + sound[at + 4:]

        past = len(sound) + 4096
        damages = {
            "tables past the end": word(12, past),
            "a translation past the end": word(translations + 4, past),
            "a length past the end": word(originals, past),
            "a string without its end": word(translations + 8, struct.unpack(
                "<I", sound[translations + 8:translations + 12])[0] + 1),
            "a hash slot past the messages": word(hash_table, count + 7),
            "cut in half": sound[:len(sound) // 2],
            "empty": b"",
            "garbage": bytes(range(256)) * 4,
        }
        path = os.path.join(self.staged, "fr", "LC_MESSAGES", "morvane.mo")
        for name, damaged in [*damages.items(), ("a FIFO", None)]:
            with self.subTest(name):
                os.remove(path)
                if damaged is None:
                    os.mkfifo(path)
                else:
                    with open(path, "wb") as out:
                        out.write(damaged)
                line = f'morvane: the translations in "{path}" are damaged; the messages are in English\n'
                for arguments in [["--version"], ["--help"], ["--bogus"], ["--scale"]]:
                    expected = self.english(*arguments)
                    got = self.ask(*arguments)
                    self.assertEqual((got.returncode, got.stdout, got.stderr.decode()),
                                     (expected.returncode, expected.stdout,
                                      line + expected.stderr.decode()), arguments)
        # Another language's damage leaves French as it is.
        os.remove(path)
        self.catalogue(self.staged, "fr", FRENCH)
        with open(os.path.join(self.catalogue(self.staged, "de", FRENCH)), "wb") as out:
            out.write(b"")
        got = self.ask("--bogus")
        self.assertEqual(got.stderr.decode().splitlines()[0], "morvane: option inconnue « --bogus »")

    def test_a_translation_whose_conversions_differ_is_not_used_for_that_message(self):
        version = self.english("--version").stdout.decode()
        needs = self.english("--scale").stderr.decode()
        # Each the translation of "morvane %s\n", then of the --scale message's "... %d".
        wrongs = [("morvane %d\n", "il faut un nombre %s"), ("morvane\n", "il faut un nombre"),
                  ("morvane %s %s\n", "il faut un nombre %d %d"),
                  ("morvane %2$s\n", "il faut un nombre %2$d"),
                  ("morvane %ls\n", "il faut un nombre %ld"),
                  ("morvane %n%s\n", "il faut un nombre %n%d"),
                  ("morvane %1$s %s\n", "il faut un nombre %1$d %d"),
                  ("morvane %*s\n", "il faut un nombre %.*d"), ("morvane %\n", "il faut %")]
        for wrong_version, wrong_scale in wrongs:
            with self.subTest(wrong_version):
                self.catalogue(self.staged, "fr", dict(FRENCH, **{
                    "morvane %s\n": wrong_version,
                    "option '--scale' needs a value, a whole number from 1 to %d": wrong_scale}),
                    check=False)
                got = self.ask("--version")
                self.assertEqual((got.returncode, got.stdout.decode(), got.stderr), (0, version, b""))
                got = self.ask("--scale")
                self.assertEqual(got.returncode, 2)
                self.assertEqual(got.stderr.decode().splitlines()[0], needs.splitlines()[0])
                # The sound translations of the same catalogue are used, reordered ones too.
                self.assertEqual(self.ask("--bogus").stderr.decode().splitlines()[0],
                                 "morvane: option inconnue « --bogus »")
                self.assertEqual(self.ask("--window=1").stderr.decode().splitlines()[0],
                                 "morvane: l'option « --window » ne prend pas de valeur")


# A few of the messages in French, for the catalogues the tests make.
FRENCH = {
    "morvane %s\n": "morvane %s traduite\n",
    "unknown option '%s'": "option inconnue « %s »",
    "option '%s' takes no value": "l'option « %1$s » ne prend pas de valeur",
}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


if __name__ == "__main__":
    unittest.main()
