/*
 * Polls every 10 ms from inside the dialog's own event loop, so the default 300 polls give a modal
 * window about three seconds to appear.
 */
#include "support/modal_answerer.h"

#include <QApplication>
#include <QDialog>

namespace logikon {

ModalAnswerer::ModalAnswerer(std::function<void(QWidget&)> answer, int max_polls) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, max_polls] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, since an answer that spins an event loop would
            // otherwise be polled again.
            timer_.stop();
            answered_ = true;
            answer_(*modal);
            return;
        }
        if (++polls_ >= max_polls) {
            timer_.stop();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
            }
        }
    });
    timer_.start();
}

}  // namespace logikon
