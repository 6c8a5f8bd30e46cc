#include "ScriptedInput.h"

#include "AllegroStandin.h"
#include "ScreenLayout.h"

namespace click {
void speed(int speed) {
    const screen::Area& button = screen::buttonFor(speed).area;
    standin::click(button.middleX(), button.middleY());
}
void start() {
    standin::click(screen::startButton.middleX(), screen::startButton.middleY());
}
void help() {
    standin::click(340, 17); // well inside the hotspot
}
} // namespace click

void startGameAt(int speed) {
    if (speed != 10)
        click::speed(speed);
    click::start();
}

int circleKey(int step, int side) {
    // With side 2, steps 0 and 1 give left, 2 and 3 up, and step 8 left again; side must not be 0.
    const int legs[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN};
    return legs[(step / side) % 4];
}

void circle(int count, int side, int& step, const std::function<void()>& beforeTick) {
    for (int i = 0; i < count; ++i, ++step) {
        // Only a leg's first step presses a key.
        if (step % side == 0)
            standin::keyDown(circleKey(step, side));
        if (beforeTick)
            beforeTick();
        standin::ticks(1);
    }
}

void circle(int count, int side) {
    int step = 0;
    circle(count, side, step, nullptr);
}
