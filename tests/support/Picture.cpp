/*
 * Loads an image file into a plain array of premultiplied float texels, then blends that array
 * onto a Frame in software. The constructor does all the work with the image library, so drawing
 * and counting need neither a bitmap nor a display.
 */
#include "Picture.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <cmath>

namespace {

// The image library is brought up once per test program, with memory bitmaps only: no window.
void startImageLibrary() {
    static bool started = [] {
        al_install_system(ALLEGRO_VERSION_INT, nullptr);
        al_init_image_addon();
        return true;
    }();
    (void)started;
    // Set on every call, not just the first, because the flags are per-thread state that other
    // code may have changed.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
}

int toByte(float channel) {
    return static_cast<int>(std::lround(channel * 255.0f));
}

} // namespace

Picture::Picture(const std::string& path) {
    startImageLibrary();
    ALLEGRO_BITMAP* bitmap = al_load_bitmap(path.c_str());
    // The sizes stay 0, so loaded() is false and drawing or counting does nothing.
    if (bitmap == nullptr) {
        return;
    }
    width_ = al_get_bitmap_width(bitmap);
    height_ = al_get_bitmap_height(bitmap);
    texels_.reserve(static_cast<size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Texel t{};
            al_unmap_rgba_f(al_get_pixel(bitmap, x, y), &t.red, &t.green, &t.blue, &t.alpha);
            texels_.push_back(t);
        }
    }
    al_destroy_bitmap(bitmap);
}

void Picture::drawOnto(Frame& frame, int x, int y) const {
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            int fx = x + px;
            int fy = y + py;
            if (fx < 0 || fy < 0 || fx >= frame.width() || fy >= frame.height()) {
                continue;
            }
            // Texels lie row by row from the top, in the order the constructor pushed them.
            const Texel& t = texels_[static_cast<size_t>(py * width_ + px)];
            if (t.alpha <= 0.0f) {
                continue;
            }
            // The library's default blending: source premultiplied, plus what is left of the
            // destination.
            Rgb under = frame.at(fx, fy);
            // A red of 0.4 with alpha 0.6 over 100 gives 0.4 + 0.4 * 100 / 255, which toByte turns
            // into 142.
            float keep = 1.0f - t.alpha;
            frame.set(fx, fy,
                      {toByte(t.red + keep * under.red / 255.0f),
                       toByte(t.green + keep * under.green / 255.0f),
                       toByte(t.blue + keep * under.blue / 255.0f)});
            if (t.alpha >= 1.0f) {
                frame.setKnown(fx, fy, true);
            }
        }
    }
}

int Picture::opaquePixels() const {
    int n = 0;
    // Uses the same test as drawOnto, so this is the number of pixels an unclipped drawing marks
    // as known.
    for (const Texel& t : texels_) {
        n += t.alpha >= 1.0f ? 1 : 0;
    }
    return n;
}
