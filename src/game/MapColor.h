#pragma once

#include "Board.h"

#include <allegro5/allegro.h>

// The library's colour for one of the game's own.
inline ALLEGRO_COLOR mapColor(const Color& color) {
    return al_map_rgb(static_cast<unsigned char>(color.red),
                      static_cast<unsigned char>(color.green),
                      static_cast<unsigned char>(color.blue));
}
