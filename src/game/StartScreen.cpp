#include "Game.h"

#include "Desktop.h"
#include "HelpPage.h"

namespace {

// The start screen's other two regions, borders included.
const Region startButton{177, 233, 300, 273};
const Region helpHotspot{333, 9, 350, 26};

// What a start screen offers until another speed is clicked: the slowest, which has no star.
const int firstSpeed = board::levels[0].speed;

} // namespace

bool Game::startScreen() {
    if (!init())
        return false;
    drawSpeedChoice(firstSpeed);
    int speed = clickLoop();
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
    drawSpeedChoice(firstSpeed);
    return clickLoop();
}

void Game::drawSpeedChoice(int speed) {
    pictures.draw(Pictures::Picture::start, 0, 0);
    for (const board::Level& level : board::levels)
        if (level.speed > firstSpeed && level.speed <= speed)
            pictures.draw(Pictures::Picture::star, level.button.left, level.button.top);
    window.flip();
}

int Game::clickLoop() {
    int speed = firstSpeed;
    for (;;) {
        const InputEvent event = input.wait();
        if (event.kind == InputEvent::Kind::close)
            return 0;
        if (event.kind == InputEvent::Kind::redraw)
            drawSpeedChoice(speed);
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
    }
}
