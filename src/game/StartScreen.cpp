#include "Game.h"

#include "Desktop.h"
#include "HelpPage.h"
#include "Marks.h"

#include <algorithm>
#include <iterator>

namespace {

// The start screen's other two regions, borders included.
const Region startButton{177, 233, 300, 273};
const Region helpHotspot{333, 9, 350, 26};
// The colour marks' switch, across the top bar from the help hotspot: a cell in a frame that the
// start picture shows plain and the game marks while the marks are on.
const Region marksSwitch{9, 9, 26, 26};
const int switchCellX = 13, switchCellY = 13;

// Where the start picture's legend shows the food as the board will: the six colours of
// marks::table in a row of cells, then white food's cell below the first.
const int legendX = 20, legendY = 352, legendPitch = 11, legendWhiteY = 364;

// What a start screen offers until another speed is clicked: the slowest, which has no star.
const int firstSpeed = board::levels[0].speed;

// The speed whose button lies beside `speed`'s in a pad's direction: the next one left or right,
// the same one at either end; 0 for up and down, which choose nothing.
int speedBeside(int speed, int towards) {
    if (towards != direction::left && towards != direction::right)
        return 0;
    const int count = static_cast<int>(std::size(board::levels));
    int at = 0;
    while (at < count - 1 && board::levels[at].speed != speed)
        ++at;
    at += towards == direction::left ? -1 : 1;
    at = std::clamp(at, 0, count - 1);
    return board::levels[at].speed;
}

} // namespace

bool Game::startScreen() {
    if (!init())
        return false;
    const double shownAt = input.now();
    drawSpeedChoice(firstSpeed);
    int speed = clickLoop(shownAt);
    // Each game hands over to the restart screen or ends the program; nothing nests.
    while (speed != 0 && play(speed) == GameEnd::toStartScreen)
        speed = restartScreen();
    shownAtEnd = window.state();
    release();
    return true;
}

int Game::restartScreen() {
    forgetScore();
    window.showPointer(true);
    snake.emptyBody();
    const double shownAt = input.now();
    drawSpeedChoice(firstSpeed);
    return clickLoop(shownAt);
}

void Game::drawSpeedChoice(int speed) {
    drawSpeedButtons(speed);
    window.flip();
}

void Game::drawSpeedButtons(int speed) {
    pictures.draw(Pictures::Picture::start, 0, 0);
    for (const board::Level& level : board::levels)
        if (level.speed > firstSpeed && level.speed <= speed)
            pictures.draw(Pictures::Picture::star, level.button.left, level.button.top);
    if (snake.marked)
        drawStartMarks();
}

// The switch's cell and the legend's food, marked as the board will mark them.
void Game::drawStartMarks() {
    marks::draw(marks::table[0].fill, switchCellX, switchCellY);
    int x = legendX;
    for (const Mark& mark : marks::table) {
        const bool white = mark.fill.red == colors::white.red &&
                           mark.fill.green == colors::white.green &&
                           mark.fill.blue == colors::white.blue;
        if (white) {
            marks::draw(mark.fill, legendX, legendWhiteY);
        } else {
            marks::draw(mark.fill, x, legendY);
            x += legendPitch;
        }
    }
}

int Game::clickLoop(double shownAt) {
    int speed = firstSpeed;
    // What a pad sent before this screen showed (it waited in the queue while the last game's
    // end picture showed, say) answers nothing here: the player had not seen the screen yet.
    for (;;) {
        const InputEvent event = input.wait();
        if (event.kind == InputEvent::Kind::close)
            return 0;
        if (event.kind == InputEvent::Kind::redraw)
            drawSpeedChoice(speed);
        // The one key of the start screens, as on every screen of the game.
        if (event.kind == InputEvent::Kind::key && event.key == ALLEGRO_KEY_F11) {
            window.toggleFullScreen();
            drawSpeedChoice(speed);
        }
        const bool seen = event.time >= shownAt;
        if (event.kind == InputEvent::Kind::press && seen)
            return speed; // a pad's button acts as START
        if (event.kind == InputEvent::Kind::steer && seen) {
            // Left and right act as a click on the speed button beside the chosen one.
            if (const int beside = speedBeside(speed, event.direction)) {
                speed = beside;
                drawSpeedChoice(speed);
            }
        }
        if (event.kind != InputEvent::Kind::click)
            continue;
        const std::optional<GamePoint> at = event.at;
        if (!at)
            continue; // the black border around the game
        const int x = at->x;
        const int y = at->y;
        for (const board::Level& level : board::levels) {
            if (level.button.contains(x, y)) {
                speed = level.speed;
                drawSpeedChoice(speed);
            }
        }
        if (startButton.contains(x, y))
            return speed;
        if (helpHotspot.contains(x, y))
            openDocument(helpPage());
        if (marksSwitch.contains(x, y)) {
            snake.marked = !snake.marked;
            drawSpeedChoice(speed);
        }
    }
}
