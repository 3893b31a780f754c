// The main window itself: start-up (layout, twelve palette pictures, the
// empty canvas) and a pointer move over the largest circuit delivered to the
// canvas widget as a real mouse event, repaint of the widget included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "model/message_sink.h"
#include "support/circuit_builder.h"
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

// mode: 0 place with the AND tool, 2 link.
void BM_CanvasPointerMove(benchmark::State& run) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow main_window(state, sink, runner, dialogs);
    main_window.show();
    state.circuit = worst_case_circuit();
    if (run.range(0) == static_cast<int64_t>(EditMode::link)) {
        main_window.action(QStringLiteral("MENU_LINKS"))->trigger();
    } else {
        main_window.choose_tool(KIND_AND);
    }
    CanvasWidget* canvas_widget = main_window.canvas_widget();
    int step = 0;
    for (auto _ : run) {
        const QPointF at(40 + (step * 37) % (canvas_widget->width() - 80), 30 + (step * 23) % (canvas_widget->height() - 60));
        ++step;
        QMouseEvent move(QEvent::MouseMove, at, canvas_widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas_widget, &move);
        canvas_widget->repaint();
    }
    run.counters["canvas_px"] = canvas_widget->width() * canvas_widget->height();
}
BENCHMARK(BM_CanvasPointerMove)->Arg(static_cast<int64_t>(EditMode::place))->Arg(static_cast<int64_t>(EditMode::link))->Unit(benchmark::kMillisecond);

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
