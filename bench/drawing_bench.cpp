// The full redraw of the costliest circuit to draw (every zone filled, every
// gate of the OR family, every input wired), as every pointer move over the
// canvas does it: Cls, grid, circuit. Beside it, in the same run:
// - the floor: a full clear of a canvas that holds the drawing (drawn again,
//   untimed, before each clear);
// - the plain way: the same drawing with one QPainter call per primitive and
//   nothing drawn or measured cached, the pen and the font kept between calls
//   (set only when they change), the fair baseline. Both ways draw the same
//   pixels; the drawing tests check it;
// - the first redraw with empty caches, as after the start (a new canvas
//   for each redraw: no shape, font, width, layout or mask known yet), and
//   the first after a resize (the canvas resized to its own size first: the
//   places of shapes and texts are forgotten, the fonts and the texts'
//   widths and layouts are kept), which is a hot loop on one size;
// - the redraw after a resize as the window makes it: the size changes each
//   time, between the size asked for and 95 % of it (a corner dragged), the
//   twelve palette pictures are resized and drawn between (untimed), and
//   the warm redraw of the same canvas is timed in the same loop, so that
//   after_resize_per_warm compares the two on the same load.
// Left out everywhere: painting the canvas on a widget and the flush.
//
// Sizes: 1536 x 648 is the main canvas on a 1920 x 1080 screen, 3072 x 1296
// on a 3840 x 2160 one; the redraw at a device pixel ratio of 2 draws the
// first in the pixels of the second.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"
#include "raster/image_canvas.h"
#include "support/circuit_builder.h"

namespace {

using namespace logikon;

enum Way { FAST = 0, PLAIN = 1 };

// The palette's pictures as the main window draws them: twelve symbols in
// a world of this extent, each at this place.
constexpr int PALETTE_PICTURES = 12;
constexpr WORLD_POINT PALETTE_WORLD{156, 156};
constexpr WORLD_POINT PALETTE_PLACE{18, 18};

void redraw(ImageCanvas& canvas, const CIRCUIT_DATA& circuit, bool show_values) {
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    draw_grid(canvas);
    draw_circuit(canvas, circuit, show_values, show_values);
}

// Arguments: width, height, way, values shown (0 or 1).
void BM_WorstCaseRedraw(benchmark::State& run) {
    ImageCanvas canvas(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    canvas.set_plain_drawing(run.range(2) == PLAIN);
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    const bool values = run.range(3) != 0;
    redraw(canvas, circuit, values);
    for (auto _ : run) {
        redraw(canvas, circuit, values);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
    }
}

void BM_FullClearOfDrawnCanvas(benchmark::State& run) {
    ImageCanvas canvas(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    for (auto _ : run) {
        run.PauseTiming();
        redraw(canvas, circuit, false);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
        run.ResumeTiming();
        canvas.Cls();
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
    }
}

// Arguments: width, height, values shown (0 or 1).
void BM_FirstRedrawEmptyCaches(benchmark::State& run) {
    const int w = static_cast<int>(run.range(0)), h = static_cast<int>(run.range(1));
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    const bool values = run.range(2) != 0;
    for (auto _ : run) {
        ImageCanvas canvas(w, h);
        redraw(canvas, circuit, values);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
    }
}

void BM_FirstRedrawAfterResize(benchmark::State& run) {
    const int w = static_cast<int>(run.range(0)), h = static_cast<int>(run.range(1));
    ImageCanvas canvas(w, h);
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    const bool values = run.range(2) != 0;
    for (auto _ : run) {
        canvas.resize(w, h);
        redraw(canvas, circuit, values);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
    }
}

// The same redraw at a device pixel ratio of 2: a 3840 x 2160 screen at
// 200 % shows a canvas of 1536 x 648 canvas pixels in 3072 x 1296 device
// pixels. Arguments: width, height (canvas pixels), values shown (0 or 1).
void BM_WorstCaseRedrawAtRatio2(benchmark::State& run) {
    ImageCanvas canvas(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    canvas.set_device_pixel_ratio(2);
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    const bool values = run.range(2) != 0;
    redraw(canvas, circuit, values);
    for (auto _ : run) {
        redraw(canvas, circuit, values);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
    }
}

// Arguments: width, height (the larger size).
void BM_RedrawAfterResizeAmongSizes(benchmark::State& run) {
    using Clock = std::chrono::steady_clock;
    const int w = static_cast<int>(run.range(0)), h = static_cast<int>(run.range(1));
    const CIRCUIT_DATA circuit = worst_case_drawing_circuit();
    ImageCanvas canvas(w, h);
    std::vector<std::unique_ptr<ImageCanvas>> palette;
    for (int i = 0; i < PALETTE_PICTURES; ++i) palette.push_back(std::make_unique<ImageCanvas>(w / 10, h / 10));
    redraw(canvas, circuit, false);
    std::vector<double> resized, warm;
    int step = 0;
    for (auto _ : run) {
        ++step;
        const int nw = w - (step * 7) % (w / 20), nh = h - (step * 3) % (h / 20);
        for (int i = 0; i < PALETTE_PICTURES; ++i) {
            palette[i]->resize(nw / 10, nh / 10);
            palette[i]->SetAutoRedraw(true);
            palette[i]->Cls();
            draw_element(*palette[i], PALETTE_WORLD, kind_at_palette_slot(i), PALETTE_PLACE, rgb(0, 0, 0), 0, -1);
        }
        const auto start = Clock::now();
        canvas.resize(nw, nh);
        redraw(canvas, circuit, false);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
        const auto drawn = Clock::now();
        redraw(canvas, circuit, false);
        benchmark::DoNotOptimize(canvas.persistent_image().constBits());
        const auto again = Clock::now();
        resized.push_back(std::chrono::duration<double>(drawn - start).count());
        warm.push_back(std::chrono::duration<double>(again - drawn).count());
        run.SetIterationTime(resized.back());
    }
    std::sort(resized.begin(), resized.end());
    std::sort(warm.begin(), warm.end());
    const double r = resized.empty() ? 0 : resized[resized.size() / 2];
    const double m = warm.empty() ? 0 : warm[warm.size() / 2];
    run.counters["after_resize_ms"] = r * 1e3;
    run.counters["warm_ms"] = m * 1e3;
    run.counters["after_resize_per_warm"] = m > 0 ? r / m : 0;
}

void sizes(benchmark::internal::Benchmark* b, bool with_way) {
    for (auto [w, h] : {std::pair{1536, 648}, std::pair{3072, 1296}}) {
        if (!with_way) {
            b->Args({w, h});
            continue;
        }
        for (int way : {FAST, PLAIN}) {
            for (int values : {0, 1}) b->Args({w, h, way, values});
        }
    }
}

BENCHMARK(BM_FullClearOfDrawnCanvas)->ArgNames({"w", "h"})->Apply([](auto* b) {
                                                              sizes(b, false);
                                                          }) -> Unit(benchmark::kMillisecond);
void first_redraw_cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "values"})
        ->Args({1536, 648, 0})
        ->Args({1536, 648, 1})
        ->Args({3072, 1296, 0})
        ->Args({3072, 1296, 1})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_FirstRedrawEmptyCaches)->Apply(first_redraw_cases);
BENCHMARK(BM_FirstRedrawAfterResize)->Apply(first_redraw_cases);
BENCHMARK(BM_RedrawAfterResizeAmongSizes)
    ->ArgNames({"w", "h"})
    ->Args({1536, 648})
    ->Args({3072, 1296})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstCaseRedraw)
    ->ArgNames({"w", "h", "plain", "values"})
    ->Apply([](auto* b) { sizes(b, true); }) -> Unit(benchmark::kMillisecond) -> Repetitions(5)
        -> ReportAggregatesOnly(true);
BENCHMARK(BM_WorstCaseRedrawAtRatio2)
    ->ArgNames({"w", "h", "values"})
    ->Args({1536, 648, 0})
    ->Args({1536, 648, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
