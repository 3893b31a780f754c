/*
 * Runs a dialog in a nested event loop until it closes.
 */
#include "toolkit/modal_runner.h"

#include <QDialog>

namespace logikon {

int ExecModalRunner::run_modal(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace logikon
