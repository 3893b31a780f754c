// A pointer move over the costliest circuit to draw (every zone filled,
// every gate of the OR family, every input wired), in link mode with the
// band of a drag and in place mode with the ghost of a tool, beside the bare
// full redraw of the circuit. The editor draws the move as the main window
// does, over the still picture of the grid and the circuit (which the window
// draws again in full only when they change). One loop alternates the move
// and the full redraw, so that their ratio is measured pairwise, on the same
// machine load and the same caches.
// Left out: painting the changed region on a widget and its flush
// (main_window_bench measures the move end to end).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "drawing/wires.h"
#include "editing/editor.h"
#include "raster/image_canvas.h"
#include "raster/live_scene.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

constexpr int CANVAS_WIDTH = 1536;
constexpr int CANVAS_HEIGHT = 648;

// The scene as the main window draws it: a move over the still picture.
class RedrawHost : public EditorHost {
public:
    RedrawHost(ImageCanvas& canvas, const AppState& state, const EditingState& editing)
        : canvas_(canvas), state_(state), editing_(editing), live_(canvas) {}
    void draw_scene() override { logikon::draw_scene(canvas_, state_.circuit, view()); }
    void begin_frame() override { live_.begin_frame(state_.circuit, view()); }
    void end_frame() override { live_.end_frame(); }
    void redraw_palette() override {}
    void show_value_dialog() override {}
    void show_hint(double, double, double, double) override {}
    void hide_hint() override {}

private:
    SceneView view() const {
        SceneView v;
        v.tool_kind = state_.tool_kind;
        v.ghost_pos = editing_.ghost_pos;
        return v;
    }

    ImageCanvas& canvas_;
    const AppState& state_;
    const EditingState& editing_;
    LiveScene live_;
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

// mode link: a drag from the output of an element in the middle of the
// circuit, the pointer stepping from the input of one element to the next
// and across the canvas between them: the hit test circles the ports within
// reach and the band runs across the canvas, a new stretch of it each move. mode place: the OR tool
// chosen, the pointer stepping across the canvas, its ghost following.
// Each iteration: the move, then the bare full redraw on a canvas of its
// own; the iteration's time is the move's, the counters give both medians
// and move / redraw.
void BM_PointerMoveBesideFullRedraw(benchmark::State& run) {
    using Clock = std::chrono::steady_clock;
    const bool link = run.range(0) == static_cast<int64_t>(EditMode::link);
    ImageCanvas canvas(CANVAS_WIDTH, CANVAS_HEIGHT);
    ImageCanvas bare(CANVAS_WIDTH, CANVAS_HEIGHT);
    AppState state;
    state.circuit = worst_case_drawing_circuit();
    state.tool_kind = KIND_NONE;
    EditingState window;
    RecordingSink sink;
    RedrawHost host(canvas, state, window);
    Editor editor(state, window, canvas, sink, host);
    CANVAS_POINT to{};
    std::vector<CANVAS_POINT> ports;
    if (link) {
        editor.enter_link_mode();
        const int e = 40;
        const CANVAS_POINT from = world_to_canvas(port_layout(state.circuit.kind[e]).out, canvas,
                                                  element_size(state.circuit.kind[e]), state.circuit.pos[e]);
        editor.press(BUTTON_LEFT, 0, from.x, from.y);
        if (!window.gesture.active) run.SkipWithError("the press hit no port");
        for (int g = 0; g < SLOT_COUNT; ++g) {
            if (!state.circuit.elem_used[g] || g == e) continue;
            ports.push_back(world_to_canvas(port_layout(state.circuit.kind[g]).in[0], canvas,
                                            element_size(state.circuit.kind[g]), state.circuit.pos[g]));
        }
    } else {
        state.tool_kind = KIND_OR;
    }
    full_redraw(bare, state.circuit);
    std::vector<double> moves, redraws;
    int step = 0;
    for (auto _ : run) {
        to = {40.0 + (step * 37) % (CANVAS_WIDTH - 80), 30.0 + (step * 23) % (CANVAS_HEIGHT - 60)};
        if (link && step % 2 == 0 && !ports.empty()) to = ports[(step / 2) % ports.size()];
        ++step;
        const auto start = Clock::now();
        editor.move(to.x, to.y);
        benchmark::DoNotOptimize(canvas.composed_image().constBits());
        benchmark::DoNotOptimize(canvas.changed_region().rectCount());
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
BENCHMARK(BM_PointerMoveBesideFullRedraw)
    ->ArgName("mode")
    ->Arg(static_cast<int64_t>(EditMode::link))
    ->Arg(static_cast<int64_t>(EditMode::place))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
