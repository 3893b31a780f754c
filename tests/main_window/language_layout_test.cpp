// The layout holds in every language: at the screen size the test runs on
// (registered three times: 1920x1080, 1280x800 and the 800x600 minimum), the
// menu bar keeps one row and every caption, button and group box title of
// the open windows fits the room it is given, in Greek and in English.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <string>
#include <vector>

#include "main_window/main_window_fixture.h"
#include "side_windows/help_dialog.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"
#include "texts/texts.h"
#include "toolkit/qt_translations.h"

namespace logikon {
namespace {

QString where(const QWidget* w) {
    QString path;
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        const QString name =
            p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral("/") + path;
        if (p->isWindow()) break;
    }
    return path;
}

bool shown(const QWidget* w) {
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// Every text of window that does not fit its widget: "path: text (needs N,
// has M)".
std::vector<std::string> clipped_texts(QWidget* window) {
    std::vector<std::string> faults;
    auto check = [&faults](const QWidget* w, const QString& text, int needs, int has) {
        if (needs > has) {
            faults.push_back((where(w) + QStringLiteral(": ") + text).toStdString() + " (needs " +
                             std::to_string(needs) + ", has " + std::to_string(has) + ")");
        }
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText) continue;
            if (Qt::mightBeRichText(label->text())) continue;
            const int needs = label->fontMetrics().horizontalAdvance(label->text());
            check(label, label->text(), needs, label->contentsRect().width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            // The room the style leaves the text inside the button, beside
            // the indicator of a radio button or a check box.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QStyle::SubElement contents = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                : qobject_cast<QCheckBox*>(button)  ? QStyle::SE_CheckBoxContents
                                                                                    : QStyle::SE_PushButtonContents;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            check(button, button->text(),
                  button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))), room.width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title().isEmpty()) continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect label =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            check(group, group->title(), group->fontMetrics().horizontalAdvance(group->title()),
                  std::min(label.width(), group->width()));
        }
    }
    return faults;
}

// The menu bar's titles on one row, within the window.
std::vector<std::string> menu_bar_faults(QMenuBar* bar) {
    std::vector<std::string> faults;
    int top = -1;
    for (QAction* a : bar->actions()) {
        const QRect r = bar->actionGeometry(a);
        if (top < 0) top = r.top();
        if (r.top() != top || r.right() >= bar->width()) {
            faults.push_back(a->text().toStdString() + " leaves the menu bar's row");
        }
    }
    return faults;
}

class LanguageLayout : public MainWindowTest {
protected:
    void TearDown() override {
        apply_language(*qApp, Language::greek);
        MainWindowTest::TearDown();
    }
};

TEST_F(LanguageLayout, EveryTextFitsItsRoomAtThisScreenSize) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
    // W X Y Z and four outputs: the largest map and the longest lists.
    state.circuit = worst_case_circuit();
    main_window->showMaximized();
    item("MENU_SIMPLIFY")->trigger();
    SimplificationWindow* simplification = main_window->simplification_window();
    ASSERT_NE(simplification, nullptr);
    HelpDialog* help = show_help_window(main_window.get(), help_file_path(), sink);
    for (const LanguageInfo& info : LANGUAGES) {
        SCOPED_TRACE(info.code);
        item((std::string("MENU_LANGUAGE_") + info.code).c_str())->trigger();
        ASSERT_EQ(current_language(), info.language);
        main_window->resize(screen);
        EXPECT_EQ(menu_bar_faults(main_window->menuBar()), std::vector<std::string>{});
        // The simplification window as it opens, but within the screen.
        const QSize wanted = simplification->size().boundedTo(screen);
        simplification->resize(wanted.expandedTo(simplification->minimumSizeHint()));
        EXPECT_LE(simplification->minimumSizeHint().width(), screen.width())
            << simplification->minimumSizeHint().width();
        EXPECT_LE(simplification->minimumSizeHint().height(), screen.height())
            << simplification->minimumSizeHint().height();
        QApplication::processEvents();
        EXPECT_EQ(clipped_texts(simplification), std::vector<std::string>{});
        simplification->set_practising(true);
        QApplication::processEvents();
        EXPECT_EQ(clipped_texts(simplification), std::vector<std::string>{});
        simplification->set_practising(false);
        EXPECT_EQ(clipped_texts(help), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace logikon
