// The language menu: every open window re-labelled at once, no Greek letter
// left in English, and the Greek texts exactly as before after the way back.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "main_window/main_window_fixture.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"
#include "texts/texts.h"
#include "toolkit/qt_translations.h"

namespace logikon {
namespace {

// Texts shown as they are in every language: the language menu names each
// language in itself, and Σm(…) and ΠM(…) are the textbooks' notation.
const char* const SAME_IN_EVERY_LANGUAGE[] = {"ΓΛΩΣΣΑ / LANGUAGE", "Ελληνικά", "Σm(", "ΠM("};

// Every text a user can see on the open windows: titles, labels, buttons,
// group boxes, tabs, placeholders, tooltips, menus and their items, lists.
std::vector<std::string> visible_texts() {
    std::vector<std::string> texts;
    auto add = [&texts](const QString& where, const QString& text) {
        if (!text.isEmpty()) texts.push_back((where + QStringLiteral(": ") + text).toStdString());
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && qobject_cast<QMenu*>(window) == nullptr) continue;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            const QString name =
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            if (w->isWindow()) add(name + QStringLiteral(" title"), w->windowTitle());
            add(name + QStringLiteral(" tooltip"), w->toolTip());
            if (auto* label = qobject_cast<QLabel*>(w)) add(name, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w)) add(name, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(w)) add(name, group->title());
            if (auto* line = qobject_cast<QLineEdit*>(w)) add(name, line->placeholderText());
            if (auto* menu = qobject_cast<QMenu*>(w)) add(name, menu->title());
            if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) add(name, tabs->tabText(i));
            }
            if (auto* browser = qobject_cast<QTextBrowser*>(w)) add(name, browser->toPlainText());
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) add(name, plain->toPlainText());
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < combo->count(); ++i) add(name, combo->itemText(i));
            }
            for (QAction* a : w->actions()) {
                add(name + QStringLiteral(" ") + a->objectName(), a->text());
                add(name + QStringLiteral(" ") + a->objectName() + QStringLiteral(" tooltip"), a->toolTip());
            }
        }
    }
    return texts;
}

std::vector<std::string> with_greek_letters(const std::vector<std::string>& texts) {
    static const QRegularExpression greek(QStringLiteral("[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"));
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        QString rest = QString::fromStdString(text);
        for (const char* same : SAME_IN_EVERY_LANGUAGE) rest.remove(QString::fromUtf8(same));
        if (rest.contains(greek)) found.push_back(text);
    }
    return found;
}

class LanguageTest : public MainWindowTest {
protected:
    void TearDown() override {
        apply_language(*qApp, Language::greek);
        MainWindowTest::TearDown();
    }
};

TEST_F(LanguageTest, SwitchingRelabelsEveryOpenWindowAndComesBackByteForByte) {
    state.circuit = typical_circuit();  // X and Y into AND1, AND1 into OUT1
    main_window->show();
    item("MENU_SIMPLIFY")->trigger();
    ASSERT_NE(main_window->simplification_window(), nullptr);
    item("HELP_MENU")->trigger();  // the help window stays open beside the work
    item("MAIN_EXECUTE")->trigger();
    const std::vector<std::string> greek = visible_texts();
    ASSERT_FALSE(with_greek_letters(greek).empty());

    item("MENU_LANGUAGE_en")->trigger();
    EXPECT_EQ(current_language(), Language::english);
    EXPECT_TRUE(item("MENU_LANGUAGE_en")->isChecked());
    EXPECT_EQ(with_greek_letters(visible_texts()), std::vector<std::string>{});
    EXPECT_EQ(main_window->menu(QStringLiteral("file_menu"))->title().toStdString(), "FILE");

    item("MENU_LANGUAGE_el")->trigger();
    EXPECT_EQ(current_language(), Language::greek);
    EXPECT_EQ(visible_texts(), greek);
    EXPECT_EQ(stored_language(), Language::greek);
}

}  // namespace
}  // namespace logikon
