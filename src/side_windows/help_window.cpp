/*
 * Builds the help file's path from the running executable's folder, so the current directory plays
 * no part in it.
 */
#include "side_windows/help_window.h"

#include <QCoreApplication>

namespace logikon {

QString help_file_path() { return QCoreApplication::applicationDirPath() + QStringLiteral("/HELP.TXT"); }
void show_help_window(QWidget*, const QString&, MessageSink&, ModalRunner&) {}
std::string about_text() { return {}; }
void show_about_box(MessageSink&) {}

}  // namespace logikon
