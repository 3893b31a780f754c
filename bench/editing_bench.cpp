// A pointer move in link mode over the costliest circuit to draw (every zone
// filled, every gate of the OR family, every input wired), beside the bare
// full redraw that every move starts with. One loop alternates the two, so
// that their ratio is measured pairwise, on the same machine load and the
// same caches.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "editing/editor.h"
#include "model/message_sink.h"
#include "raster/image_canvas.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

constexpr int CANVAS_WIDTH = 1536;
constexpr int CANVAS_HEIGHT = 648;

// draw_scene as the main window draws it with no tool chosen.
class RedrawHost : public EditorHost {
public:
    RedrawHost(Canvas& canvas, const AppState& state) : canvas_(canvas), state_(state) {}
    void draw_scene() override {
        draw_grid(canvas_);
        draw_circuit(canvas_, state_.circuit, state_.circuit_solved, false);
    }
    void redraw_palette() override {}
    void show_value_dialog() override {}
    void show_hint(double, double, double, double) override {}
    void hide_hint() override {}

private:
    Canvas& canvas_;
    const AppState& state_;
};

void full_redraw(ImageCanvas& canvas, const CIRCUIT_DATA& circuit) {
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    draw_grid(canvas);
    draw_circuit(canvas, circuit, false, false);
    canvas.SetAutoRedraw(false);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A drag from the output of an element in the middle of the circuit, the
// pointer now on an input of a later gate: the hit test circles that port
// and the band runs across the canvas. Each iteration: the move, then the
// bare full redraw on a canvas of its own; the iteration's time is the
// move's, the counters give both medians and move / redraw.
void BM_LinkModePointerMoveBesideFullRedraw(benchmark::State& run) {
    using Clock = std::chrono::steady_clock;
    ImageCanvas canvas(CANVAS_WIDTH, CANVAS_HEIGHT);
    ImageCanvas bare(CANVAS_WIDTH, CANVAS_HEIGHT);
    AppState state;
    state.circuit = worst_case_drawing_circuit();
    state.tool_kind = KIND_NONE;
    EditingState window;
    RecordingSink sink;
    RedrawHost host(canvas, state);
    Editor editor(state, window, canvas, sink, host);
    editor.enter_link_mode();
    const int e = 40;
    const CANVAS_POINT from = world_to_canvas(port_layout(state.circuit.kind[e]).out, canvas,
                                              element_size(state.circuit.kind[e]), state.circuit.pos[e]);
    editor.press(BUTTON_LEFT, 0, from.x, from.y);
    if (!window.gesture.active) run.SkipWithError("the press hit no port");
    const int g = 70;
    const CANVAS_POINT to = world_to_canvas(port_layout(state.circuit.kind[g]).in1, canvas,
                                            element_size(state.circuit.kind[g]), state.circuit.pos[g]);
    full_redraw(bare, state.circuit);
    std::vector<double> moves, redraws;
    for (auto _ : run) {
        const auto start = Clock::now();
        editor.move(to.x, to.y);
        benchmark::DoNotOptimize(canvas.composed_image().constBits());
        const auto moved = Clock::now();
        full_redraw(bare, state.circuit);
        benchmark::DoNotOptimize(bare.persistent_image().constBits());
        const auto redrawn = Clock::now();
        moves.push_back(std::chrono::duration<double>(moved - start).count());
        redraws.push_back(std::chrono::duration<double>(redrawn - moved).count());
        run.SetIterationTime(moves.back());
    }
    const double move_median = median(moves), redraw_median = median(redraws);
    run.counters["move_ms"] = move_median * 1e3;
    run.counters["redraw_ms"] = redraw_median * 1e3;
    run.counters["move_per_redraw"] = redraw_median > 0 ? move_median / redraw_median : 0;
}
BENCHMARK(BM_LinkModePointerMoveBesideFullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QPainter text needs a font database: a gui application on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
