// The help window FRM_HELP and the About box.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace logikon {

class MessageSink;
class ModalRunner;

// HELP.TXT in the folder of the running executable.
QString help_file_path();
// HELP_MENU: reads help_path afresh and shows it modally through runner.
void show_help_window(QWidget* parent, const QString& help_path, MessageSink& sink, ModalRunner& runner);

// The About message's eight lines joined by carriage returns.
std::string about_text();
// MAIN_ABOUT: the About message with its own caption.
void show_about_box(MessageSink& sink);

}  // namespace logikon
