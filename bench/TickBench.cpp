// The model's own cost per tick: collides, eat and move with drawing calls that only count.

#include "ModelTick.h"
#include "NullDraw.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    registerTickBenchmarks("ModelTick", [] {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return NullDraw::rectangles() > 0 ? 0 : 1;
}
