// Start-up and memory of the desktop program beside the smallest Qt Widgets
// program, a program of its own (bench_empty_window: an empty maximised
// QMainWindow, built as a small executable of its own, so that its start
// loads what such a program loads and no more). Each figure comes from a
// fresh child process, so that every start begins with no QApplication and
// no warm caches of its own:
//
// - start-up, end to end as a user starts a program: from just before the
//   exec of the child (the loading of its executable and libraries
//   included) to the end of the first paint of its maximised main window
//   (the desktop program's window built as main() builds it); the figure
//   from the QApplication's construction on is reported beside it;
// - peak memory (ru_maxrss): the program with the largest circuit opened from
//   its file, solved and its truth table shown once, and then with the
//   simplification window open and 500 edit steps more, against the control
//   shown and painted.
//
// Left out: the window manager's and the display's work after the flush.
// The children run on the platform the benchmark runs on: under X (DISPLAY
// set, QT_QPA_PLATFORM unset) xcb, as users start the program; with no
// display, offscreen on a 1920 x 1080 screen, a variant that the label says
// (its flush is a copy into memory, and its ratios flatter neither side).
// The ratio counters are the figures; the control with one menu shows what
// loading the fonts alone costs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "files/kyk_file.h"
#include "first_paint.h"
#include "main_window/main_window.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_file_dialogs.h"
#include "toolkit/qt_message_sink.h"
#include "toolkit/qt_translations.h"
#include "toolkit/start_up.h"

namespace {

using namespace logikon;
using Clock = std::chrono::steady_clock;

constexpr const char* PROBE_FLAG = "--probe";

// ---------------------------------------------------------------------------
// Probe side: runs in the child, prints "<nanoseconds> <peak KiB> <end>", the
// end on the steady clock, which parent and child share.

// Shows a side window until it has painted once, then closes it.
class ShowOnceRunner : public ModalRunner {
public:
    int run_modal(QDialog& dialog) override {
        FirstPaint painted(dialog);
        dialog.show();
        painted.wait();
        dialog.reject();
        ++shown;
        return QDialog::Rejected;
    }
    int shown = 0;
};

// The resident memory now, in KiB.
long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Where the memory of a long session goes: the heap in use, the heap held
// free, and what a trim gives back, on stderr.
void tell_memory(const char* when) {
    const struct mallinfo2 m = mallinfo2();
    std::fprintf(stderr, "%s: resident %ld KiB, heap in use %zu KiB, held free %zu KiB, mapped %zu KiB\n", when,
                 resident_kib(), m.uordblks / 1024, m.fordblks / 1024, m.hblkhd / 1024);
}

// The objects main() builds, shown as main() shows them. steps: after the
// heavy use, the simplification window opened and that many edit steps
// (the value of W changed back and forth).
int probe_program(int argc, char** argv, bool heavy_use, int steps = 0) {
    const auto start = Clock::now();
    FontConfigLoader fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("LOGIKON"));
    install_greek_qt_texts(app);
    AppState state;
    QtMessageSink qt_sink;
    // A message would wait for a click; the loaded run records it instead.
    RecordingSink recording;
    ExecModalRunner exec_runner;
    ShowOnceRunner show_once;
    QtFileDialogs dialogs(nullptr);
    MainWindow window(state, heavy_use ? static_cast<MessageSink&>(recording) : qt_sink,
                      heavy_use ? static_cast<ModalRunner&>(show_once) : exec_runner, dialogs);
    qt_sink.set_parent(&window);
    QApplication::setWindowIcon(window.windowIcon());
    const FirstPaintThreads first_paint(window);
    FirstPaint painted(window);
    window.showMaximized();
    painted.wait();
    const auto painted_at = Clock::now();
    if (!heavy_use) {
        report_first_paint(start, painted_at);
        return 0;
    }

    // The largest circuit, opened from its file as the file manager opens
    // it, solved, and its truth table shown once.
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("WORST.KYK")).toStdString();
    RecordingSink quiet;
    if (!dir.isValid() || !save_circuit(path, worst_case_circuit(), quiet)) return 3;
    window.file_commands().open_path(path);
    window.solve();
    if (state.solver_failed || !recording.messages.empty()) return 4;
    window.action(QStringLiteral("MAIN_PIN_TRUE"))->trigger();
    if (show_once.shown != 1) return 5;
    QCoreApplication::processEvents();
    if (steps > 0) {
        window.show_simplification();
        QCoreApplication::processEvents();
        tell_memory("loaded, simplification shown");
        const std::size_t history_before = window.editing_state().history.undo_count();
        for (int k = 0; k < steps; ++k) {
            window.editor().change_value(ElementKind::w, static_cast<int16_t>(k % 2 == 0 ? 1 : 0));
            QCoreApplication::processEvents();
        }
        tell_memory("after the steps");
        const std::size_t history_steps = window.editing_state().history.undo_count() - history_before;
        std::fprintf(stderr, "history: %zu steps more, %zu KiB of snapshots\n", history_steps,
                     history_steps * sizeof(CIRCUIT_DATA) / 1024);
        const long peak = peak_kib();
        malloc_trim(0);
        tell_memory("after a trim");
        std::fprintf(stderr, "peak %ld KiB\n", peak);
    }
    report_first_paint(start, painted_at);
    return 0;
}

int run_probe(const std::string& kind, int argc, char** argv) {
    if (kind == "program") return probe_program(argc, argv, false);
    if (kind == "program-loaded") return probe_program(argc, argv, true);
    if (kind == "program-edited") return probe_program(argc, argv, true, 500);
    std::fprintf(stderr, "unknown probe %s\n", kind.c_str());
    return 2;
}

// ---------------------------------------------------------------------------
// Benchmark side.

struct ProbeResult {
    double seconds = 0;
    double from_exec_seconds = 0;  // from just before the fork
    double peak_kib = 0;
    bool ok = false;
};

ProbeResult probe(const char* kind) {
    int out[2];
    if (pipe(out) != 0) return {};
    const auto forked = Clock::now();
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        char self[] = "/proc/self/exe";
        char control[] = EMPTY_WINDOW_PROGRAM;
        char menu[] = "--menu";
        char flag[64];
        char name[64];
        std::snprintf(flag, sizeof flag, "%s", PROBE_FLAG);
        std::snprintf(name, sizeof name, "%s", kind);
        const std::string which = kind;
        if (which == "minimal" || which == "minimal-menu") {
            char* args[] = {control, which == "minimal-menu" ? menu : nullptr, nullptr};
            execv(control, args);
        } else {
            char* args[] = {self, flag, name, nullptr};
            execv(self, args);
        }
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ProbeResult result;
    long long ns = 0;
    long kib = 0;
    long long at = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(text.c_str(), "%lld %ld %lld", &ns, &kib, &at) == 3) {
        const auto since_fork = std::chrono::nanoseconds(at) - forked.time_since_epoch();
        result = {static_cast<double>(ns) / 1e9, std::chrono::duration<double>(since_fork).count(),
                  static_cast<double>(kib), true};
    }
    return result;
}

std::string platform_label() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform == nullptr ? "xcb" : std::string(platform).substr(0, std::string(platform).find(':'));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One child per iteration; the iteration's time is from just before its
// exec to its first paint.
void BM_StartupToFirstPaint(benchmark::State& run, const char* kind) {
    std::vector<double> own;
    for (auto _ : run) {
        const ProbeResult r = probe(kind);
        if (!r.ok) {
            run.SkipWithError("the probe failed");
            return;
        }
        own.push_back(r.seconds);
        run.SetIterationTime(r.from_exec_seconds);
    }
    run.SetLabel(platform_label());
    run.counters["from_application_ms"] = median(own) * 1e3;
}
BENCHMARK_CAPTURE(BM_StartupToFirstPaint, minimal, "minimal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToFirstPaint, minimal_with_menu, "minimal-menu")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToFirstPaint, logikon, "program")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The two starts interleaved, so that both see the same machine; the ratio of
// the medians is the figure.
void BM_StartupRatio(benchmark::State& run) {
    std::vector<double> program;
    std::vector<double> minimal;
    std::vector<double> program_from_exec;
    std::vector<double> minimal_from_exec;
    for (auto _ : run) {
        const ProbeResult m = probe("minimal");
        const ProbeResult p = probe("program");
        if (!m.ok || !p.ok) {
            run.SkipWithError("a probe failed");
            return;
        }
        minimal.push_back(m.seconds);
        program.push_back(p.seconds);
        minimal_from_exec.push_back(m.from_exec_seconds);
        program_from_exec.push_back(p.from_exec_seconds);
        run.SetIterationTime(p.from_exec_seconds);
    }
    run.SetLabel(platform_label());
    run.counters["minimal_ms"] = median(minimal_from_exec) * 1e3;
    run.counters["logikon_ms"] = median(program_from_exec) * 1e3;
    run.counters["ratio"] = median(program_from_exec) / median(minimal_from_exec);
    run.counters["minimal_from_application_ms"] = median(minimal) * 1e3;
    run.counters["logikon_from_application_ms"] = median(program) * 1e3;
    run.counters["ratio_from_application"] = median(program) / median(minimal);
}
BENCHMARK(BM_StartupRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PeakMemory(benchmark::State& run) {
    std::vector<double> program;
    std::vector<double> minimal;
    std::vector<double> minimal_menu;
    std::vector<double> edited;
    for (auto _ : run) {
        const ProbeResult m = probe("minimal");
        const ProbeResult mm = probe("minimal-menu");
        const ProbeResult p = probe("program-loaded");
        const ProbeResult e = probe("program-edited");
        if (!m.ok || !mm.ok || !p.ok || !e.ok) {
            run.SkipWithError("a probe failed");
            return;
        }
        minimal.push_back(m.peak_kib);
        minimal_menu.push_back(mm.peak_kib);
        program.push_back(p.peak_kib);
        edited.push_back(e.peak_kib);
        run.SetIterationTime(p.seconds);
    }
    run.SetLabel(platform_label());
    run.counters["minimal_KiB"] = median(minimal);
    // What the fonts alone add to a window with text.
    run.counters["minimal_with_menu_KiB"] = median(minimal_menu);
    run.counters["logikon_KiB"] = median(program);
    run.counters["ratio"] = median(program) / median(minimal);
    // The long session: the simplification window open and 500 edit steps
    // more (the probe tells on stderr where their memory goes).
    run.counters["logikon_edited_KiB"] = median(edited);
    run.counters["ratio_edited"] = median(edited) / median(minimal);
}
BENCHMARK(BM_PeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], PROBE_FLAG) == 0) {
        const std::string kind = argv[2];
        int qt_argc = 1;
        return run_probe(kind, qt_argc, argv);
    }
    // The children inherit the platform: xcb under X; with no display,
    // offscreen on a 1920 x 1080 screen.
    const std::string screen_file = (std::filesystem::temp_directory_path() / "logikon_startup_screen.json").string();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
        std::ofstream(screen_file) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,)"
                                      R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen_file).c_str(), 1);
    }
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        const std::filesystem::path runtime = std::filesystem::temp_directory_path() / "logikon-bench-runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
