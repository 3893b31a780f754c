// The end of a window's first paint pass, as the start-up benchmark and its
// control program note it: the first paint event of the window or a child
// starts it; a zero timer fires once the whole pass (and its flush) has
// returned to the event loop. The figure a start prints is
// "<nanoseconds> <peak KiB> <end>", the end on the steady clock, which the
// benchmark and its children share.
#pragma once

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

    // Runs the event loop until the first paint of the window has completed.
    void wait() {
        if (!done_) loop_.exec();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!started_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == &window_ || window_.isAncestorOf(widget)) {
                started_ = true;
                QTimer::singleShot(0, this, [this] {
                    done_ = true;
                    loop_.quit();
                });
            }
        }
        return false;
    }

private:
    QWidget& window_;
    QEventLoop loop_;
    bool started_ = false;
    bool done_ = false;
};

inline long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline void report_first_paint(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
    const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
    std::printf("%lld %ld %lld\n", static_cast<long long>(ns), peak_kib(), static_cast<long long>(at));
}
