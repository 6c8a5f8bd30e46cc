#include "Game.h"

#include "Console.h"
#include "DisplayLoss.h"
#include "Translate.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>

Game::Game(int scale) : window(scale) {}

bool Game::init() {
    if (!startLibrary())
        return false;
    if (!openWindow()) {
        release();
        return false;
    }
    pictures.load();
    if (!input.createQueue()) {
        release();
        return false;
    }
    pictures.loadFont();
    input.listenToDevices();
    input.listenForSessionEnd();
    loadRecord();
    return true;
}

bool Game::startLibrary() {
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
    timer.destroy();
}

int runGame(int scale) {
    Game teste(scale);
    if (!teste.startScreen())
        return 1;
    pauseConsole();
    return 0;
}
