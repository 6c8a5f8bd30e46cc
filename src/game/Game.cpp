#include "Game.h"

#include "Console.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>

namespace {

// Without the library or the window there is nothing to play in.
void reportNoWindow() {
    std::fputs("morvane: cannot open the 360x400 window; is DISPLAY set?\n", stderr);
}

void reportMissing(const char* fileName) {
    std::fprintf(stderr, "morvane: cannot load \"%s\"\n", fileName);
}

} // namespace

ALLEGRO_BITMAP* Game::loadPicture(const char* fileName) {
    ALLEGRO_BITMAP* picture = al_load_bitmap(fileName);
    if (!picture)
        reportMissing(fileName);
    return picture;
}

void Game::drawPicture(ALLEGRO_BITMAP* picture, float x, float y) {
    if (picture)
        al_draw_bitmap(picture, x, y, 0);
}

bool Game::init() {
    if (!al_init()) {
        reportNoWindow();
        return false;
    }
    al_init_image_addon();
    al_init_primitives_addon();
    const bool haveMouse = al_install_mouse();
    const bool haveKeyboard = al_install_keyboard();
    al_init_font_addon();
    al_init_ttf_addon();

    display = al_create_display(360, 400);
    if (!display) {
        reportNoWindow();
        release();
        return false;
    }
    al_set_window_title(display, "Morvane");
    iconBitmap = loadPicture("icon.png");
    if (iconBitmap)
        al_set_display_icon(display, iconBitmap);
    pauseBitmap = loadPicture("pause.png");
    loseBitmap = loadPicture("Lose.png");
    winBitmap = loadPicture("Win.png");
    startBitmap = loadPicture("start.png");
    starBitmap = loadPicture("star.png");
    eventQueue = al_create_event_queue();
    if (!eventQueue) {
        // Nothing could reach the game: no key, click, tick or close button.
        std::fputs("morvane: cannot create the event queue\n", stderr);
        release();
        return false;
    }
    font = al_load_font("TPBAFK-Regular.otf", 12, 0);
    if (!font)
        reportMissing("TPBAFK-Regular.otf");

    // A device that could not be installed has no event source to register.
    if (haveKeyboard)
        al_register_event_source(eventQueue, al_get_keyboard_event_source());
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    if (haveMouse)
        al_register_event_source(eventQueue, al_get_mouse_event_source());

    loadRecord();
    return true;
}

// Destroys one bitmap handle and clears it.
static void destroyBitmap(ALLEGRO_BITMAP*& bitmap) {
    if (bitmap) {
        al_destroy_bitmap(bitmap);
        bitmap = nullptr;
    }
}

void Game::release() {
    if (display) {
        al_destroy_display(display);
        display = nullptr;
    }
    if (eventQueue) {
        al_destroy_event_queue(eventQueue);
        eventQueue = nullptr;
    }
    destroyBitmap(iconBitmap);
    destroyBitmap(pauseBitmap);
    destroyBitmap(loseBitmap);
    destroyBitmap(winBitmap);
    destroyBitmap(startBitmap);
    destroyBitmap(starBitmap);
    if (font) {
        al_destroy_font(font);
        font = nullptr;
    }
    if (timer) {
        al_destroy_timer(timer);
        timer = nullptr;
    }
}

int runGame(int /*scale*/) {
    Game teste;
    if (!teste.startScreen())
        return 1;
    pauseConsole();
    return 0;
}
