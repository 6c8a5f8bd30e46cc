#include "Game.h"

#include "Desktop.h"

namespace {

// A click hits a region when it lies on it or on its border.
struct Region {
    int left, right, top, bottom;

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The five speed buttons, slowest first, and the speed each one chooses.
struct SpeedButton {
    int speed;
    Region region;
};

const SpeedButton speedButtons[] = {
    {10, {170, 200, 184, 214}}, {15, {205, 235, 184, 214}}, {20, {240, 270, 184, 214}},
    {25, {275, 305, 184, 214}}, {30, {310, 340, 184, 214}},
};
const Region startButton{177, 300, 233, 273};
const Region helpHotspot{333, 350, 9, 26};

} // namespace

bool Game::startScreen() {
    if (!init())
        return false;
    drawSpeedChoice(10);
    int speed = clickLoop(false);
    // Each game hands over to the restart screen or ends the program; nothing nests.
    while (speed != 0 && play(speed) == GameEnd::toStartScreen)
        speed = restartScreen();
    release();
    return true;
}

int Game::restartScreen() {
    Node front;
    while (snake.body.first(front))
        snake.body.removeByColor(front);
    drawSpeedChoice(10);
    return clickLoop(true);
}

void Game::drawSpeedChoice(int speed) {
    drawPicture(startBitmap, 0, 0);
    for (const SpeedButton& button : speedButtons)
        if (button.speed > 10 && button.speed <= speed)
            drawPicture(starBitmap, button.region.left, button.region.top);
    al_flip_display();
}

int Game::clickLoop(bool afterGame) {
    int speed = 10;
    for (;;) {
        al_wait_for_event(eventQueue, &event);
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE)
            return 0;
        if (event.type != ALLEGRO_EVENT_MOUSE_BUTTON_DOWN)
            continue;
        const int x = event.mouse.x;
        const int y = event.mouse.y;
        for (const SpeedButton& button : speedButtons) {
            if (button.region.contains(x, y)) {
                speed = button.speed;
                drawSpeedChoice(speed);
            }
        }
        if (startButton.contains(x, y)) {
            // The finished game's timer has ticked on until now.
            if (afterGame && timer) {
                al_destroy_timer(timer);
                timer = nullptr;
            }
            return speed;
        }
        if (helpHotspot.contains(x, y))
            openDocument("Readme.htm");
    }
}
