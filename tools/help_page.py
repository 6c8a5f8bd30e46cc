"""The text of the game's help page, Readme.htm: one self-contained page, no scripts, no links."""

HTML = """\
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Morvane: how to play</title>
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
</style>
</head>
<body>
<h1>MORVANE</h1>
<p>Steer the snake around the board for five minutes. Eat food to grow and to score, clear
colours with white food for a bonus, and try to beat your record.</p>

<h2>Starting a game</h2>
<p>On the start screen, click one of the five speed buttons, then <b>START</b>. Without a choice
the game runs at speed 10. A star marks each button from 15 up to the speed you chose. The
<b>?</b> button at the top right opens this page.</p>
<table>
<tr><th>Speed (steps per second)</th><th>Points per food</th></tr>
<tr><td>10</td><td>1</td></tr>
<tr><td>15</td><td>2</td></tr>
<tr><td>20</td><td>3</td></tr>
<tr><td>25</td><td>4</td></tr>
<tr><td>30</td><td>5</td></tr>
</table>

<h2>Keys</h2>
<table>
<tr><th>Key</th><th>What it does</th></tr>
<tr><td><kbd>&larr;</kbd> <kbd>&rarr;</kbd> <kbd>&uarr;</kbd> <kbd>&darr;</kbd></td>
<td>Steer the snake. The snake cannot turn straight back on itself. An arrow key also ends a
pause.</td></tr>
<tr><td><kbd>Space</kbd></td><td>Pause. Press an arrow key to go on.</td></tr>
<tr><td><kbd>F1</kbd></td><td>Pause and open this page.</td></tr>
<tr><td><kbd>R</kbd></td><td>Back to the start screen at once. The game is not saved as a
record.</td></tr>
<tr><td><kbd>Esc</kbd></td><td>End the game and the program. The record is saved first.</td></tr>
<tr><td>the window's close button</td><td>The same as <kbd>Esc</kbd>: during a game the record
is saved, then the program ends.</td></tr>
</table>

<h2>Playing with a gamepad</h2>
<p>A gamepad works beside the keyboard and the mouse, and so do several; one plugged in while the
game runs is found within a second or so.</p>
<table>
<tr><th>On the pad</th><th>During a game</th><th>On the start screen</th></tr>
<tr><td>the d-pad or the left stick</td><td>Steer, as the arrow keys do; a new direction also
ends a pause.</td><td>Left and right choose the next slower or faster speed; up and down do
nothing.</td></tr>
<tr><td>any button</td><td>Pause, as <kbd>Space</kbd> does.</td><td>Start the game, as
<b>START</b> does.</td></tr>
</table>
<p>The stick counts once it is pushed more than half way and is let go only when it comes back
under three tenths of the way, so a stick resting near the edge does not jitter. When it points between
two directions, the one it is pushed further towards wins. Triggers and the second stick do
nothing. Unplugging the pad during a game, or its battery dying, pauses the game. A button
pressed while the last game's result is still showing does not start the next game: the start
screen comes first.</p>
<p>Some pads report their d-pad only as four buttons, not as a hat; the game gets nothing from
such a d-pad, so steer with the stick instead.</p>

<h2>Food and colours</h2>
<p>One piece of food lies on the board at a time. Food comes in six colours
(<span class="swatch" style="background:#ff0000"></span>
<span class="swatch" style="background:#00ff00"></span>
<span class="swatch" style="background:#0000ff"></span>
<span class="swatch" style="background:#ffff00"></span>
<span class="swatch" style="background:#ff00ff"></span>
<span class="swatch" style="background:#00ffff"></span>)
and in white (<span class="swatch" style="background:#ffffff"></span>).</p>
<ul>
<li>Coloured food becomes a new body segment in its own colour and is worth the speed's points
per food.</li>
<li>The <b>target colour</b> is the small square at the right of the status bar. White food
removes <em>every</em> body segment of the target colour, wherever it is in the body. It pays the
speed's points for each segment removed, plus the food's own points. The snake does not grow, and
a new target colour is chosen.</li>
</ul>
<p>Example: at speed 30, eating white food with three segments of the target colour in the body
scores 5 &times; 3 + 5 = 20 points.</p>

<h2>The status bar</h2>
<p>Along the top of the window: your <code>SCORE</code>, the <code>RECORD</code> (it blinks on and
off, about a second each), the clock, and the target colour square.</p>

<h2>The end of a game</h2>
<p>A game ends when the snake runs into its own body or off the edge of the board, or when the
five-minute clock runs out. The result is then shown for three seconds before the start screen
comes back: <b>WELL DONE</b> when your score reaches the record (a tie counts), <b>GAME OVER</b>
when it stays below. <kbd>Esc</kbd> shows <b>GAME OVER</b> for a second and closes the program.</p>

<h2>The record</h2>
<p>The best score is kept in the file <code>record.mvr</code>: four bytes, one whole number,
lowest byte first. It is written whenever a game that ends by the clock, by a crash, by
<kbd>Esc</kbd> or by closing the window beats it. Delete the file to start again from 0.</p>
<table>
<tr><th>How the game was started</th><th>Where the record is kept</th></tr>
<tr><td>the installed game, with the command <code>morvane</code> or from the Games menu</td>
<td><code>~/.local/share/morvane/record.mvr</code>, or
<code>$XDG_DATA_HOME/morvane/record.mvr</code> when <code>XDG_DATA_HOME</code> is set: each
player keeps their own</td></tr>
<tr><td>from the folder it was built in (<code>scripts/play</code>)</td>
<td><code>record.mvr</code> in the folder the game runs in, <code>build/game/</code></td></tr>
</table>

<h2>A bigger window</h2>
<p>The window opens at 360 &times; 400 pixels. Make it bigger by dragging its edge or by
maximizing it, or start the game with <code>--scale N</code> for a window N times as big. The
game is shown at the largest whole-number scale that fits, centred, with black around it.</p>

<h2>Starting from a terminal</h2>
<table>
<tr><th>Command</th><th>What it does</th></tr>
<tr><td><code>morvane</code></td><td>Start the game.</td></tr>
<tr><td><code>morvane --scale N</code></td><td>Open the window N times its normal size, N a
whole number from 1 to 8 (<code>--scale=N</code> works too).</td></tr>
<tr><td><code>morvane --help</code></td><td>Show the options, the keys and where the record is
kept, then exit.</td></tr>
<tr><td><code>morvane --version</code></td><td>Show the version, then exit.</td></tr>
</table>
</body>
</html>
"""
