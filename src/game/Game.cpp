#include "Game.h"

#include "Console.h"
#include "DisplayLoss.h"
#include "Language.h"
#include "Settings.h"
#include "Translate.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <iostream>

Game::Game(const WindowPlan& plan) : window(plan) {
    pictures.noteTextsIn(&drawn);
}

bool Game::init() {
    input.endAtOnceOnSessionEnd();
    if (!startLibrary()) {
        release();
        return false;
    }
    if (!openWindow()) {
        release();
        return false;
    }
    pictures.load(shippedLanguage());
    if (!input.createQueue()) {
        release();
        return false;
    }
    pictures.loadFont();
    input.listenToDevices();
    window.showAsPlanned();
    input.listenForSessionEnd();
    loadRecord();
    return true;
}

bool Game::startLibrary() {
    // Before the library's connection to the display, whose errors must not end in exit().
    watchDisplay();
    if (!al_init()) {
        std::fprintf(stderr, "morvane: %s\n", _("cannot start the Allegro library"));
        return false;
    }
    al_init_image_addon();
    al_init_primitives_addon();
    input.installDevices();
    al_init_font_addon();
    al_init_ttf_addon();
    return true;
}

bool Game::openWindow() {
    if (!window.open())
        return false;
    // Without a display the game can only save what it would lose and leave.
    whenDisplayLost(saveOnLostDisplay);
    // Also when nothing is being drawn: a start screen, a paused game.
    window.watchForDestruction();
    window.setTitle("Morvane");
    window.setIcon(pictures.loadIcon());
    window.fitGame();
    return true;
}

void Game::release() {
    window.close();
    input.closeQueue();
    pictures.release();
    input.stopListeningForSessionEnd();
    input.stopListeningToPadNodes();
    timer.destroy();
}

namespace {

// The command line first, then what the last run left; the desktop's scale when neither says.
// A scale asked for is a window of that size, unless full screen is asked for too.
WindowPlan planFor(const WindowRequest& request, const RememberedWindow& remembered) {
    WindowPlan plan;
    plan.scale = request.scale;
    // A side the file does not give is the first run's.
    if (remembered.width > 0 || remembered.height > 0)
        plan.size = WindowSize{remembered.width, remembered.height};
    plan.fullScreen = request.fullScreen.value_or(!request.scale && remembered.fullScreen);
    plan.maximized = !request.scale && remembered.maximized;
    return plan;
}

} // namespace

int runGame(const WindowRequest& request) {
    Settings settings;
    const RememberedWindow remembered = settings.read(std::cerr);
    Game teste(planFor(request, remembered));
    teste.snake.marked = request.marks.value_or(remembered.marks);
    if (!teste.startScreen())
        return 1;
    if (const std::optional<WindowState>& shown = teste.windowAtEnd()) {
        const RememberedWindow now{shown->fullScreen, shown->windowed.width, shown->windowed.height,
                                   teste.snake.marked, shown->maximized};
        settings.write(now, std::cerr);
    }
    pauseConsole();
    return 0;
}

int runGame(int scale) {
    WindowRequest request;
    request.scale = scale;
    return runGame(request);
}
