// The entry point of logikon-cli-drawing.so: the drawing commands with the
// GUI application they need, made for the one command and gone after it.
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/drawing_module.h"
#include "texts/texts.h"

namespace {

void prepare_qt_environment() {
    // The offscreen platform draws with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a desktop session (a grading script, a server) there is no
    // runtime folder; give Qt a private one so that stderr carries only the
    // program's own messages.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::string dir = "/tmp/logikon-runtime-" + std::to_string(::getuid());
        ::mkdir(dir.c_str(), 0700);
        struct stat st {};
        if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            ::chmod(dir.c_str(), 0700);
            qputenv("XDG_RUNTIME_DIR", dir.c_str());
        }
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int logikon_cli_drawing_command(const char* name,
                                                                                  const std::vector<std::string>& args,
                                                                                  std::ostream& out,
                                                                                  std::ostream& err) {
    prepare_qt_environment();
    // The module holds a catalogue of its own: the dispatcher's choice of
    // language reaches it through the variable it sets for the run.
    const char* language = std::getenv("LOGIKON_LANGUAGE");
    const logikon::ScopedLanguage run_language(
        logikon::language_from_code(language != nullptr ? language : "").value_or(logikon::Language::greek));
    // The program's name only: the command's arguments are its own, not Qt's.
    char program[] = "logikon-cli";
    char* argv[] = {program, nullptr};
    int argc = 1;
    QGuiApplication app(argc, argv);
    if (std::string_view(name) == "render") return logikon::render_command(args, out, err);
    return logikon::report_command(args, out, err);
}

// The entry's type is the one the loader calls through.
static_assert(std::is_same_v<decltype(&logikon_cli_drawing_command), logikon::DrawingEntry>);
