// One tick of the model drawing into a memory bitmap of the real library: what a tick costs with
// real software drawing, and, since the library allocates with malloc, the counter
// "allocs/tick" here is the model's own operator new calls alone.

#include "ModelTick.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// A memory bitmap keeps no log to clear.
void keepFrame() {}
} // namespace

int main(int argc, char** argv) {
    if (!al_init() || !al_init_primitives_addon()) {
        std::fprintf(stderr, "bitmap_bench: cannot start Allegro\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* frame = al_create_bitmap(360, 400);
    if (!frame) {
        std::fprintf(stderr, "bitmap_bench: cannot create the frame bitmap\n");
        return 1;
    }
    al_set_target_bitmap(frame);
    registerTickBenchmarks("BitmapTick", keepFrame);
    registerTickBenchmarks("BitmapTickMarked", keepFrame, true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    al_destroy_bitmap(frame);
    return 0;
}
