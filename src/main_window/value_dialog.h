// The 0/1 chooser. The caller fills dialog_value, dialog_var_name and
// dialog_confirmed (false) of the state, runs the dialog modally and acts
// only when dialog_confirmed has become true, taking dialog_value.
#pragma once

#include <QDialog>

#include "circuit/app_state.h"

class QRadioButton;
class QPushButton;

namespace logikon {

class ValueDialog : public QDialog {
    Q_OBJECT
public:
    // Takes its caption and preselection from the state.
    ValueDialog(AppState& state, QWidget* parent = nullptr);

    QRadioButton* option(int value) const;
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

protected:
    // The keys 0 and 1 (main row or keypad) choose that value and confirm.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    AppState& state_;
    QRadioButton* options_[2];
    QPushButton* ok_button_;
    QPushButton* cancel_button_;
};

}  // namespace logikon
