#include "AllegroStandin.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>

namespace standin {

namespace {
std::vector<Call> log;

int channel(float value) { return static_cast<int>(std::lround(value * 255.0f)); }
} // namespace

std::vector<Call>& calls() { return log; }

void reset() { log.clear(); }

std::vector<Call> callsNamed(const std::string& name) {
    std::vector<Call> found;
    for (const Call& call : log)
        if (call.name == name)
            found.push_back(call);
    return found;
}

} // namespace standin

using standin::Call;

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    ALLEGRO_COLOR color;
    color.r = r / 255.0f;
    color.g = g / 255.0f;
    color.b = b / 255.0f;
    color.a = 1.0f;
    return color;
}

void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color) {
    Call call;
    call.name = "al_draw_filled_rectangle";
    call.numbers = {x1, y1, x2, y2};
    call.r = standin::channel(color.r);
    call.g = standin::channel(color.g);
    call.b = standin::channel(color.b);
    standin::log.push_back(call);
}
