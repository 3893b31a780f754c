// The main window itself, end to end inside the process: start-up (layout,
// twelve palette pictures, the empty canvas), a pointer move over the
// costliest circuit to draw (every zone filled, every gate of the OR family,
// every input wired) and a resize of the window. A move goes to the window as
// the platform delivers it (Qt routes it to the canvas), then the posted
// paint runs (the widget's repaint and the flush of the back buffer) and a
// round trip to the window system waits for it to arrive; a resize is the
// window's new geometry, its layout, the canvas drawn again and painted,
// beside the same resize of a Qt window with the same menus and toolbar.
// paints_per_move counts the canvas's paint events (each move must paint),
// draws_per_resize the canvas's full draws (one is enough).
//
// Left out: the window system's own work after the flush (composition, the
// display), which only an outside measure sees (XTest event to the canvas's
// last XDamage). Under the offscreen platform (the default) the flush is a
// copy into memory; run under a real X server to include it:
// QT_QPA_PLATFORM=xcb with Xvfb and a window manager.
//
// Options (before the benchmark's own): --screen=WxH, the offscreen screen
// in device pixels (1920x1080 unless told); --scale=F, the device pixel
// ratio (QT_SCALE_FACTOR; 1 unless told). On 1920 x 1080 at 1 the canvas is
// 1536 x 648 canvas pixels; on 3840 x 2160 at 1.5 it is 2048 x 864 canvas
// pixels and 3072 x 1296 device pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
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

// mode place: the OR tool chosen, the pointer stepping across the canvas,
// its ghost following. mode link: a drag from the output of an element in
// the middle of the circuit, the pointer stepping from port to port of the
// other elements (each one circled as the band reaches it) and across the
// canvas between them, so that every move paints the band and the circles.
void BM_CanvasPointerMove(benchmark::State& run) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow main_window(state, sink, runner, dialogs);
    if (!show_exposed(main_window)) run.SkipWithError("the window was not exposed");
    state.circuit = worst_case_drawing_circuit();
    CanvasWidget* canvas_widget = main_window.canvas_widget();
    QWindow* window = main_window.windowHandle();
    const bool link = run.range(0) == static_cast<int64_t>(EditMode::link);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF in_window = canvas_widget->mapTo(&main_window, at);
        QMouseEvent event(type, in_window, window->mapToGlobal(in_window), button, held, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &event);
    };
    const auto port = [&](int e, bool out) {
        const CIRCUIT_DATA& c = state.circuit;
        const PORT_LAYOUT l = port_layout(c.kind[e]);
        const CANVAS_POINT p =
            world_to_canvas(out ? l.out : l.in[0], main_window.canvas(), element_size(c.kind[e]), c.pos[e]);
        return QPointF(p.x, p.y);
    };
    std::vector<QPointF> ports;
    if (link) {
        main_window.action(QStringLiteral("MENU_LINKS"))->trigger();
        for (int e = 0; e < SLOT_COUNT; ++e) {
            if (state.circuit.elem_used[e] && e != 40) ports.push_back(port(e, false));
        }
        send(QEvent::MouseButtonPress, port(40, true), Qt::LeftButton, Qt::LeftButton);
    } else {
        main_window.choose_tool(KIND_OR);
    }
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    PaintCounter counter(*canvas_widget);
    int step = 0;
    for (auto _ : run) {
        QPointF at(40 + (step * 37) % (canvas_widget->width() - 80), 30 + (step * 23) % (canvas_widget->height() - 60));
        if (link && step % 2 == 0 && !ports.empty()) at = ports[(step / 2) % ports.size()];
        ++step;
        send(QEvent::MouseMove, at, Qt::NoButton, link ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
    }
    if (link) send(QEvent::MouseButtonRelease, port(40, true), Qt::LeftButton, Qt::NoButton);
    run.counters["canvas_px"] = canvas_widget->width() * canvas_widget->height();
    run.counters["ratio"] = canvas_widget->devicePixelRatioF();
    run.counters["paints_per_move"] = step > 0 ? static_cast<double>(counter.paints) / step : 0;
}
BENCHMARK(BM_CanvasPointerMove)
    ->ArgName("mode")
    ->Arg(static_cast<int64_t>(EditMode::place))
    ->Arg(static_cast<int64_t>(EditMode::link))
    ->Unit(benchmark::kMillisecond);

// Shows a window that is not maximised and waits until it is exposed.
bool show_at(QWidget& window, QSize size) {
    window.resize(size);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && (window.windowHandle() == nullptr || !window.windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

// One resize of a shown window, to its last pixel: the new geometry, the
// layout, the drawing, the paint and the flush, the round trip.
double resize_once(QWidget& window, QSize size) {
    QElapsedTimer timer;
    timer.start();
    window.resize(size);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

// The window resized between two sizes in turn (90 % and 80 % of the
// screen's free area), as a user drags its corner, with the costliest
// circuit to draw on the canvas; beside it, in the same loop, the control:
// a Qt main window with the same menus and toolbar (the same actions) and
// an empty central widget. The iteration's time is the program's resize;
// control_ms and per_control compare the medians on the same load.
void BM_WindowResize(benchmark::State& run) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow main_window(state, sink, runner, dialogs);
    state.circuit = worst_case_drawing_circuit();
    QMainWindow control;
    for (QAction* menu : main_window.menuBar()->actions()) {
        if (menu->menu() != nullptr) control.menuBar()->addMenu(menu->menu());
    }
    QToolBar* tools = control.addToolBar(QStringLiteral("tools"));
    for (QAction* item : main_window.toolbar()->actions()) tools->addAction(item);
    control.setCentralWidget(new QWidget(&control));
    const QSize screen = main_window.screen()->availableGeometry().size();
    const QSize large = screen * 0.9;
    const QSize small = screen * 0.8;
    if (!show_at(main_window, large) || !show_at(control, large)) run.SkipWithError("a window was not exposed");
    ImageCanvas& canvas = main_window.canvas();
    const uint64_t draws_before = canvas.clears();
    std::vector<double> program, controls;
    int step = 0;
    for (auto _ : run) {
        const QSize size = step % 2 == 0 ? small : large;
        ++step;
        program.push_back(resize_once(main_window, size));
        controls.push_back(resize_once(control, size));
        run.SetIterationTime(program.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    run.counters["ratio"] = main_window.devicePixelRatioF();
    run.counters["draws_per_resize"] = step > 0 ? static_cast<double>(canvas.clears() - draws_before) / step : 0;
    run.counters["logikon_ms"] = median(program) * 1e3;
    run.counters["control_ms"] = median(controls) * 1e3;
    run.counters["per_control"] = median(controls) > 0 ? median(program) / median(controls) : 0;
}
BENCHMARK(BM_WindowResize)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --screen=WxH and --scale=F are this program's; the rest go to the
    // benchmark library.
    std::string screen = "1920x1080";
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--screen=", 0) == 0) {
            screen = arg.substr(9);
        } else if (arg.rfind("--scale=", 0) == 0) {
            setenv("QT_SCALE_FACTOR", arg.substr(8).c_str(), 1);
        } else {
            rest.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    // Unless told otherwise, an offscreen screen of the size asked for.
    const std::string screen_file = (std::filesystem::temp_directory_path() / "logikon_bench_screen.json").string();
    const std::size_t by = screen.find('x');
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && by != std::string::npos) {
        std::ofstream(screen_file) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": )"
                                   << screen.substr(0, by) << R"(, "height": )" << screen.substr(by + 1)
                                   << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen_file).c_str(), 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
