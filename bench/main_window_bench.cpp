// The main window itself: start-up (layout, twelve palette pictures, the
// empty canvas) and a pointer move over the costliest circuit to draw (every
// zone filled, every gate of the OR family, every input wired): the whole
// path from the mouse event to the pixels flushed. The window is shown
// maximised and exposed; each move goes to the window as the platform
// delivers it (Qt routes it to the canvas), then the posted paint runs (the
// widget's repaint and the flush of the back buffer) and a round trip to the
// window system waits for it to arrive. paints_per_move counts the canvas's
// paint events, to show that each move is painted.
//
// Run under a real X server to measure the flush: QT_QPA_PLATFORM=xcb with
// Xvfb and a window manager; the canvas is 1536 x 648 on a 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "circuit/message_sink.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace {

using namespace logikon;

void BM_MainWindowStartup(benchmark::State& run) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    for (auto _ : run) {
        MainWindow main_window(state, sink, runner, dialogs);
        benchmark::DoNotOptimize(main_window.canvas().ScaleWidth());
    }
}
BENCHMARK(BM_MainWindowStartup)->Unit(benchmark::kMillisecond);

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Shows the window maximised and waits until it is exposed and has painted.
bool show_exposed(QWidget& window) {
    window.showMaximized();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && (window.windowHandle() == nullptr || !window.windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

// mode: place with the OR tool (its ghost follows the pointer), or link
// (the port under the pointer circled).
void BM_CanvasPointerMove(benchmark::State& run) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow main_window(state, sink, runner, dialogs);
    if (!show_exposed(main_window)) run.SkipWithError("the window was not exposed");
    state.circuit = worst_case_drawing_circuit();
    if (run.range(0) == static_cast<int64_t>(EditMode::link)) {
        main_window.action(QStringLiteral("MENU_LINKS"))->trigger();
    } else {
        main_window.choose_tool(KIND_OR);
    }
    CanvasWidget* canvas_widget = main_window.canvas_widget();
    QWindow* window = main_window.windowHandle();
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    PaintCounter counter(*canvas_widget);
    int step = 0;
    for (auto _ : run) {
        const QPointF at(40 + (step * 37) % (canvas_widget->width() - 80),
                         30 + (step * 23) % (canvas_widget->height() - 60));
        ++step;
        const QPointF in_window = canvas_widget->mapTo(&main_window, at);
        QMouseEvent move(QEvent::MouseMove, in_window, window->mapToGlobal(in_window), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QGuiApplication::sendEvent(window, &move);
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
    }
    run.counters["canvas_px"] = canvas_widget->width() * canvas_widget->height();
    run.counters["paints_per_move"] = step > 0 ? static_cast<double>(counter.paints) / step : 0;
}
BENCHMARK(BM_CanvasPointerMove)
    ->ArgName("mode")
    ->Arg(static_cast<int64_t>(EditMode::place))
    ->Arg(static_cast<int64_t>(EditMode::link))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Unless told otherwise, an offscreen screen of 1920 x 1080, so that the
    // canvas has the size it has on a common desktop (1536 x 648).
    const std::string screen_file = (std::filesystem::temp_directory_path() / "logikon_bench_screen.json").string();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        std::ofstream(screen_file) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,)"
                                      R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen_file).c_str(), 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
