#include "Pictures.h"

#include "Translate.h"
#include "WindowCharset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const char* const fontFileName = "TPBAFK-Regular.otf";
const int fontSize = 12;

void reportMissing(const char* fileName) {
    std::fprintf(stderr, "morvane: %s\n", formatted(_("cannot load \"%s\""), fileName).c_str());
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

ALLEGRO_BITMAP* Pictures::loadIcon() {
    icon = loadPicture("icon.png");
    return icon;
}

void Pictures::load(const std::string& language) {
    pause = loadInLanguage("pause", language);
    lose = loadInLanguage("Lose", language);
    win = loadInLanguage("Win", language);
    start = loadInLanguage("start", language);
    star = loadPicture("star.png");
    loadWords();
}

void Pictures::loadWords() {
    const WindowCharset utf8;
    // TRANSLATORS: the status bar's word before the score, in capitals. Room: 90 pixels, about
    // 15 capitals, before the best score.
    score = C_("status bar", "SCORE");
    // TRANSLATORS: the status bar's word before the best score, in capitals. Room: 100
    // pixels, about 16 capitals, before the clock.
    record = C_("status bar", "RECORD");
}

void Pictures::loadFont() {
    font = al_load_font(fontFileName, fontSize, 0);
    if (font && !canDraw(font)) {
        al_destroy_font(font);
        font = nullptr;
    }
    if (!font)
        reportMissing(fontFileName);
}

ALLEGRO_BITMAP* Pictures::loadPicture(const char* fileName, Absent absent) {
    // Loaded as a memory bitmap first: a damaged file leaves the library's loader with its
    // bitmap half read and locked, and a locked video bitmap would keep the window from ever
    // being destroyed. A memory bitmap left behind so is harmless.
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = al_load_bitmap(fileName);
    al_set_new_bitmap_flags(flags);
    if (!picture) {
        // A file that is there but does not load is damaged, and always said.
        if (absent == Absent::reported || access(fileName, F_OK) == 0)
            reportMissing(fileName);
        return nullptr;
    }
    // Into the window's own kind of bitmap, which draws fast.
    al_convert_bitmap(picture);
    return picture;
}

ALLEGRO_BITMAP* Pictures::loadInLanguage(const char* stem, const std::string& language) {
    if (!language.empty()) {
        const std::string translated = std::string(stem) + "." + language + ".png";
        if (ALLEGRO_BITMAP* picture = loadPicture(translated.c_str(), Absent::quiet))
            return picture;
    }
    return loadPicture((std::string(stem) + ".png").c_str());
}

ALLEGRO_BITMAP*& Pictures::bitmapOf(Picture picture) {
    switch (picture) {
    case Picture::pause:
        return pause;
    case Picture::lose:
        return lose;
    case Picture::win:
        return win;
    case Picture::start:
        return start;
    case Picture::star:
        break;
    }
    return star;
}

void Pictures::draw(Picture picture, float x, float y) {
    if (ALLEGRO_BITMAP* bitmap = bitmapOf(picture))
        al_draw_bitmap(bitmap, x, y, 0);
}

void Pictures::noteText(float x, float y, const char* text) {
    if (!noting)
        return;
    int left, top, width, height;
    al_get_text_dimensions(font, text, &left, &top, &width, &height);
    // A pixel more on each side of the glyphs, and the status bar's whole height: both are
    // cheap, and a glyph's edge is never left behind.
    const int fromX = static_cast<int>(std::floor(x)) + left - 1;
    const int fromY = static_cast<int>(std::floor(y)) + top - 1;
    noting->add({fromX, std::min(fromY, 0), fromX + width + 2,
                 std::max(fromY + height + 2, board::statusBarHeight)},
                text);
}

void Pictures::release() {
    destroyBitmap(icon);
    destroyBitmap(pause);
    destroyBitmap(lose);
    destroyBitmap(win);
    destroyBitmap(start);
    destroyBitmap(star);
    if (font) {
        al_destroy_font(font);
        font = nullptr;
    }
}
