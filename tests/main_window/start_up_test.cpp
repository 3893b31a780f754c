// The start of the window: the toolbar's pictures drawn on a thread of their
// own are those the window's thread draws, and Qt's helper threads are held
// to one only until the window's first paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <future>

#include "main_window/main_window.h"
#include "main_window/toolbar_icons.h"
#include "toolkit/start_up.h"

namespace logikon {
namespace {

bool same_pixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.format() == b.format() && a.devicePixelRatio() == b.devicePixelRatio() && a == b;
}

TEST(StartUp, ToolbarPicturesDrawnOnAnotherThreadAreThoseOfTheWindowsThread) {
    for (double ratio : {1.0, 2.0}) {
        for (int button = 1; button <= TOOLBAR_POSITIONS; ++button) {
            // Each on a fresh thread: its fonts are loaded there first.
            const ToolbarPictures away =
                std::async(std::launch::async, [=] { return toolbar_pictures(button, ratio); }).get();
            const ToolbarPictures here = toolbar_pictures(button, ratio);
            // The finer picture only where the screen has more pixels.
            EXPECT_EQ(here.fine.isNull(), here.plain.isNull() || ratio == 1) << button;
            EXPECT_TRUE(same_pixels(away.plain, here.plain)) << button << " at " << ratio;
            EXPECT_TRUE(same_pixels(away.fine, here.fine)) << button << " at " << ratio;
        }
    }
    // The pictures with text show it (the button of the truth table).
    const QImage table = toolbar_pictures(6, 1).plain;
    ASSERT_FALSE(table.isNull());
    int red = 0;
    for (int y = 11; y < 20; ++y) {
        for (int x = 3; x < 16; ++x) red += qRed(table.pixel(x, y)) > 150 && qGreen(table.pixel(x, y)) < 120;
    }
    EXPECT_GT(red, 3);
}

TEST(StartUp, HelperThreadsAreHeldToOneOnlyUntilTheWindowHasPaintedOnce) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int usual = pool.maxThreadCount();
    QMainWindow window;
    window.resize(300, 200);
    {
        const FirstPaintThreads first_paint(window);
        EXPECT_EQ(pool.maxThreadCount(), 1);
        window.show();
        QElapsedTimer waited;
        waited.start();
        while (pool.maxThreadCount() == 1 && waited.elapsed() < 5000) QApplication::processEvents();
        EXPECT_EQ(pool.maxThreadCount(), usual);
        // Later paints leave it as it is.
        pool.setMaxThreadCount(usual + 1);
        window.repaint();
        QApplication::processEvents();
        EXPECT_EQ(pool.maxThreadCount(), usual + 1);
        pool.setMaxThreadCount(usual);
    }
    // A window that closes unpainted gives the threads back as well.
    {
        QMainWindow unshown;
        const FirstPaintThreads first_paint(unshown);
        EXPECT_EQ(pool.maxThreadCount(), 1);
    }
    EXPECT_EQ(pool.maxThreadCount(), usual);
}

// The settings an older run kept under Qt's stand-in organisation are taken
// over once: the keys the current file lacks, then the old file goes.
TEST(AdoptOldSettings, TakesOverWhatTheCurrentFileLacksOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old_file = dir.filePath(QStringLiteral("Unknown Organization/LOGIKON.conf"));
    {
        QSettings old(old_file, QSettings::IniFormat);
        old.setValue(QStringLiteral("last_folder"), QStringLiteral("/home/student/old"));
        old.setValue(QStringLiteral("recent_files"), QStringList{QStringLiteral("/home/student/a.KYK")});
    }
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("LOGIKON-adopt-test"));
    {
        QSettings current;
        current.clear();
        current.setValue(QStringLiteral("last_folder"), QStringLiteral("/home/student/new"));
    }
    adopt_old_settings(old_file);
    {
        QSettings current;
        EXPECT_EQ(current.value(QStringLiteral("last_folder")).toString(), QStringLiteral("/home/student/new"));
        EXPECT_EQ(current.value(QStringLiteral("recent_files")).toStringList(),
                  QStringList{QStringLiteral("/home/student/a.KYK")});
        current.clear();
    }
    EXPECT_FALSE(QFile::exists(old_file));
    adopt_old_settings(old_file);  // nothing left to take
    QCoreApplication::setOrganizationName(organisation);
}

}  // namespace
}  // namespace logikon
