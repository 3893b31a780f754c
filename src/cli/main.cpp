#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>

#include "cli/command_output.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    logikon::hold_standard_descriptors();
    // Rendering needs fonts, hence a GUI application; the offscreen platform
    // lets it run on a machine with no display.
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
    // A write past the file size limit fails with its error instead of
    // ending the program, so that the failure is reported and cleaned up.
    std::signal(SIGXFSZ, SIG_IGN);
    // simplify and exercise draw nothing and need no GUI application.
    std::optional<QGuiApplication> app;
    const std::string command = argc < 2 ? std::string() : std::string(argv[1]);
    if (command != "simplify" && command != "exercise") app.emplace(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    logikon::DescriptorBuffer standard_output(STDOUT_FILENO);
    std::ostream out(&standard_output);
    return logikon::run_cli(args, out, std::cerr);
}
