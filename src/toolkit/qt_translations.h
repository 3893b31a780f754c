// The language of the whole program on the desktop: the catalogue's choice
// and the texts of Qt's own parts (the standard buttons, the file dialog, the
// context menus of text boxes and scroll bars), Greek from the translation
// built into the program, English as Qt has them.
#pragma once

#include <optional>

#include "texts/texts.h"

class QCoreApplication;

namespace logikon {

// Installs the built-in Greek translation of Qt's texts into app (which owns
// it from then on). False when it cannot be loaded.
bool install_greek_qt_texts(QCoreApplication& app);

// Chooses language for the catalogue and for Qt's own texts. False when
// Qt's Greek texts cannot be loaded.
bool apply_language(QCoreApplication& app, Language language);

// The language kept in the settings by the language menu, if any.
std::optional<Language> stored_language();
void store_language(Language language);

// The language to start in: the one asked for on the command line, else the
// one kept in the settings, else the locale's (Greek for a Greek or a
// C/POSIX locale, English for any other).
Language start_language(std::optional<Language> asked);

}  // namespace logikon
