#pragma once

#include <benchmark/benchmark.h>

// One tick of the model as the play loop runs it: collides, eat and move, on a snake of
// state.range(0) segments laid along the field tour, so it never collides and never eats.
// `clearLog` runs outside the timed region every few ticks (the stand-in's log would grow);
// the allocations made by the ticks are reported as the counter "allocs/tick". `marked`: the body
// is drawn with the colours' marks.
void tickBenchmark(benchmark::State& state, void (*clearLog)(), bool marked = false);

// Registers tickBenchmark at the lengths 0, 100, 1000 and 1367 (the whole field) under `name`.
void registerTickBenchmarks(const char* name, void (*clearLog)(), bool marked = false);
