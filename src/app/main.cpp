// logikon: the desktop program. Builds the application's objects and runs
// the event loop.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "main_window/main_window.h"
#include "model/app_state.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_message_sink.h"

namespace {

const char* const NO_DISPLAY_MESSAGE =
    "logikon: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
    "start it on a desktop, or under a virtual display: xvfb-run -a logikon";
const char* const USAGE_MESSAGE = "logikon: too many arguments; usage: logikon [FILE.KYK]";
// The desktop entry the window belongs to, for the task bar's icon and name.
const char* const DESKTOP_FILE_NAME = "org.logikon.logikon";

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's own options that choose where the window goes.
bool names_display(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform" || arg == "-display" || arg == "--display") return true;
    }
    return false;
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
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM") && !names_display(argc, argv)) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_MESSAGE);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LOGIKON"));
    QApplication::setDesktopFileName(QString::fromLatin1(DESKTOP_FILE_NAME));
    // Qt has taken its own options (-platform, -display, ...) out by now; what
    // is left is at most the circuit file the file manager hands over.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2) {
        std::fprintf(stderr, "%s\n", USAGE_MESSAGE);
        return 2;
    }

    logikon::AppState state;
    logikon::QtMessageSink sink;
    logikon::ExecModalRunner runner;
    WindowFileDialogs dialogs;
    logikon::MainWindow window(state, sink, runner, dialogs);
    sink.set_parent(&window);
    dialogs.set_window(&window);
    QApplication::setWindowIcon(window.windowIcon());
    window.showMaximized();
    if (arguments.size() == 2) window.file_commands().open_path(arguments.at(1).toStdString());
    return app.exec();
}
