#include <QGuiApplication>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    // Rendering needs fonts, hence a GUI application; the offscreen platform
    // lets it run on a machine with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return logikon::run_cli(args, std::cout, std::cerr);
}
