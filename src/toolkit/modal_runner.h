// Shows side windows modally. The program runs them with exec(); tests pass
// a runner that inspects and answers the window without blocking.
#pragma once

class QDialog;

namespace logikon {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the dialog modally and returns its result (QDialog::Accepted or
    // QDialog::Rejected) once it is closed.
    virtual int run_modal(QDialog& dialog) = 0;
};

class ExecModalRunner : public ModalRunner {
public:
    int run_modal(QDialog& dialog) override;
};

}  // namespace logikon
