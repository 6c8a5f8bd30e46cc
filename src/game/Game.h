#pragma once

#include "GameTimer.h"
#include "Input.h"
#include "Pictures.h"
#include "Snake.h"
#include "Window.h"

struct Round;

// How a game hands over when it ends.
enum class GameEnd {
    toStartScreen, // R, or the end by the clock or by a collision: the restart screen follows
    toProgramEnd,  // Escape or the window's close button: the program ends
};

// The whole game: the snake model, and the screens that sequence the front end's rooms (the
// window, the input and the pictures) and the record file. Each room's library objects are null
// until created and again after release().
class Game {
  public:
    // `plan`: how the window opens.
    explicit Game(const WindowPlan& plan = {});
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

    // How the window was shown when the program ended; nothing when it never opened.
    const std::optional<WindowState>& windowAtEnd() const { return shownAtEnd; }

    Snake snake;

  private:
    // The steps of init, in order.
    // Starts the library, its add-ons and the mouse and keyboard; false without the library.
    bool startLibrary();
    // Opens the window with its title and icon; false when it cannot be opened.
    bool openWindow();

    // Waits for clicks on a start screen; the speed to start a game at, or 0 when closed.
    // `shownAt`: the library's clock just before the screen was flipped, as a player may answer
    // the moment it shows, before this is called.
    int clickLoop(double shownAt);
    // Shows the start picture with a star on every speed button from 15 up to `speed`.
    void drawSpeedChoice(int speed);
    // The same, drawn but not yet shown.
    void drawSpeedButtons(int speed);
    // Marks the start picture's switch and legend, while the marks are on.
    void drawStartMarks();

    // Sets up the model, the record, the timer and the clocks of a new game; false when no timer
    // could be made.
    bool startGame(Round& round);
    // Acts on a key press; true when the key ended the game, with `end` set.
    bool handleKey(int keycode, Round& round, GameEnd& end);
    // Stops the timer and shows the pause picture, unless already paused.
    void pause(Round& round);
    // Restarts the timer after a pause.
    void resume(Round& round);
    // Asks for a turn towards `direction`, from an arrow key or a pad, ending a pause.
    void steer(Round& round, int direction);
    // Saves the record, shows the lose picture and waits, when Escape ends the program.
    void quit(const Round& round);
    // Stops the timer, saves the record, shows the win or lose picture over the latest frame and
    // waits, after the clock or a collision.
    void showEnd(const Round& round);

    // The steps of one tick, in the order they happen; false when the clock or a collision ended
    // the game.
    bool tick(Round& round);
    void drawBackground();
    void dropReversal(Round& round);
    // Decides whether this frame shows the record: during the second half of each blink.
    void blinkRecord(Round& round);
    void drawRecord(const Round& round);
    void drawRecordText();
    // Starts the blink's cycle again once the record has shown for a second.
    void resetBlink(Round& round);
    // Steps the countdown clock once a second has passed; false when it reached 0:00.
    bool stepClock(Round& round);
    void drawClock(const Round& round);
    void drawClockText(int minutes, int seconds);
    void turn(Round& round);
    void advanceAccumulators(Round& round);
    void drawHeadAndFood();
    void drawScore();
    void drawSwatch();
    // Notes the field as the frame drew it, cell by cell: the body front to tail, the head, the
    // food, and whether they carry marks.
    void noteCells();
    // Shows the frame, its changes alone where the window can.
    void showFrame();
    void noteFrameShown(Round& round);

    // Draws the screen a game shows again, from its state, changing none of it, and shows it.
    void showAgain(const Round& round);
    // The same, drawn but not yet shown.
    void drawScreen(const Round& round);
    // The frame the latest tick showed, drawn again from the state it left.
    void drawFrame(const Round& round);

    // What the record needs should the display be lost. Notes the running game's score (a step
    // of each tick) and the record it began with.
    void noteScore();
    // Between games there is no score to save.
    static void forgetScore();
    // Saves the noted score when it beats the stored record. Runs on the thread that found the
    // display gone, often the library's own: it touches only the file.
    static void saveOnLostDisplay();

    Window window;
    Input input{window};
    Pictures pictures;
    GameTimer timer;    // the latest game's
    FrameContent drawn; // what the game frame being drawn shows
    std::optional<WindowState> shownAtEnd;
};

// What the command line asks of the window and the marks; what it leaves out is taken from the
// settings.
struct WindowRequest {
    std::optional<int> scale;       // --scale N
    std::optional<bool> fullScreen; // --fullscreen (true) or --window (false)
    std::optional<bool> marks;      // --marks (true) or --no-marks (false)
};

// The program: the remembered window, one Game, its screens, the window remembered again, the
// final key press; the exit status.
int runGame(const WindowRequest& request = {});
// The same with --scale `scale`.
int runGame(int scale);
