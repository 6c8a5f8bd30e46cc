"""Checks the translations: every catalogue complete and sound, the templates what the sources
give today, and the built program speaking each language while the C locale keeps its English.

Run by ctest with MORVANE_SOURCE_DIR and MORVANE_PROGRAM (the staged build/game/morvane) set.

The program is asked in the C.UTF-8 locale, which every Debian system has (libc-bin ships it), with
LANGUAGE naming the language: GNU gettext ignores LANGUAGE in the plain C locale, so that is the
way to ask for a language without generating a locale first.
"""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import unittest

SOURCE = os.environ.get("MORVANE_SOURCE_DIR", "")
PROGRAM = os.environ.get("MORVANE_PROGRAM", "")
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


if __name__ == "__main__":
    unittest.main()
