// The Greek texts of Qt's own parts: the standard buttons, the file dialog,
// the context menus of text boxes and scroll bars.
#pragma once

class QCoreApplication;

namespace logikon {

// Installs the built-in Greek translation of Qt's texts into app (which owns
// it from then on). False when it cannot be loaded.
bool install_greek_qt_texts(QCoreApplication& app);

}  // namespace logikon
