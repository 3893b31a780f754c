// The language menu: every open window re-labelled at once, no Greek letter
// left in English, and the Greek texts exactly as before after the way back.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTextBrowser>
#include <cstdlib>
#include <optional>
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
    main_window->simplification_window()->set_practising(true);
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

// Every text of a dialog the run opens, shown or not.
std::vector<std::string> dialog_texts(QDialog& dialog) {
    std::vector<std::string> texts;
    auto add = [&texts](const QString& text) {
        if (!text.isEmpty()) texts.push_back(text.toStdString());
    };
    add(dialog.windowTitle());
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        add(w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title());
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) add(plain->toPlainText());
    }
    return texts;
}

// A scripted session in English: the windows, the menus and their tooltips,
// every message box and every dialog it opens show no Greek letter.
TEST_F(LanguageTest, AnEnglishSessionShowsNoGreekAnywhere) {
    apply_language(*qApp, Language::english);
    main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        runner.actions.push_back([&seen](QDialog& d) {
            const std::vector<std::string> texts = dialog_texts(d);
            seen.insert(seen.end(), texts.begin(), texts.end());
            return 0;
        });
    }
    state.circuit = typical_circuit();
    main_window->show();
    item("MAIN_EXECUTE")->trigger();
    item("MAIN_PIN_TRUE")->trigger();  // the truth table
    main_window->refresh_value_items();
    item("MENU_DIAD_1")->trigger();  // the 0/1 chooser of X
    item("MENU_DESCRIBE")->trigger();
    item("MAIN_ABOUT")->trigger();
    item("MENU_SIMPLIFY")->trigger();
    item("HELP_MENU")->trigger();
    state.circuit.link_in[0][1] = -1;  // AND1 loses Y: the solver's message
    item("MAIN_EXECUTE")->trigger();
    item("MENU_NEW")->trigger();  // the question about the work
    // The truth table and the 0/1 chooser ran, in English.
    EXPECT_EQ(runner.titles, (std::vector<std::string>{"TRUTH TABLE", "BINARY VALUE OF VARIABLE X"}));
    const std::vector<std::string> messages = sink.texts();
    EXPECT_GE(messages.size(), 3u);
    seen.insert(seen.end(), messages.begin(), messages.end());
    for (const RecordingSink::Message& m : sink.messages) seen.push_back(m.caption);
    const std::vector<std::string> windows = visible_texts();
    seen.insert(seen.end(), windows.begin(), windows.end());
    EXPECT_EQ(with_greek_letters(seen), std::vector<std::string>{});
}

// Qt's own texts (the standard buttons) follow: Greek from the translation
// built in, English as Qt has them.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage) {
    const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    EXPECT_NE(yes, QStringLiteral("&Yes"));
    apply_language(*qApp, Language::english);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    apply_language(*qApp, Language::greek);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
}

// The language at start: the command line's, else the one the menu stored,
// else the locale's (Greek for a Greek or a C/POSIX locale).
TEST(StartLanguage, TheOptionThenTheSettingsThenTheLocale) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> before;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        before.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        ::unsetenv(n);
    }
    QSettings().remove(QStringLiteral("language"));
    struct Case {
        const char* lang;
        Language expected;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", Language::english}, Case{"el_GR.UTF-8", Language::greek},
                          Case{"C.UTF-8", Language::greek}}) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(start_language(std::nullopt), c.expected) << c.lang;
    }
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);  // LC_ALL before LANG
    EXPECT_EQ(start_language(std::nullopt), Language::english);
    store_language(Language::greek);
    EXPECT_EQ(start_language(std::nullopt), Language::greek);
    EXPECT_EQ(start_language(Language::english), Language::english);
    QSettings().remove(QStringLiteral("language"));
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i]) {
            ::setenv(names[i], before[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace logikon
