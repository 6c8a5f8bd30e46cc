#include "Game.h"
#include "Round.h"

#include "Desktop.h"

#include <allegro5/allegro_primitives.h>

#include <cstdio>

namespace {

// Status-bar text: the game's font, white, left-aligned. Skipped when the font is missing.
template <typename... Numbers>
void drawText(ALLEGRO_FONT* font, float x, float y, const char* format, Numbers... numbers) {
    if (font)
        al_draw_textf(font, al_map_rgb(255, 255, 255), x, y, 0, format, numbers...);
}

// The direction straight back from `direction`.
int opposite(int direction) {
    switch (direction) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 3;
    default:
        return 2;
    }
}

} // namespace

float acrescimoFor(int speed) {
    switch (speed) {
    case 15:
        return 0.075f;
    case 20:
        return 0.05f;
    case 25:
        return 0.04f;
    case 30:
        return 0.035f;
    default:
        return 0.1f;
    }
}

GameEnd Game::play(int speed) {
    Round round;
    round.speed = speed;
    if (!startGame(round))
        return GameEnd::toStartScreen;
    GameEnd end = GameEnd::toStartScreen;
    for (;;) {
        al_wait_for_event(eventQueue, &event);
        switch (event.type) {
        case ALLEGRO_EVENT_KEY_DOWN:
            if (handleKey(round, end))
                return end;
            break;
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
            saveRecord();
            al_rest(1.0);
            return GameEnd::toProgramEnd;
        case ALLEGRO_EVENT_TIMER:
            if (event.any.source == al_get_timer_event_source(timer) && !tick(round)) {
                showEnd();
                return GameEnd::toStartScreen;
            }
            break;
        default:
            break;
        }
    }
}

bool Game::startGame(Round& round) {
    timer = al_create_timer(1.0 / round.speed);
    if (!timer) {
        // A game without its clock cannot run; the start screen comes back instead.
        std::fputs("morvane: cannot create the game's timer\n", stderr);
        return false;
    }
    al_register_event_source(eventQueue, al_get_timer_event_source(timer));
    round.acrescimo = acrescimoFor(round.speed);
    paused = false;

    snake.score = 0;
    snake.direction = 2;
    snake.head.setX1(180);
    snake.head.setY1(190);
    snake.head.setX2(snake.head.x1() + 10);
    snake.head.setY2(snake.head.y1() + 10);
    snake.head.setColor(73, 163, 14);
    snake.placeFood();
    al_start_timer(timer);
    // Nothing is flipped: the start screen stays until the first tick's frame.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    snake.drawColor(false);
    snake.targetColor = snake.drawnColor;
    return true;
}

bool Game::handleKey(Round& round, GameEnd& end) {
    switch (event.keyboard.keycode) {
    case ALLEGRO_KEY_R:
        end = GameEnd::toStartScreen;
        return true;
    case ALLEGRO_KEY_F1:
        pause();
        openDocument("Readme.htm");
        return false;
    case ALLEGRO_KEY_ESCAPE:
        saveRecord();
        drawPicture(loseBitmap, 0, 140);
        al_flip_display();
        al_rest(1.0);
        end = GameEnd::toProgramEnd;
        return true;
    case ALLEGRO_KEY_SPACE:
        pause();
        return false;
    case ALLEGRO_KEY_LEFT:
        resume();
        round.requestedDirection = 2;
        return false;
    case ALLEGRO_KEY_RIGHT:
        resume();
        round.requestedDirection = 3;
        return false;
    case ALLEGRO_KEY_UP:
        resume();
        round.requestedDirection = 0;
        return false;
    case ALLEGRO_KEY_DOWN:
        resume();
        round.requestedDirection = 1;
        return false;
    default:
        return false;
    }
}

bool Game::tick(Round& round) {
    al_clear_to_color(al_map_rgb(54, 54, 54));
    al_draw_filled_rectangle(0, 0, 360, 20, al_map_rgb(45, 45, 45));
    // A reversal is dropped, not deferred.
    if (round.requestedDirection == opposite(snake.direction))
        round.requestedDirection = snake.direction;
    drawRecordBlink(round);

    if (round.clockElapsed > 1.0f) {
        tickClock(round.minutes, round.seconds);
        if (round.minutes == 0 && round.seconds == 0)
            return false;
        round.clockElapsed = 0.0f;
    }
    drawClock(round);
    snake.direction = round.requestedDirection;
    round.blinkElapsed = round.blinkElapsed + round.acrescimo;
    round.clockElapsed = round.clockElapsed + round.acrescimo;

    if (snake.collides())
        return false;
    snake.eat(round.speed);
    snake.move(round.requestedDirection);
    drawCell(snake.head);
    drawCell(snake.food);
    drawText(font, 10, 4, "SCORE  %i", snake.score);
    drawSwatch();
    al_flip_display();
    return true;
}

void Game::drawRecordBlink(Round& round) {
    if (round.blinkElapsed > 1.0f) {
        drawText(font, 144, 4, "RECORD  %i", snake.record);
        if (round.blinkElapsed > 2.0f)
            round.blinkElapsed = 0.0f;
    }
}

void Game::drawClock(const Round& round) {
    if (round.seconds >= 10)
        drawText(font, 288, 4, "%i:%i", round.minutes, round.seconds);
    else
        drawText(font, 288, 4, "%i:0%i", round.minutes, round.seconds);
}

void Game::drawCell(const Node& node) {
    al_draw_filled_rectangle(node.x1(), node.y1(), node.x2(), node.y2(),
                             al_map_rgb(node.red(), node.green(), node.blue()));
}

void Game::drawSwatch() {
    const Color& target = snake.targetColor;
    al_draw_filled_rectangle(336, 4, 348, 16, al_map_rgb(target.red, target.green, target.blue));
}

void Game::showEnd() {
    saveRecord();
    drawPicture(snake.score < snake.record ? loseBitmap : winBitmap, 0, 140);
    al_flip_display();
    al_rest(3.0);
}

void Game::pause() {
    if (paused)
        return;
    al_stop_timer(timer);
    drawPicture(pauseBitmap, 0, 0);
    al_flip_display();
    paused = true;
}

void Game::resume() {
    if (!paused)
        return;
    al_start_timer(timer);
    paused = false;
}

void Game::tickClock(int& minutes, int& seconds) {
    if (seconds == 0) {
        minutes = minutes - 1;
        seconds = 59;
    } else {
        seconds = seconds - 1;
    }
}
