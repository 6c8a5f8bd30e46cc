#include "NullDraw.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

namespace {
std::size_t drawn = 0;

// Channel values as the library keeps them, looked up rather than divided, as the library does.
struct ChannelTable {
    float value[256];
    ChannelTable() {
        for (int i = 0; i < 256; ++i)
            value[i] = static_cast<float>(i) / 255.0f;
    }
};
const ChannelTable channels;
} // namespace

std::size_t NullDraw::rectangles() {
    return drawn;
}

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    ALLEGRO_COLOR color;
    color.r = channels.value[r];
    color.g = channels.value[g];
    color.b = channels.value[b];
    color.a = 1.0f;
    return color;
}

void al_draw_filled_rectangle(float, float, float, float, ALLEGRO_COLOR) {
    ++drawn;
}

// The body's marks, one call for them all.
int al_draw_prim(const void*, const ALLEGRO_VERTEX_DECL*, ALLEGRO_BITMAP*, int start, int end,
                 int) {
    ++drawn;
    return end - start;
}
