#!/usr/bin/python3
"""Keeps the translations' templates in step with the sources.

    /usr/bin/python3 tools/translations.py update      # after changing a text in English
    /usr/bin/python3 tools/translations.py add LANG    # a new language, e.g. it or pt_PT

`update` extracts every text to translate into the templates, po/morvane.pot (the program's and
the launcher's messages, the desktop entry and the AppStream metadata) and po/man/morvane.6.pot
(the man page), then merges the templates into each language's po/LANG.po and po/man/LANG.po.
`add` makes both files for a new language from the templates and lists it in po/LINGUAS. The
tests check that the committed templates are what `update` makes.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import picture_texts  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
PO = os.path.join(ROOT, "po")
MAN_PO = os.path.join(PO, "man")
TEMPLATE = os.path.join(PO, "morvane.pot")
MAN_TEMPLATE = os.path.join(MAN_PO, "morvane.6.pot")
ID = "io.github.morvane.morvane"
DESKTOP = os.path.join("packaging", ID + ".desktop.in")
METAINFO = os.path.join("packaging", ID + ".metainfo.xml.in")
MAN_PAGE = os.path.join("packaging", "morvane.6.in")
LAUNCHER = os.path.join("packaging", "morvane.sh.in")
ITS_RULES = "/usr/share/gettext/its/metainfo.its"
BUGS = "morvane@example.org"


def languages():
    """The languages of po/LINGUAS, in its order."""
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as listing:
        lines = [line.split("#")[0].strip() for line in listing]
    return [line for line in lines if line]


def sources():
    """The program's sources, relative to the project, in a fixed order."""
    found = []
    for where, _, names in os.walk(os.path.join(ROOT, "src")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(where, name), ROOT))
    return sorted(found)


def run(argv):
    subprocess.run(argv, cwd=ROOT, check=True)


def makeTemplate(output):
    """Writes the messages' template: the program's texts, the menu entry's and the metadata's."""
    common = ["--from-code=UTF-8", "--package-name=morvane", f"--msgid-bugs-address={BUGS}",
              "--sort-by-file", "--add-location=file",
              "--add-comments=TRANSLATORS:"]
    with tempfile.TemporaryDirectory() as scratch:
        program = os.path.join(scratch, "program.pot")
        desktop = os.path.join(scratch, "desktop.pot")
        metainfo = os.path.join(scratch, "metainfo.pot")
        run(["xgettext", *common, "--language=C++", "--keyword=_", "--keyword=N_",
             "--keyword=C_:1c,2",
             "-o", program, *sources()])
        launcher = os.path.join(scratch, "launcher.pot")
        run(["xgettext", *common, "--language=Shell", "-k", "--keyword=warn",
             "--flag=warn:1:c-format", "-o", launcher, LAUNCHER])
        # The name stays Morvane in every language; the rest of the entry, the full-screen
        # action's name among it, is for the reader.
        names = os.path.join(scratch, "names.pot")
        run(["xgettext", *common, "--language=Desktop", "-k", "--keyword=Name",
             "--keyword=GenericName", "--keyword=Comment", "--keyword=Keywords", "-o", names,
             DESKTOP])
        with open(names, encoding="utf-8") as extracted:
            entries = extracted.read().split("\n\n")
        with open(desktop, "w", encoding="utf-8") as out:
            out.write("\n\n".join(e for e in entries if '\nmsgid "Morvane"\n' not in e + "\n"))
        run(["xgettext", *common, f"--its={ITS_RULES}", "-o", metainfo, METAINFO])
        # The words of the pictures, with their rooms, as the asset generator reads them.
        pictures = os.path.join(scratch, "pictures.pot")
        with open(pictures, "w", encoding="utf-8") as out:
            out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
            out.write(picture_texts.template())
        run(["msgcat", "--use-first", "-o", output, program, launcher, desktop, metainfo,
             pictures])


def updateMan(root):
    """Brings the man page's template and translations under `root` up to date with po4a."""
    subprocess.run(["po4a", "--quiet", "--force", "--no-translations", "--porefs", "noline", "--srcdir", root, "--destdir", root,
                    os.path.join(root, "po", "man", "po4a.cfg")], cwd=root, check=True)


def makeManTemplate(output):
    """Writes the man page's template, from the page before its version and folders are set."""
    with tempfile.TemporaryDirectory() as scratch:
        for part in ["packaging", os.path.join("po", "man")]:
            os.makedirs(os.path.join(scratch, part))
        shutil.copy(os.path.join(ROOT, MAN_PAGE), os.path.join(scratch, MAN_PAGE))
        shutil.copy(os.path.join(MAN_PO, "po4a.cfg"), os.path.join(scratch, "po", "man"))
        open(os.path.join(scratch, "po", "man", "morvane.6.pot"), "w").close()
        updateMan(scratch)
        shutil.copy(os.path.join(scratch, "po", "man", "morvane.6.pot"), output)


def withoutDate(text):
    """A template without its creation date, which changes on every run."""
    return re.sub(r'^"POT-Creation-Date: [^"]*"\n', "", text, flags=re.M)


def replaceIfChanged(made, committed):
    """Keeps the committed template, date and all, when nothing but the date changed."""
    with open(made, encoding="utf-8") as new:
        text = new.read()
    if os.path.exists(committed):
        with open(committed, encoding="utf-8") as old:
            if withoutDate(old.read()) == withoutDate(text):
                return
    with open(committed, "w", encoding="utf-8") as out:
        out.write(text)


def update():
    os.makedirs(MAN_PO, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        made = os.path.join(scratch, "morvane.pot")
        makeTemplate(made)
        replaceIfChanged(made, TEMPLATE)
    for language in languages():
        po = os.path.join(PO, language + ".po")
        run(["msgmerge", "--quiet", "--update", "--backup=none", "--previous", po, TEMPLATE])
    if not os.path.exists(MAN_TEMPLATE):
        open(MAN_TEMPLATE, "w").close()
    with open(MAN_TEMPLATE, encoding="utf-8") as before:
        kept = before.read()
    # po4a is forced, since it can take a template older than the page for current; a template
    # that only gained a new date is put back as it was.
    updateMan(ROOT)
    with open(MAN_TEMPLATE, encoding="utf-8") as after:
        if withoutDate(after.read()) == withoutDate(kept):
            with open(MAN_TEMPLATE, "w", encoding="utf-8") as out:
                out.write(kept)


def add(language):
    if not re.fullmatch(r"[a-z]{2,3}(_[A-Z]{2})?", language):
        sys.exit(f"'{language}' is not a language name such as it or pt_PT")
    if language in languages():
        sys.exit(f"{language} is already in po/LINGUAS")
    for folder, template in [(PO, TEMPLATE), (MAN_PO, MAN_TEMPLATE)]:
        po = os.path.join(folder, language + ".po")
        run(["msginit", "--no-translator", "--locale", language + ".UTF-8", "--input", template,
             "--output-file", po])
        with open(po, encoding="utf-8") as made:
            text = made.read()
        # msginit falls back to ASCII where the machine lacks the language's locale.
        text = text.replace("charset=ASCII", "charset=UTF-8")
        team = f"The Morvane developers <{BUGS}>"
        for field in ["Last-Translator", "Language-Team"]:
            line = f'"{field}: {team}\\n"'
            text = re.sub(rf'^"{field}: .*"$', lambda _: line, text, flags=re.M)
        text = text.replace("THE morvane'S COPYRIGHT HOLDER", "The Morvane developers")
        text = text.replace("# Automatically generated,", "# The Morvane developers,")
        with open(po, "w", encoding="utf-8") as out:
            out.write(text)
    with open(os.path.join(PO, "LINGUAS"), "a", encoding="utf-8") as listing:
        listing.write(language + "\n")


def main(argv):
    if argv[1:] == ["update"]:
        update()
    elif len(argv) == 3 and argv[1] == "add":
        add(argv[2])
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
