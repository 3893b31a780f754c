// Messages as modal QMessageBoxes with the program's title as caption.
#pragma once

#include "circuit/message_sink.h"

class QWidget;

namespace logikon {

class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }
    Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                        const std::string& caption = {}) override;

private:
    QWidget* parent_;
};

}  // namespace logikon
