#include "Game.h"

#include "Console.h"
#include "DisplayLoss.h"
#include "SessionSignals.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>

namespace {

const char* const fontFileName = "TPBAFK-Regular.otf";
const int fontSize = 12;

// The type of the event that a session signal puts in the queue.
constexpr ALLEGRO_EVENT_TYPE sessionEndEvent = ALLEGRO_GET_EVENT_TYPE('M', 'r', 'v', 'n');

void reportMissing(const char* fileName) {
    std::fprintf(stderr, "morvane: cannot load \"%s\"\n", fileName);
}

// Whether a font that loaded can draw the status bar's texts. A damaged file may still give a
// font: of line height 0 when it is garbage, with glyphs that have no height when cut short.
bool canDraw(const ALLEGRO_FONT* font) {
    if (al_get_font_line_height(font) <= 0)
        return false;
    int x, y, width, height;
    al_get_text_dimensions(font, "SCORE RECORD 0123456789:", &x, &y, &width, &height);
    return width > 0 && height > 0;
}

// Destroys one bitmap handle and clears it.
void destroyBitmap(ALLEGRO_BITMAP*& bitmap) {
    if (bitmap) {
        al_destroy_bitmap(bitmap);
        bitmap = nullptr;
    }
}

} // namespace

Game::Game(int scale) : requestedScale(scale < 1 ? 1 : scale) {}

bool Game::init() {
    if (!startLibrary())
        return false;
    if (!openWindow()) {
        release();
        return false;
    }
    loadPictures();
    if (!createEventQueue()) {
        release();
        return false;
    }
    loadFont();
    registerEventSources();
    listenForSessionEnd();
    loadRecord();
    return true;
}

bool Game::startLibrary() {
    if (!al_init()) {
        std::fputs("morvane: cannot start the Allegro library\n", stderr);
        return false;
    }
    al_init_image_addon();
    al_init_primitives_addon();
    haveMouse = al_install_mouse();
    haveKeyboard = al_install_keyboard();
    al_init_font_addon();
    al_init_ttf_addon();
    return true;
}

bool Game::openWindow() {
    const int scale = scaleThatFits();
    // Resizable, and told when it needs drawing again, since the game keeps no copy of its
    // screen: uncovered or resized, the screen is drawn anew.
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    display = al_create_display(board::width * scale, board::height * scale);
    if (!display) {
        std::fprintf(stderr, "morvane: cannot open the %dx%d window; is DISPLAY set?\n",
                     board::width * scale, board::height * scale);
        return false;
    }
    // Without a display the game can only save what it would lose and leave.
    whenDisplayLost(saveOnLostDisplay);
    al_set_window_title(display, "Morvane");
    iconBitmap = loadPicture("icon.png");
    if (iconBitmap)
        al_set_display_icon(display, iconBitmap);
    al_set_window_constraints(display, board::width, board::height, 0, 0);
    al_apply_window_constraints(display, true);
    view.fit(al_get_display_width(display), al_get_display_height(display));
    // A window of the game's own size needs nothing more: the library draws it as it is.
    if (!view.isPlain())
        useView();
    return true;
}

void Game::loadPictures() {
    pauseBitmap = loadPicture("pause.png");
    loseBitmap = loadPicture("Lose.png");
    winBitmap = loadPicture("Win.png");
    startBitmap = loadPicture("start.png");
    starBitmap = loadPicture("star.png");
}

bool Game::createEventQueue() {
    eventQueue = al_create_event_queue();
    if (!eventQueue) {
        // Nothing could reach the game: no key, click, tick or close button.
        std::fputs("morvane: cannot create the event queue\n", stderr);
        return false;
    }
    return true;
}

void Game::loadFont() {
    font = al_load_font(fontFileName, fontSize, 0);
    if (font && !canDraw(font)) {
        al_destroy_font(font);
        font = nullptr;
    }
    if (!font)
        reportMissing(fontFileName);
}

void Game::registerEventSources() {
    // A device that could not be installed has no event source to register.
    if (haveKeyboard)
        al_register_event_source(eventQueue, al_get_keyboard_event_source());
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    if (haveMouse)
        al_register_event_source(eventQueue, al_get_mouse_event_source());
}

void Game::listenForSessionEnd() {
    al_init_user_event_source(&sessionEnd);
    hearingSessionEnd = true;
    al_register_event_source(eventQueue, &sessionEnd);
    watchSessionSignals([this] {
        ALLEGRO_EVENT request{};
        request.user.type = sessionEndEvent;
        al_emit_user_event(&sessionEnd, &request, nullptr);
    });
}

void Game::stopListeningForSessionEnd() {
    if (!hearingSessionEnd)
        return;
    stopWatchingSessionSignals();
    al_destroy_user_event_source(&sessionEnd);
    hearingSessionEnd = false;
}

ALLEGRO_BITMAP* Game::loadPicture(const char* fileName) {
    // Loaded as a memory bitmap first: a damaged file leaves the library's loader with its
    // bitmap half read and locked, and a locked video bitmap would keep the window from ever
    // being destroyed. A memory bitmap left behind so is harmless.
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = al_load_bitmap(fileName);
    al_set_new_bitmap_flags(flags);
    if (!picture) {
        reportMissing(fileName);
        return nullptr;
    }
    // Into the window's own kind of bitmap, which draws fast.
    al_convert_bitmap(picture);
    return picture;
}

void Game::drawPicture(ALLEGRO_BITMAP* picture, float x, float y) {
    if (picture)
        al_draw_bitmap(picture, x, y, 0);
}

void Game::waitForEvent() {
    al_wait_for_event(eventQueue, &event);
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE)
        fitToWindow();
}

bool Game::isCloseRequest() const {
    return event.type == ALLEGRO_EVENT_DISPLAY_CLOSE || event.type == sessionEndEvent;
}

bool Game::isRedrawRequest() const {
    return event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE || event.type == ALLEGRO_EVENT_DISPLAY_RESIZE;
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
    stopListeningForSessionEnd();
    timer.destroy();
}

int runGame(int scale) {
    Game teste(scale);
    if (!teste.startScreen())
        return 1;
    pauseConsole();
    return 0;
}
