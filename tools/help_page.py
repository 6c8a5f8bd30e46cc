"""The game's help pages: Readme.htm in English and one page for each language the game speaks,
Readme.<language>.htm, each one self-contained, no scripts, no links. The text of each page is
tools/help/<language>.htm; this module gives them the same head and style."""

import os
import re

import marks

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "help")

# Each page: its language as the game names it (po/LINGUAS), as HTML names it, and its title.
LANGUAGES = [
    ("en", "en", "Morvane: how to play"),
    ("de", "de", "Morvane: so wird gespielt"),
    ("es", "es", "Morvane: cómo se juega"),
    ("fr", "fr", "Morvane&nbsp;: comment jouer"),
    ("pt_BR", "pt-BR", "Morvane: como jogar"),
]

HEAD = """\
<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body { background: #363636; color: #e6e6e6; font-family: sans-serif; line-height: 1.5;
       max-width: 42em; margin: 2em auto; padding: 0 1em; }
h1 { color: #49a30e; letter-spacing: 0.15em; }
h2 { color: #ffffff; border-bottom: 2px solid #2d2d2d; padding-bottom: 0.2em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { text-align: left; padding: 0.3em 0.9em; border-bottom: 1px solid #2d2d2d; }
th { background: #2d2d2d; color: #ffffff; }
kbd { background: #2d2d2d; color: #ffffff; border: 1px solid #555555; border-radius: 3px;
      padding: 0 0.35em; font-family: monospace; }
code { color: #ffffff; }
.swatch { display: inline-block; width: 0.8em; height: 0.8em; border: 1px solid #000000;
          vertical-align: middle; }
.cell { vertical-align: middle; }
</style>
</head>
<body>
"""


def fileName(language):
    """Readme.htm for English, Readme.<language>.htm for the others."""
    return "Readme.htm" if language == "en" else f"Readme.{language}.htm"


# What every page shows alike, written once and put where a page's text names it: the table's
# row for each speed with its points per food, and a swatch of each colour food comes in. A page's
# "{colour marks|red: a plus|...}" becomes the table of the colours and their marks, each row
# named by the page in its own language.
SHARED = {
    "{speed rows}\n": "".join(f"<tr><td>{speed}</td><td>{speed // 5 - 1}</td></tr>\n"
                              for speed in (10, 15, 20, 25, 30)),
    "{food swatches}": "\n".join(f'<span class="swatch" style="background:#{colour}"></span>'
                                  for colour in ("ff0000", "00ff00", "0000ff", "ffff00", "ff00ff",
                                                 "00ffff")),
}


def cellPicture(fill, ink=None, rows=None):
    """A board cell as a small inline picture of its pixels, three screen pixels to one, with its
    mark when it has one."""
    colour = "#%02x%02x%02x"
    parts = [f'<svg class="cell" width="30" height="30" viewBox="0 0 10 10" '
             f'shape-rendering="crispEdges" aria-hidden="true">',
             f'<rect width="10" height="10" fill="{colour % fill}"/>']
    for y, row in enumerate(rows or []):
        for run in re.finditer(r"#+", row):
            parts.append(f'<rect x="{run.start()}" y="{y}" width="{len(run.group())}" height="1" '
                         f'fill="{colour % ink}"/>')
    return "".join(parts) + "</svg>"


def marksTable(names):
    """The table of the colours and their marks: each colour alone, with its mark, and the name a
    page gives it, in the order of the game's mark table."""
    table = marks.table()
    if len(names) != len(table):
        raise ValueError(f"a page names {len(names)} colours for {len(table)} marks")
    rows = [f"<tr><td>{cellPicture(fill)}</td><td>{cellPicture(fill, ink, pixels)}</td>"
            f"<td>{name}</td></tr>\n" for (fill, ink, _, pixels), name in zip(table, names)]
    return '<table class="marks">\n' + "".join(rows) + "</table>"


def page(language):
    """The whole page of one language."""
    lang, title = next((html, title) for name, html, title in LANGUAGES if name == language)
    with open(os.path.join(HERE, language + ".htm"), encoding="utf-8") as body:
        text = body.read()
    for name, shared in SHARED.items():
        text = text.replace(name, shared)
    text = re.sub(r"\{colour marks((?:\|[^|}]+)+)\}",
                  lambda found: marksTable(found.group(1).split("|")[1:]), text)
    head = HEAD.replace("{lang}", lang).replace("{title}", title)
    return head + text + "</body>\n</html>\n"


FILE_NAMES = [fileName(name) for name, _, _ in LANGUAGES]
