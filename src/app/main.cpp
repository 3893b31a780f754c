// logikon: the desktop program. Builds the application's objects and runs
// the event loop.
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "circuit/app_state.h"
#include "main_window/main_window.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_file_dialogs.h"
#include "toolkit/qt_message_sink.h"
#include "toolkit/qt_translations.h"
#include "toolkit/start_up.h"

namespace {

const char* const NO_DISPLAY_MESSAGE =
    "logikon: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
    "start it on a desktop, or under a virtual display: xvfb-run -a logikon";
const char* const PROGRAM_NAME = "logikon";
const char* const DESCRIPTION =
    "LOGIKON: gates, variables and outputs on a grid, solved into Boolean expressions.\n"
    "Qt's own options (-platform, -display, -style, -reverse, ...) are taken as well.";
const char* const FILE_ARGUMENT = "FILE.KYK";
const char* const FILE_DESCRIPTION = "The circuit file to open.";
const char* const HELP_DESCRIPTION = "Print this help and exit.";
const char* const VERSION_DESCRIPTION = "Print the version and exit.";
const char* const EXAM_DESCRIPTION =
    "Exam mode: the simplification window hides the minimal forms, their loops and the steps.";
const char* const TOO_MANY_FILES = "too many arguments: one circuit file at most";
const char* const LANGUAGE_VALUE = "el|en";
const char* const LANGUAGE_DESCRIPTION =
    "The language of the window: el (Greek) or en (English). Without it, the one chosen in the menu "
    "LANGUAGE, else Greek for a Greek or a C/POSIX locale and English for any other.";
const char* const BAD_LANGUAGE = "--language: '%1' is not one of el, en";
// The desktop entry the window belongs to, for the task bar's icon and name.
const char* const DESKTOP_FILE_NAME = "org.logikon.logikon";

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's own options (those of QGuiApplication, QApplication and the X11
// platform), which QApplication takes out of the arguments itself: the
// options that take the next argument as their value, then the switches.
// Each may be written with one dash or two; -style and -stylesheet also as
// -style=VALUE.
constexpr std::string_view QT_OPTIONS_WITH_VALUE[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "style",
    "stylesheet",
};
constexpr std::string_view QT_OPTIONS_WITH_INLINE_VALUE[] = {"style", "stylesheet"};
constexpr std::string_view QT_SWITCHES[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// The options that choose where the window goes.
constexpr std::string_view QT_DISPLAY_OPTIONS[] = {"platform", "display"};

template <std::size_t N>
bool is_one_of(std::string_view name, const std::string_view (&names)[N]) {
    for (std::string_view candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

// The name of the Qt option arg is ("-platform", "--style=fusion"), or
// nothing; takes_next tells whether the next argument is its value.
std::optional<std::string_view> qt_option_name(std::string_view arg, bool& takes_next) {
    if (arg.size() < 2 || arg[0] != '-') return std::nullopt;
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const auto equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    takes_next = false;
    if (equals != std::string_view::npos) {
        if (is_one_of(name, QT_OPTIONS_WITH_INLINE_VALUE)) return name;
        return std::nullopt;
    }
    if (is_one_of(name, QT_OPTIONS_WITH_VALUE)) {
        takes_next = true;
        return name;
    }
    if (is_one_of(name, QT_SWITCHES)) return name;
    return std::nullopt;
}

// What the command line asks for, Qt's own options aside.
struct ProgramArguments {
    QStringList program_arguments;  // the program's name, then what is not Qt's
    bool names_display = false;     // -platform or -display is given
};

ProgramArguments split_arguments(int argc, char** argv) {
    ProgramArguments result;
    result.program_arguments << QString::fromLocal8Bit(argv[0]);
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool takes_next = false;
        const auto qt_option = options_ended ? std::nullopt : qt_option_name(arg, takes_next);
        if (!qt_option) {
            if (arg == "--") options_ended = true;
            result.program_arguments << QString::fromLocal8Bit(argv[i]);
            continue;
        }
        if (is_one_of(*qt_option, QT_DISPLAY_OPTIONS)) result.names_display = true;
        if (takes_next) ++i;
    }
    return result;
}

// The program's own options. A new option is one more entry here and its
// handling in main().
struct ProgramOptions {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QString::fromLatin1(HELP_DESCRIPTION)};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QString::fromLatin1(VERSION_DESCRIPTION)};
    QCommandLineOption exam{QStringLiteral("exam"), QString::fromLatin1(EXAM_DESCRIPTION)};
    QCommandLineOption language{QStringLiteral("language"), QString::fromLatin1(LANGUAGE_DESCRIPTION),
                                QString::fromLatin1(LANGUAGE_VALUE)};

    void add_to(QCommandLineParser& parser) const {
        parser.setApplicationDescription(QString::fromLatin1(DESCRIPTION));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(exam);
        parser.addOption(language);
        parser.addPositionalArgument(QString::fromLatin1(FILE_ARGUMENT), QString::fromLatin1(FILE_DESCRIPTION),
                                     QStringLiteral("[%1]").arg(QString::fromLatin1(FILE_ARGUMENT)));
    }
};

// The help text names the program from the application object; a core one is
// enough and needs no display.
QString help_text(const QCommandLineParser& parser) {
    int argc = 1;
    char name[] = "logikon";
    char* argv[] = {name, nullptr};
    QCoreApplication core(argc, argv);
    return parser.helpText();
}

// The file dialogs need the window as their parent, and the window needs the
// dialogs: the window gets this forwarder, which is pointed at the real
// dialogs once the window exists.
class WindowFileDialogs : public logikon::FileDialogs {
public:
    void set_window(QWidget* window) { dialogs_ = std::make_unique<logikon::QtFileDialogs>(window); }
    std::optional<std::string> choose_open_path(const std::string& start_folder = {}) override {
        return dialogs().choose_open_path(start_folder);
    }
    std::optional<std::string> choose_save_path(const std::string& suggested = {}) override {
        return dialogs().choose_save_path(suggested);
    }
    std::optional<std::string> choose_export_path(logikon::ExportKind kind, const std::string& suggested) override {
        return dialogs().choose_export_path(kind, suggested);
    }

private:
    logikon::FileDialogs& dialogs() {
        if (!dialogs_) set_window(nullptr);
        return *dialogs_;
    }
    std::unique_ptr<logikon::QtFileDialogs> dialogs_;
};

}  // namespace

int main(int argc, char** argv) {
    const ProgramArguments arguments = split_arguments(argc, argv);
    const ProgramOptions options;
    QCommandLineParser parser;
    options.add_to(parser);
    const bool parsed = parser.parse(arguments.program_arguments);
    if (parsed && parser.isSet(options.help)) {
        std::fputs(help_text(parser).toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (parsed && parser.isSet(options.version)) {
        std::printf("%s %s\n", PROGRAM_NAME, LOGIKON_VERSION);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    const QStringList files = parser.positionalArguments();
    std::optional<logikon::Language> asked_language;
    const bool language_known =
        !parsed || !parser.isSet(options.language) ||
        (asked_language = logikon::language_from_code(parser.value(options.language).toStdString())).has_value();
    if (!parsed || files.size() > 1 || !language_known) {
        const QString error = !parsed           ? parser.errorText()
                              : !language_known ? QString::fromLatin1(BAD_LANGUAGE).arg(parser.value(options.language))
                                                : QString::fromLatin1(TOO_MANY_FILES);
        const QString usage = help_text(parser).section(QLatin1Char('\n'), 0, 0);
        std::fprintf(stderr, "%s: %s\n%s\nTry '%s --help' for more information.\n", PROGRAM_NAME,
                     error.toLocal8Bit().constData(), usage.toLocal8Bit().constData(), PROGRAM_NAME);
        return 2;
    }

    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM") && !arguments.names_display) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_MESSAGE);
        return 1;
    }
    // The fonts are read while the application connects to the display.
    logikon::FontConfigLoader fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("LOGIKON"));
    // One organisation for every setting; what an older run kept under Qt's
    // stand-in name is taken over once.
    QApplication::setOrganizationName(QStringLiteral("LOGIKON"));
    logikon::adopt_old_settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                QStringLiteral("/Unknown Organization/LOGIKON.conf"));
    QApplication::setApplicationVersion(QString::fromLatin1(LOGIKON_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(DESKTOP_FILE_NAME));
    // Qt's own buttons, dialogs and menus speak the language the rest does.
    logikon::apply_language(app, logikon::start_language(asked_language));

    logikon::AppState state;
    logikon::QtMessageSink sink;
    logikon::ExecModalRunner runner;
    WindowFileDialogs dialogs;
    logikon::MainWindow window(state, sink, runner, dialogs);
    window.set_exam_mode(parser.isSet(options.exam));
    sink.set_parent(&window);
    dialogs.set_window(&window);
    QApplication::setWindowIcon(window.windowIcon());
    const logikon::FirstPaintThreads first_paint(window);
    window.showMaximized();
    if (!files.isEmpty()) window.file_commands().open_path(files.front().toStdString());
    return app.exec();
}
