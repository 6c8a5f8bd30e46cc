#include "Game.h"
#include "MapColor.h"
#include "Marks.h"
#include "Round.h"

#include "Desktop.h"
#include "HelpPage.h"
#include "Translate.h"

#include <allegro5/allegro_primitives.h>

#include <cstdio>

namespace {

// Where the game's pictures and status-bar texts go, in window pixels.
const float endPictureY = 140;
const float scoreX = 10, recordX = 144, clockX = 288, textY = 4;
const Region swatch{336, 4, 348, 16};
const int swatchMarkInset = (swatch.right - swatch.left - board::cell) / 2;

} // namespace

float acrescimoFor(int speed) {
    const board::Level* level = board::levelFor(speed);
    return level ? level->increment : board::levels[0].increment;
}

GameEnd Game::play(int speed) {
    Round round;
    round.speed = speed;
    if (!startGame(round))
        return GameEnd::toStartScreen;
    GameEnd end = GameEnd::toStartScreen;
    for (;;) {
        const InputEvent event = input.wait();
        switch (event.kind) {
        case InputEvent::Kind::close:
            saveRecord();
            input.rest(1.0, [&] { showAgain(round); });
            return GameEnd::toProgramEnd;
        case InputEvent::Kind::redraw:
            showAgain(round);
            break;
        case InputEvent::Kind::key:
            if (handleKey(event.key, round, end))
                return end;
            break;
        case InputEvent::Kind::tick:
            // A tick the timer made before the pause stopped it is not played over the picture.
            if (round.paused)
                break;
            if (!tick(round)) {
                showEnd(round);
                return GameEnd::toStartScreen;
            }
            break;
        case InputEvent::Kind::steer: // a pad's direction acts as the arrow key of that direction
            steer(round, event.direction);
            break;
        // Each holds the game as Space does, until an arrow key.
        case InputEvent::Kind::continued: // back from a stop, the player may not even be looking
        case InputEvent::Kind::press:     // any button of a pad acts as Space
        case InputEvent::Kind::unplug:    // a player without the controls needs the game held
        case InputEvent::Kind::focusLost: // a window without the focus cannot be steered
            pause(round);
            break;
        case InputEvent::Kind::focusBack:
        case InputEvent::Kind::click:
        case InputEvent::Kind::other:
            break;
        }
    }
}

bool Game::startGame(Round& round) {
    if (!timer.create(1.0 / round.speed, input)) {
        // A game without its clock cannot run; the start screen comes back instead.
        std::fprintf(stderr, "morvane: %s\n", _("cannot create the game's timer"));
        return false;
    }
    round.acrescimo = acrescimoFor(round.speed);
    snake.startGame();
    // The status bar shows the best stored now: this run's last game or another copy may have
    // raised it since start-up.
    loadRecord();
    noteScore();
    timer.start();
    window.showPointer(false);
    // Nothing is flipped: the start screen stays until the first tick's frame.
    al_clear_to_color(mapColor(colors::black));
    return true;
}

bool Game::handleKey(int keycode, Round& round, GameEnd& end) {
    switch (keycode) {
    case ALLEGRO_KEY_R:
        // The restart screen only waits for clicks: the game's ticks would wake it for nothing.
        timer.stop();
        end = GameEnd::toStartScreen;
        return true;
    case ALLEGRO_KEY_F1:
        pause(round);
        openDocument(helpPage());
        return false;
    case ALLEGRO_KEY_ESCAPE:
        quit(round);
        end = GameEnd::toProgramEnd;
        return true;
    case ALLEGRO_KEY_SPACE:
        pause(round);
        return false;
    case ALLEGRO_KEY_F11:
        // Only the window changes: a running game runs on, a paused one stays paused.
        window.toggleFullScreen();
        showAgain(round);
        return false;
    case ALLEGRO_KEY_LEFT:
        steer(round, direction::left);
        return false;
    case ALLEGRO_KEY_RIGHT:
        steer(round, direction::right);
        return false;
    case ALLEGRO_KEY_UP:
        steer(round, direction::up);
        return false;
    case ALLEGRO_KEY_DOWN:
        steer(round, direction::down);
        return false;
    default:
        return false;
    }
}

bool Game::tick(Round& round) {
    drawBackground();
    dropReversal(round);
    blinkRecord(round);
    drawRecord(round);
    resetBlink(round);
    if (!stepClock(round))
        return false;
    drawClock(round);
    turn(round);
    advanceAccumulators(round);
    if (snake.collides())
        return false;
    snake.eat(round.speed);
    noteScore();
    snake.move(round.requestedDirection);
    drawHeadAndFood();
    drawScore();
    drawSwatch();
    showFrame();
    noteFrameShown(round);
    return true;
}

void Game::noteCells() {
    // Marks are drawn from the colour alone, so the colours and whether marks are on say it all.
    drawn.setCellLook(snake.marked ? 1 : 0);
    snake.body.forEach([this](const Node& segment) { drawn.paint(segment); });
    drawn.paint(snake.head);
    drawn.paint(snake.food);
}

void Game::showFrame() {
    noteCells();
    window.showFrame(drawn);
}

// The window now shows this tick's frame, and the pause picture no longer.
void Game::noteFrameShown(Round& round) {
    round.frameShown = true;
    round.pictureShown = false;
    round.shown = {round.minutes, round.seconds, round.recordShown};
}

// Clears the field and paints the status bar across the top.
void Game::drawBackground() {
    drawn.clear();
    al_clear_to_color(mapColor(colors::field));
    al_draw_filled_rectangle(0, 0, board::width, board::statusBarHeight,
                             mapColor(colors::statusBar));
}

// A key that would turn the snake straight back is dropped, not deferred.
void Game::dropReversal(Round& round) {
    if (round.requestedDirection == direction::opposite(snake.direction))
        round.requestedDirection = snake.direction;
}

// The record shows during the second half of each two-second blink.
void Game::blinkRecord(Round& round) {
    round.recordShown = round.blinkElapsed > 1.0f;
}

void Game::drawRecord(const Round& round) {
    if (round.recordShown)
        drawRecordText();
}

void Game::drawRecordText() {
    pictures.drawText(recordX, textY, "%s  %i", pictures.recordWord(), snake.record);
}

void Game::resetBlink(Round& round) {
    if (round.blinkElapsed > 2.0f)
        round.blinkElapsed = 0.0f;
}

bool Game::stepClock(Round& round) {
    if (round.clockElapsed > 1.0f) {
        tickClock(round.minutes, round.seconds);
        if (round.minutes == 0 && round.seconds == 0)
            return false;
        round.clockElapsed = 0.0f;
    }
    return true;
}

void Game::drawClock(const Round& round) {
    drawClockText(round.minutes, round.seconds);
}

void Game::drawClockText(int minutes, int seconds) {
    if (seconds >= 10)
        pictures.drawText(clockX, textY, "%i:%i", minutes, seconds);
    else
        pictures.drawText(clockX, textY, "%i:0%i", minutes, seconds);
}

// The snake takes the direction of the latest key that was not a reversal.
void Game::turn(Round& round) {
    snake.direction = round.requestedDirection;
}

// Counts the tick's share of a second towards the blink and the clock.
void Game::advanceAccumulators(Round& round) {
    round.blinkElapsed = round.blinkElapsed + round.acrescimo;
    round.clockElapsed = round.clockElapsed + round.acrescimo;
}

// The head and the food go over the body that the step has just drawn. The head has no mark: in
// a marked game it is the one plain cell.
void Game::drawHeadAndFood() {
    snake.head.draw();
    snake.food.draw();
    if (snake.marked)
        snake.food.drawMark();
}

void Game::drawScore() {
    pictures.drawText(scoreX, textY, "%s  %i", pictures.scoreWord(), snake.score);
}

// The target colour's swatch at the right of the status bar.
void Game::drawSwatch() {
    al_draw_filled_rectangle(swatch.left, swatch.top, swatch.right, swatch.bottom,
                             mapColor(snake.targetColor));
    // The mark as the target's segments carry it, centred in the larger square.
    if (snake.marked)
        marks::draw(snake.targetColor, swatch.left + swatchMarkInset, swatch.top + swatchMarkInset);
    const Color& colour = snake.targetColor;
    const char what[] = {static_cast<char>(colour.red), static_cast<char>(colour.green),
                         static_cast<char>(colour.blue), static_cast<char>(snake.marked)};
    drawn.add({swatch.left, swatch.top, swatch.right, swatch.bottom}, {what, sizeof what});
}

void Game::quit(const Round& round) {
    saveRecord();
    window.showPointer(true);
    // Over whatever the window shows: the start screen before the first tick, or the pause.
    pictures.draw(Pictures::Picture::lose, 0, endPictureY);
    window.flip();
    input.rest(1.0, [&] {
        drawScreen(round);
        pictures.draw(Pictures::Picture::lose, 0, endPictureY);
        window.flip();
    });
}

void Game::showEnd(const Round& round) {
    timer.stop();
    saveRecord();
    window.showPointer(true);
    const Pictures::Picture picture =
        snake.score < snake.record ? Pictures::Picture::lose : Pictures::Picture::win;
    const auto drawEnd = [&] {
        // The board as the player last saw it, the final score on it, not the part the ending
        // tick drew before it stopped.
        if (round.frameShown)
            drawFrame(round);
        pictures.draw(picture, 0, endPictureY);
        window.flip();
    };
    drawEnd();
    input.rest(3.0, drawEnd);
}

void Game::pause(Round& round) {
    if (round.paused)
        return;
    timer.stop();
    window.showPointer(true);
    pictures.draw(Pictures::Picture::pause, 0, 0);
    window.flip();
    round.paused = true;
    round.pictureShown = true;
}

void Game::resume(Round& round) {
    if (!round.paused)
        return;
    timer.start();
    window.showPointer(false);
    round.paused = false;
}

// The next tick turns that way, unless it would reverse the snake.
void Game::steer(Round& round, int direction) {
    resume(round);
    round.requestedDirection = direction;
}

void Game::showAgain(const Round& round) {
    drawScreen(round);
    window.flip();
    // Until the first tick the start screen stays up. The back buffer is cleared again, as the
    // game's start left it, for a pause to draw over.
    if (!round.frameShown && !round.pictureShown)
        al_clear_to_color(mapColor(colors::black));
}

void Game::drawScreen(const Round& round) {
    if (!round.frameShown && !round.pictureShown) {
        drawSpeedButtons(round.speed);
        return;
    }
    if (round.frameShown)
        drawFrame(round);
    else
        al_clear_to_color(mapColor(colors::black)); // paused before the first tick
    // After a resume the picture stays until the next tick's frame replaces it.
    if (round.pictureShown)
        pictures.draw(Pictures::Picture::pause, 0, 0);
}

// The same calls in the same order as the tick that built the frame made.
void Game::drawFrame(const Round& round) {
    drawBackground();
    if (round.shown.record)
        drawRecordText();
    drawClockText(round.shown.minutes, round.shown.seconds);
    snake.drawBody();
    drawHeadAndFood();
    drawScore();
    drawSwatch();
}

void Game::tickClock(int& minutes, int& seconds) {
    if (seconds == 0) {
        minutes = minutes - 1;
        seconds = 59;
    } else {
        seconds = seconds - 1;
    }
}
