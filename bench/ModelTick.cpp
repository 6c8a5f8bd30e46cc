/*
 * Times a snake following the closed tour, so it can run for as many iterations as the library
 * asks. Each iteration checks, eats and moves in turn, with the allocation count read before and
 * after. Log clearing falls outside both the timing and that count.
 */
#include "ModelTick.h"

#include "AllocationCounter.h"
#include "FieldTour.h"
#include "Snake.h"

void tickBenchmark(benchmark::State& state, void (*clearLog)(), bool marked) {
    static const FieldTour tour;
    const int length = static_cast<int>(state.range(0));
    Snake snake;
    tour.lay(snake, length);
    snake.marked = marked;
    // Keeps the drawing log to a few thousand calls between clearings.
    const long batch = 4096 / (length + 1) + 1;
    // At length 1000 the batch is 4096 / 1001 + 1 = 5 ticks; the added 1 keeps it above zero.
    long sinceClear = 0;
    bool collided = false;
    std::size_t allocated = 0;
    for (auto _ : state) {
        const long long before = allocations::made();
        // Collisions are gathered here and reported after the loop, keeping error handling out of
        // the timed ticks.
        collided |= snake.collides();
        benchmark::DoNotOptimize(snake.eat(30));
        snake.move(tour.directionFrom(snake.head));
        allocated += allocations::made() - before;
        if (++sinceClear == batch) {
            state.PauseTiming();
            clearLog();
            sinceClear = 0;
            state.ResumeTiming();
        }
    }
    if (collided)
        state.SkipWithError("the snake collided: the tour is broken");
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    state.counters["segments"] = length;
}

void registerTickBenchmarks(const char* name, void (*clearLog)(), bool marked) {
    benchmark::RegisterBenchmark(name, tickBenchmark, clearLog, marked)
        ->Arg(0)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(1367);
}
