/*
 * Switches both the catalogue and Qt's own texts between the languages, and keeps the choice in
 * the settings. The Greek translator lives as a named child of the application and is found again
 * by that name, so no variable here has to track it. start_language only picks a language;
 * apply_language puts one into effect.
 */
#include "toolkit/qt_translations.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTranslator>

namespace logikon {

namespace {

constexpr const char* GREEK_QT_TEXTS = ":/logikon/translations/qt_el.qm";
constexpr const char* GREEK_TRANSLATOR_NAME = "logikon_qt_el";
constexpr const char* SETTINGS_LANGUAGE = "language";

QTranslator* greek_translator(QCoreApplication& app) {
    return app.findChild<QTranslator*>(QString::fromLatin1(GREEK_TRANSLATOR_NAME), Qt::FindDirectChildrenOnly);
}

}  // namespace

bool install_greek_qt_texts(QCoreApplication& app) {
    // A switch to English leaves the translator loaded under app, so a return to Greek installs
    // the same object without reading the file again.
    if (QTranslator* installed = greek_translator(app)) {
        return QCoreApplication::installTranslator(installed);
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QString::fromLatin1(GREEK_TRANSLATOR_NAME));
    if (!translator->load(QString::fromLatin1(GREEK_QT_TEXTS)) || !QCoreApplication::installTranslator(translator)) {
        // Left in place, the failed translator would be found by name on the next call and taken
        // for a loaded one.
        delete translator;
        return false;
    }
    return true;
}

bool apply_language(QCoreApplication& app, Language language) {
    // The catalogue changes first, whatever becomes of Qt's texts: after a false result the
    // catalogue is already set to Greek.
    set_language(language);
    if (language == Language::greek) return install_greek_qt_texts(app);
    if (QTranslator* installed = greek_translator(app)) QCoreApplication::removeTranslator(installed);
    return true;
}

std::optional<Language> stored_language() {
    const QSettings settings;
    return language_from_code(settings.value(QString::fromLatin1(SETTINGS_LANGUAGE)).toString().toStdString());
}

void store_language(Language language) {
    QSettings settings;
    settings.setValue(QString::fromLatin1(SETTINGS_LANGUAGE), QString::fromLatin1(language_code(language)));
}

Language start_language(std::optional<Language> asked) {
    if (asked) return *asked;
    if (const std::optional<Language> stored = stored_language()) return *stored;
    return language_from_environment();
}

}  // namespace logikon
