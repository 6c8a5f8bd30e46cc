#pragma once

#include "Board.h"
#include "FrameContent.h"
#include "MapColor.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <cstdio>
#include <string>

// The game's pictures and the status bar's font: loaded by what their absence means (the game
// plays on without any of them; a missing one is skipped where it would be drawn), drawn when
// they loaded, and destroyed once.
class Pictures {
  public:
    enum class Picture { pause, lose, win, start, star };

    Pictures() = default;
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Loads the window's icon, first, for the window to show; null when it is missing.
    ALLEGRO_BITMAP* loadIcon();
    // Loads the pictures the screens show; those with words in `language` when the game has
    // them (empty: English), the English ones where a translated one is missing or damaged.
    void load(const std::string& language);
    // Loads the status bar's font; without it, or with a damaged one, the status bar shows no
    // text.
    void loadFont();

    // Draws a picture that loaded; a missing one is skipped.
    void draw(Picture picture, float x, float y);
    // The status bar's words in the player's language, in the font's charset.
    const char* scoreWord() const { return score.c_str(); }
    const char* recordWord() const { return record.c_str(); }
    // Status-bar text: the game's font, left-aligned. Skipped when the font is missing. Each
    // text drawn is noted in the frame's content, when one was given.
    template <typename... Numbers>
    void drawText(float x, float y, const char* format, Numbers... numbers) {
        if (!font)
            return;
        char text[128];
        std::snprintf(text, sizeof text, format, numbers...);
        al_draw_textf(font, mapColor(colors::text), x, y, 0, "%s", text);
        noteText(x, y, text);
    }
    // Where the texts drawn are noted, from now on.
    void noteTextsIn(FrameContent* content) { noting = content; }

    // Destroys everything that loaded: the icon, the pictures, then the font.
    void release();

  private:
    // Whether a missing file is said on the standard error (a damaged one always is).
    enum class Absent { reported, quiet };
    // Loads a picture, warning on the standard error when it is missing or damaged.
    static ALLEGRO_BITMAP* loadPicture(const char* fileName, Absent absent = Absent::reported);
    // Looks up the status bar's words.
    void loadWords();
    // Loads `<stem>.<language>.png`, or `<stem>.png` when there is no good translated one.
    static ALLEGRO_BITMAP* loadInLanguage(const char* stem, const std::string& language);
    ALLEGRO_BITMAP*& bitmapOf(Picture picture);
    // Notes a text drawn at (`x`, `y`) in the status bar, in a box round its glyphs.
    void noteText(float x, float y, const char* text);

    ALLEGRO_BITMAP* icon = nullptr;
    ALLEGRO_BITMAP* pause = nullptr;
    ALLEGRO_BITMAP* lose = nullptr;
    ALLEGRO_BITMAP* win = nullptr;
    ALLEGRO_BITMAP* start = nullptr;
    ALLEGRO_BITMAP* star = nullptr;
    ALLEGRO_FONT* font = nullptr;
    FrameContent* noting = nullptr;
    std::string score = "SCORE"; // the status bar's words
    std::string record = "RECORD";
};
