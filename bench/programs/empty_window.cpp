// The smallest Qt Widgets program with a window, the control the desktop
// program's start is measured against: an empty maximised QMainWindow
// (with --menu, one menu in its menu bar, so that the start loads the fonts
// as every window with text does), which prints its first paint's figure
// (programs/first_paint.h) and exits.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "first_paint.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const bool with_menu = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    QMainWindow window;
    if (with_menu) window.menuBar()->addMenu(QStringLiteral("ΑΡΧΕΙΟ"))->addAction(QStringLiteral("EXIT"));
    FirstPaint painted(window);
    window.showMaximized();
    painted.wait();
    report_first_paint(start, std::chrono::steady_clock::now());
    return 0;
}
