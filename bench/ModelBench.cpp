// The model's and the record file's own cost, with every drawing call sent to the recording
// stand-in: one tick at several body lengths, the stand-in's share of it, food placement on a
// full board, and the record file's load and save.

#include "AllegroStandin.h"
#include "AllocationCounter.h"
#include "FieldTour.h"
#include "Game.h"
#include "ModelTick.h"
#include "TempFolder.h"

#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

namespace {

// What the stand-in alone costs for the rectangles a tick draws at the same length: subtract it
// from StandinTick to get the model's own work.
void standinDraw(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const long batch = 4096 / (length + 1) + 1;
    long sinceClear = 0;
    std::size_t allocated = 0;
    for (auto _ : state) {
        const long long before = allocations::made();
        for (int i = 0; i < length; ++i)
            al_draw_filled_rectangle(0, 20, 10, 30, al_map_rgb(255, 0, 0));
        allocated += allocations::made() - before;
        if (++sinceClear == batch) {
            state.PauseTiming();
            standin::reset();
            sinceClear = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(standinDraw)->Name("StandinDraw")->Arg(0)->Arg(100)->Arg(1000)->Arg(1367);

// placeFood on a board with state.range(0) segments: 1367 leaves one free cell, 1368 none.
void placeFood(benchmark::State& state) {
    static const FieldTour tour;
    Snake snake;
    tour.lay(snake, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        snake.placeFood();
        benchmark::DoNotOptimize(snake.food);
    }
}
BENCHMARK(placeFood)->Name("PlaceFood")->Arg(0)->Arg(1367)->Arg(1368);

// Runs the record benchmarks in a fresh temporary folder, since the game finds its record file
// by relative name.
class RecordFolder {
  public:
    RecordFolder() { folder.enter(); }

  private:
    TempFolder folder{"morvane-bench"};
};

void loadRecord(benchmark::State& state) {
    RecordFolder folder;
    Game game;
    game.snake.score = 300;
    game.saveRecord();
    for (auto _ : state) {
        game.loadRecord();
        benchmark::DoNotOptimize(game.snake.record);
    }
    if (game.snake.record != 300)
        state.SkipWithError("the record did not read back");
}
BENCHMARK(loadRecord)->Name("LoadRecord");

// saveRecord with a score that beats the record every time, so each call reads and writes.
void saveRecordBeating(benchmark::State& state) {
    RecordFolder folder;
    Game game;
    for (auto _ : state) {
        ++game.snake.score;
        game.saveRecord();
    }
    game.loadRecord();
    if (game.snake.record != game.snake.score)
        state.SkipWithError("the record was not written");
}
BENCHMARK(saveRecordBeating)->Name("SaveRecord/beats");

// saveRecord with a score below the record: it reads and writes nothing.
void saveRecordBelow(benchmark::State& state) {
    RecordFolder folder;
    Game game;
    game.snake.score = 300;
    game.saveRecord();
    game.snake.score = 10;
    for (auto _ : state)
        game.saveRecord();
}
BENCHMARK(saveRecordBelow)->Name("SaveRecord/below");

} // namespace

int main(int argc, char** argv) {
    registerTickBenchmarks("StandinTick", [] { standin::reset(); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
