// Answers a real modal window from a timer, for the few tests that drive
// Qt's own dialogs instead of the scripted seams.
#pragma once

#include <QTimer>
#include <functional>

class QWidget;

namespace logikon {

// Polls for the active modal window and hands it to answer once. After
// max_polls polls without one it rejects every open dialog, so that exec()
// returns and the test fails instead of hanging.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget&)> answer, int max_polls = 300);

    bool answered() const { return answered_; }

private:
    std::function<void(QWidget&)> answer_;
    QTimer timer_;
    int polls_ = 0;
    bool answered_ = false;
};

}  // namespace logikon
