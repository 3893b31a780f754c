// Test main for tests that need a QApplication. When CTest only lists the
// tests it runs before any application exists, so listing works anywhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "toolkit/qt_translations.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // --scale-factor=F: every screen has a device pixel ratio of F.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale-factor=", 15) == 0) setenv("QT_SCALE_FACTOR", argv[i] + 15, 1);
    }
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        QByteArray dir = QDir::tempPath().toUtf8() + "/logikon-test-runtime";
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", dir.constData(), 1);
    } else {
        QDir().mkpath(QString::fromUtf8(std::getenv("XDG_RUNTIME_DIR")));
    }
    // Settings the windows keep (sizes) go to a folder of this run's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    // As in the program: Qt's own parts in Greek.
    if (!logikon::install_greek_qt_texts(app)) return 1;
    return RUN_ALL_TESTS();
}
