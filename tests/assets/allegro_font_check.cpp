// Renders every printable character of the game's font through Allegro's own TTF add-on, at the
// size and the way the game draws its status bar, and checks that every pixel is fully on or off
// and that the status-bar texts keep inside their places. Works on memory bitmaps: no window.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Ink {
    bool crisp = true;
    int top = 1000, bottom = -1, right = -1;
};

// Draws text in white at (x, 4) on a black strip the width of the window and reads it back.
Ink render(ALLEGRO_FONT* font, const char* text, int x) {
    ALLEGRO_BITMAP* strip = al_create_bitmap(360, 24);
    al_set_target_bitmap(strip);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_text(font, al_map_rgb(255, 255, 255), x, 4, 0, text);
    Ink ink;
    for (int py = 0; py < 24; ++py) {
        for (int px = 0; px < 360; ++px) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(strip, px, py), &r, &g, &b);
            if ((r != 0 && r != 255) || r != g || r != b) {
                ink.crisp = false;
            }
            if (r != 0) {
                ink.top = py < ink.top ? py : ink.top;
                ink.bottom = py > ink.bottom ? py : ink.bottom;
                ink.right = px > ink.right ? px : ink.right;
            }
        }
    }
    al_destroy_bitmap(strip);
    return ink;
}

int failures = 0;

void expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !al_init() || !al_init_font_addon() || !al_init_ttf_addon()) {
        std::fprintf(stderr, "usage: allegro_font_check FONT (and a working Allegro)\n");
        return 2;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_FONT* font = al_load_font(argv[1], 12, 0);
    if (font == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }

    // ASCII, Latin-1 Supplement, Latin Extended-A, then European quotes and dashes.
    std::vector<int> characters;
    for (int c = 33; c < 127; ++c)
        characters.push_back(c);
    for (int c = 0xA1; c < 0x180; ++c)
        characters.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2026})
        characters.push_back(c);
    for (int c : characters) {
        char text[5] = {};
        al_utf8_encode(text, c);
        const Ink ink = render(font, text, 2);
        char name[32];
        std::snprintf(name, sizeof name, "U+%04X '%s'", c, text);
        expect(ink.crisp, std::string(name) + " has grey pixels");
        expect(ink.bottom >= 0, std::string(name) + " draws nothing");
        // The whole line, accents and descenders too, stays inside the 20-pixel status bar.
        expect(ink.top >= 4 && ink.bottom < 20, std::string(name) + " leaves the status bar");
    }

    struct Place {
        const char* text;
        int x, limit;
    };
    const Place places[] = {
        {"SCORE  99999", 10, 144}, {"RECORD  99999", 144, 288}, {"4:59", 288, 336}};
    for (const Place& place : places) {
        const Ink ink = render(font, place.text, place.x);
        const std::string name = std::string("\"") + place.text + "\"";
        expect(ink.crisp, name + " has grey pixels");
        expect(ink.right < place.limit, name + " runs into the next item");
        expect(place.x + al_get_text_width(font, place.text) <= place.limit,
               name + " advances past the next item");
        // Capitals and digits: rows 7 to 13, level with the swatch at rows 4 to 15.
        expect(ink.top == 7 && ink.bottom == 13, name + " is not level with the swatch");
    }

    al_destroy_font(font);
    if (failures == 0) {
        std::puts("font renders crisp through Allegro");
    }
    return failures == 0 ? 0 : 1;
}
