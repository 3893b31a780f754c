// The start of the desktop program: work that the first frame needs but that
// can run beside the application's own start, and the first frame painted
// with a single helper thread.
#pragma once

#include <QObject>
#include <QString>
#include <thread>

class QWidget;

namespace logikon {

// Reads fontconfig's configuration and its font cache on a thread of its own
// (most of what setting up the fonts costs: 6 to 8 ms here). Made before the
// QApplication, whose making takes longer than the reading and needs no font,
// so that the first text finds the fonts read. Waits for the thread when
// destroyed.
class FontConfigLoader {
public:
    FontConfigLoader();
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

    // Returns once the fonts are read.
    void wait();

private:
    std::thread thread_;
};

// Qt fills long runs of one-pixel spans (a line across the toolbar, a scroll
// bar's groove) on its pool of helper threads. At the start none of them is
// running yet, and every fill starts or wakes up to one per core and waits
// for them: the first frame costs several times its painting. From its making
// until the first paint of window has ended, the pool has one thread; then it
// gets back the size it had. The pixels are the same either way.
class FirstPaintThreads : public QObject {
public:
    explicit FirstPaintThreads(QWidget& window);
    ~FirstPaintThreads() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget& window_;
    int usual_threads_;
    bool painted_ = false;
};

// The settings live under one organisation name, LOGIKON (where the
// simplification window always kept its own). Settings an older run kept
// under Qt's stand-in organisation ("Unknown Organization") in the file
// old_file are taken over once, each key the new file lacks, and the old
// file is removed. Nothing happens when there is none.
void adopt_old_settings(const QString& old_file);

}  // namespace logikon
