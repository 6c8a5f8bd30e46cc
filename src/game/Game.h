#pragma once

#include "Snake.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

struct Round;

// How a game hands over when it ends.
enum class GameEnd {
    toStartScreen, // R, or the end by the clock or by a collision: the restart screen follows
    toProgramEnd,  // Escape or the window's close button: the program ends
};

// The whole game: the snake model and every library object, the start screens, the play loop and
// the record file. Each handle is null until its object is created and again after release().
class Game {
  public:
    Game() = default;
    ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Brings up the library, opens the window and loads everything; false when there is no window.
    bool init();
    // Destroys every library object that still exists; does nothing the second time.
    void release();

    // The first start screen, then games and restart screens in turn until the program ends;
    // false when the window could not be opened.
    bool startScreen();
    // The start screen shown again after a game; the speed chosen there, or 0 when the window
    // was closed on it.
    int restartScreen();

    // Runs one game at `speed` ticks per second until it ends.
    GameEnd play(int speed);
    // Stops the game's timer and shows the pause picture, unless already paused.
    void pause();
    // Restarts the game's timer after a pause.
    void resume();
    // Steps the countdown clock back one second.
    static void tickClock(int& minutes, int& seconds);

    // Reads the best score from the record file into the snake's record.
    void loadRecord();
    // Writes the score to the record file when it beats the stored record.
    void saveRecord();

    Snake snake;
    bool paused = false;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_EVENT event{}; // the last event taken from the queue, shared by screens and games
    ALLEGRO_BITMAP* iconBitmap = nullptr;
    ALLEGRO_BITMAP* pauseBitmap = nullptr;
    ALLEGRO_BITMAP* loseBitmap = nullptr;
    ALLEGRO_BITMAP* winBitmap = nullptr;
    ALLEGRO_BITMAP* startBitmap = nullptr;
    ALLEGRO_BITMAP* starBitmap = nullptr;
    ALLEGRO_TIMER* timer = nullptr; // the latest game's timer
    ALLEGRO_FONT* font = nullptr;

  private:
    // Waits for clicks on a start screen; the speed to start a game at, or 0 when closed.
    int clickLoop(bool afterGame);
    // Shows the start picture with a star on every speed button from 15 up to `speed`.
    void drawSpeedChoice(int speed);

    // Sets up the model, the timer and the clocks of a new game; false when no timer could be made.
    bool startGame(Round& round);
    // Acts on a key press; true when the key ended the game, with `end` set.
    bool handleKey(Round& round, GameEnd& end);
    // Builds and shows one frame; false when the clock or a collision ended the game.
    bool tick(Round& round);
    // Saves the record, shows the win or lose picture and waits, after the clock or a collision.
    void showEnd();
    // Draws the status-bar texts and rectangles of a tick.
    void drawRecordBlink(Round& round);
    void drawClock(const Round& round);
    void drawCell(const Node& node);
    void drawSwatch();

    // Draws a picture that loaded; a missing one is skipped.
    void drawPicture(ALLEGRO_BITMAP* picture, float x, float y);
    // Loads a picture, warning on the standard error when it is missing.
    static ALLEGRO_BITMAP* loadPicture(const char* fileName);
};

// The program: one Game, its screens, the final key press; the exit status.
int runGame(int scale = 1);
