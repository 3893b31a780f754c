/*
 * Loads a compiled translation from the Qt resources and installs it in the application.
 */
#include "toolkit/qt_translations.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace logikon {

namespace {

constexpr const char* GREEK_QT_TEXTS = ":/logikon/translations/qt_el.qm";

}  // namespace

bool install_greek_qt_texts(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(GREEK_QT_TEXTS)) || !QCoreApplication::installTranslator(translator)) {
        // app is already the parent, so without this the unused translator would live as long as
        // app.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace logikon
