#pragma once

#include "GameTimer.h"
#include "Snake.h"
#include "Viewport.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <optional>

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
    // `scale`: how many times the window's first size is the game's, 1 to 8.
    explicit Game(int scale = 1);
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
    // Steps the countdown clock back one second.
    static void tickClock(int& minutes, int& seconds);

    // Reads the best score from the record file into the snake's record.
    void loadRecord();
    // Writes the score to the record file when it beats the stored record.
    void saveRecord();

    Snake snake;

  private:
    // The steps of init, in order.
    // Starts the library, its add-ons and the mouse and keyboard; false without the library.
    bool startLibrary();
    // Opens the window with its title and icon; false when it cannot be opened.
    bool openWindow();
    // Loads the pictures the screens show; a missing one is skipped where it would be drawn.
    void loadPictures();
    // Creates the one event queue; false when it cannot be made.
    bool createEventQueue();
    // Loads the status bar's font; without it, or with a damaged one, the status bar shows no
    // text.
    void loadFont();
    // Lets the queue hear the keyboard, the window and the mouse, those that were installed.
    void registerEventSources();
    // Lets the session's signals reach the queue, as requests to close.
    void listenForSessionEnd();
    // Stops the session's signals reaching the queue, before the source they come through goes.
    void stopListeningForSessionEnd();

    // Takes the next event from the queue into `event`, waiting as long as it takes.
    void waitForEvent();
    // True when `event` asks the program to end, as the window's close button does.
    bool isCloseRequest() const;
    // True when `event` asks for the screen to be drawn again: uncovered, or resized.
    bool isRedrawRequest() const;

    // The window's side of the screens, in Window.cpp.
    // The scale the window opens at: the one asked for, or the largest the monitor holds.
    int scaleThatFits() const;
    // Lays the game out in the window at its present size, after a resize.
    void fitToWindow();
    // Sets the magnifying transform and the clipping to the game's part of the window.
    void useView();
    // Shows the frame drawn so far, black around the game when the window is larger.
    void flip();
    // Paints the window outside the game black.
    void paintBorders();
    // The game pixel a mouse event points at; nothing on the border around the game.
    std::optional<GamePoint> pointedAt() const;

    // Waits for clicks on a start screen; the speed to start a game at, or 0 when closed.
    int clickLoop();
    // Shows the start picture with a star on every speed button from 15 up to `speed`.
    void drawSpeedChoice(int speed);

    // Sets up the model, the record, the timer and the clocks of a new game; false when no timer
    // could be made.
    bool startGame(Round& round);
    // Acts on a key press; true when the key ended the game, with `end` set.
    bool handleKey(int keycode, Round& round, GameEnd& end);
    // Stops the timer and shows the pause picture, unless already paused.
    void pause(Round& round);
    // Restarts the timer after a pause.
    void resume(Round& round);
    // Saves the record, shows the lose picture and waits, when Escape ends the program.
    void quit();
    // Stops the timer, saves the record, shows the win or lose picture and waits, after the clock
    // or a collision.
    void showEnd();

    // The steps of one tick, in the order they happen; false when the clock or a collision ended
    // the game.
    bool tick(Round& round);
    void drawBackground();
    void dropReversal(Round& round);
    // Decides whether this frame shows the record: during the second half of each blink.
    void blinkRecord(Round& round);
    void drawRecord(const Round& round);
    // Starts the blink's cycle again once the record has shown for a second.
    void resetBlink(Round& round);
    // Steps the countdown clock once a second has passed; false when it reached 0:00.
    bool stepClock(Round& round);
    void drawClock(const Round& round);
    void turn(Round& round);
    void advanceAccumulators(Round& round);
    void drawHeadAndFood();
    void drawScore();
    void drawSwatch();
    void noteFrameShown(Round& round);

    // Draws the screen a game shows again, from its state, changing none of it.
    void showAgain(const Round& round);
    // The frame the latest tick built, drawn again from the state the tick left.
    void drawFrame(const Round& round);

    // What the record needs should the display be lost. Notes the running game's score (a step
    // of each tick) and the record it began with.
    void noteScore();
    // Between games there is no score to save.
    static void forgetScore();
    // Saves the noted score when it beats the stored record. Runs on the thread that found the
    // display gone, often the library's own: it touches only the file.
    static void saveOnLostDisplay();

    // Draws a picture that loaded; a missing one is skipped.
    void drawPicture(ALLEGRO_BITMAP* picture, float x, float y);
    // Loads a picture, warning on the standard error when it is missing or damaged.
    static ALLEGRO_BITMAP* loadPicture(const char* fileName);

    int requestedScale = 1;
    Viewport view; // where the game sits in the window
    bool haveMouse = false;
    bool haveKeyboard = false;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_EVENT event{}; // what the latest wait took from the queue, read right after it
    ALLEGRO_BITMAP* iconBitmap = nullptr;
    ALLEGRO_BITMAP* pauseBitmap = nullptr;
    ALLEGRO_BITMAP* loseBitmap = nullptr;
    ALLEGRO_BITMAP* winBitmap = nullptr;
    ALLEGRO_BITMAP* startBitmap = nullptr;
    ALLEGRO_BITMAP* starBitmap = nullptr;
    GameTimer timer; // the latest game's
    ALLEGRO_FONT* font = nullptr;
    ALLEGRO_EVENT_SOURCE sessionEnd{}; // the session's signals, fed from their own thread
    bool hearingSessionEnd = false;
};

// The program: one Game, its screens, the final key press; the exit status. `scale` is how many
// times the window's first size is the game's.
int runGame(int scale = 1);
