"""The words drawn into the pictures, each with the room it has.

Every text here goes into the translations' template with its picture as its context and a
translator comment giving its room in pixels; tools/make_assets.py draws each language's
pictures from the catalogues and fails when a translation does not fit its room.
"""

import textwrap
from collections import namedtuple

# context: the picture; text: the English; room: widest line, in pixels; scale: pixels per
# pixel of the font; lines: how many lines it may take (a "\n" in the translation breaks one);
# note: what the translator should know beyond the room.
Text = namedtuple("Text", "key context text room scale lines note")

TEXTS = [
    Text("tagline", "start picture", "Five minutes to eat, grow and beat the record.", 340, 1, 2,
         "The line under the game's title."),
    Text("speed", "start picture", "SPEED", 150, 2, 1,
         "Capitals, beside the five speed buttons."),
    Text("perFood", "start picture", "points per food", 150, 1, 1,
         "Under SPEED, beside the points each speed gives for one food (+0 to +4)."),
    Text("start", "start picture", "START", 114, 3, 1,
         "Capitals, on the button that starts a game."),
    Text("arrows", "start picture", "Arrows", 100, 1, 1,
         "The arrow keys, first in the list of keys. Beyond 60 pixels the column of what the "
         "keys do moves right by as much, and its room shrinks by as much."),
    Text("space", "start picture", "Space, F1", 100, 1, 1,
         "The space bar and F1, in the list of keys. Beyond 60 pixels the column of what the "
         "keys do moves right by as much, and its room shrinks by as much."),
    Text("esc", "start picture", "Esc", 100, 1, 1,
         "The Esc key, last in the list of keys: its name as it is written on the keyboards "
         "of the language. Beyond 60 pixels the column of what the keys do moves right by as "
         "much, and its room shrinks by as much."),
    Text("steer", "start picture", "steer, and end a pause", 260, 1, 1,
         "What the arrow keys do."),
    Text("pause", "start picture", "pause; F1 also opens the help", 260, 1, 1,
         "What the space bar and F1 do."),
    Text("back", "start picture", "back to this screen", 260, 1, 1, "What R does."),
    Text("quit", "start picture", "quit; the record is saved", 260, 1, 1, "What Esc does."),
    Text("food", "start picture", "food: the snake grows one segment", 260, 1, 1,
         "Beside the coloured food."),
    Text("white", "start picture",
         "white food clears the target colour\n(the square in the status bar) for a bonus",
         260, 1, 3, "Beside the white food."),
    Text("paused", "pause picture", "PAUSED", 300, 5, 1, "Capitals, large."),
    Text("goOn", "pause picture", "press an arrow key\nto go on", 300, 2, 2, "Under PAUSED."),
    Text("gameOver", "lose picture", "GAME OVER", 340, 5, 1,
         "Capitals, large; when the score did not reach the record. Drawn smaller (4) where "
         "it does not fit."),
    Text("wellDone", "win picture", "WELL DONE", 340, 5, 1,
         "Capitals, large; when the score reached the record. Drawn smaller (4) where it does "
         "not fit."),
    Text("reached", "win picture", "you reached the record", 340, 2, 1, "Under WELL DONE."),
]

BY_KEY = {text.key: text for text in TEXTS}


def comment(text):
    """The translator comment of a text: its room, and how lines are broken."""
    room = f"Room: {text.room} pixels a line at {text.scale}x the font's size"
    capitals = text.room // (6 * text.scale)
    room += f" (about {capitals} letters)."
    if text.lines > 1:
        room += f" At most {text.lines} lines; break them with \\n where they read well."
    else:
        room += " One line."
    return f"{text.note} {room}"


def wrapped(comment):
    return textwrap.wrap(comment, 76)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def template():
    """The texts as entries of a translations' template (without its header)."""
    entries = []
    for text in TEXTS:
        lines = [f"#. {line}" for line in wrapped(comment(text))]
        lines += ["#: tools/picture_texts.py", f"msgctxt {quoted(text.context)}"]
        if "\n" in text.text:
            parts = text.text.split("\n")
            lines.append('msgid ""')
            lines += [quoted(part + "\n") for part in parts[:-1]] + [quoted(parts[-1])]
        else:
            lines.append(f"msgid {quoted(text.text)}")
        lines.append('msgstr ""')
        entries.append("\n".join(lines))
    return "\n\n".join(entries) + "\n"
