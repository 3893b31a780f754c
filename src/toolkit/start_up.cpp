#include "toolkit/start_up.h"

#include <QFile>
#include <QSettings>

#include <fontconfig/fontconfig.h>

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace logikon {

FontConfigLoader::FontConfigLoader() : thread_([] { FcInit(); }) {}

FontConfigLoader::~FontConfigLoader() {
    wait();
}

void FontConfigLoader::wait() {
    if (thread_.joinable()) thread_.join();
}

FirstPaintThreads::FirstPaintThreads(QWidget& window)
    : window_(window), usual_threads_(QThreadPool::globalInstance()->maxThreadCount()) {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    window_.installEventFilter(this);
}

FirstPaintThreads::~FirstPaintThreads() {
    restore();
}

bool FirstPaintThreads::eventFilter(QObject* watched, QEvent* event) {
    // The window's own paint event comes first in its paint pass; a zero
    // timer fires once the whole pass has returned to the event loop.
    if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, [this] { restore(); });
    }
    return false;
}

void FirstPaintThreads::restore() {
    window_.removeEventFilter(this);
    QThreadPool::globalInstance()->setMaxThreadCount(usual_threads_);
}

void adopt_old_settings(const QString& old_file) {
    if (!QFile::exists(old_file)) return;
    {
        QSettings old(old_file, QSettings::IniFormat);
        QSettings current;
        for (const QString& key : old.allKeys()) {
            if (!current.contains(key)) current.setValue(key, old.value(key));
        }
        current.sync();
        if (current.status() != QSettings::NoError) return;  // kept for the next run
    }
    QFile::remove(old_file);
}

}  // namespace logikon
