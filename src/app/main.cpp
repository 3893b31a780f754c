// logikon: the desktop program. Builds the application's objects and runs
// the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "main_window/form_x.h"
#include "model/app_state.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_message_sink.h"

namespace {

const char* const NO_DISPLAY_MESSAGE =
    "logikon: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
    "start it on a desktop, or under a virtual display: xvfb-run -a logikon";

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The file dialogs need the window as their parent, and the window needs the
// dialogs: the window gets this forwarder, which is pointed at the real
// dialogs once the window exists.
class WindowFileDialogs : public logikon::FileDialogs {
public:
    void set_window(QWidget* window) { dialogs_ = std::make_unique<logikon::QtFileDialogs>(window); }
    std::optional<std::string> choose_open_path() override { return dialogs().choose_open_path(); }
    std::optional<std::string> choose_save_path() override { return dialogs().choose_save_path(); }

private:
    logikon::FileDialogs& dialogs() {
        if (!dialogs_) set_window(nullptr);
        return *dialogs_;
    }
    std::unique_ptr<logikon::QtFileDialogs> dialogs_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_MESSAGE);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LOGIKON"));

    logikon::AppState state;
    logikon::QtMessageSink sink;
    logikon::ExecModalRunner runner;
    WindowFileDialogs dialogs;
    logikon::FormX window(state, sink, runner, dialogs);
    sink.set_parent(&window);
    dialogs.set_window(&window);
    QApplication::setWindowIcon(window.windowIcon());
    window.showMaximized();
    return app.exec();
}
