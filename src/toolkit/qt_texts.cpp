/*
 * Puts catalogue texts on actions and widgets and sets them again after a change of language. Each
 * setter stores the address of its Greek source as a dynamic property of the object itself, then
 * shows the text that qtext looks up for it. No list of labelled objects is kept: relabel walks
 * the tree under its root and reads the properties back, so whatever was never given a text
 * through a setter keeps the one it has.
 */
#include "toolkit/qt_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

#include "texts/texts.h"

namespace logikon {

namespace {

// The dynamic properties that keep the sources; their values are the Greek
// texts' addresses, valid for the whole run.
constexpr const char* TEXT_SOURCE = "logikon_text";
constexpr const char* TOOLTIP_SOURCE = "logikon_tooltip";
constexpr const char* PLACEHOLDER_SOURCE = "logikon_placeholder";
constexpr const char* TITLE_SOURCE = "logikon_window_title";

// Only the address is stored, not the characters, so greek has to live as long as the object can
// be relabelled. A string literal does; the c_str() of a temporary string would leave a dangling
// address for the next relabel.
void remember(QObject* object, const char* property, const char* greek) {
    object->setProperty(property, QVariant::fromValue(reinterpret_cast<quintptr>(greek)));
}

// Null means that the property was never set, which relabel_one takes as a text to leave alone.
const char* remembered(const QObject* object, const char* property) {
    const QVariant value = object->property(property);
    return value.isValid() ? reinterpret_cast<const char*>(value.value<quintptr>()) : nullptr;
}

// The first cast that fits decides the setter. A widget of any other type is passed over silently,
// although set_text has already remembered a source for it.
void set_widget_text(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
    }
}

void set_widget_placeholder(QWidget* widget, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setPlaceholderText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlaceholderText(text);
    }
}

void relabel_one(QObject* object) {
    // An action is no QWidget, so it is dealt with before the widget cast below, which would drop
    // it.
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (const char* s = remembered(action, TEXT_SOURCE)) action->setText(qtext(s));
        if (const char* s = remembered(action, TOOLTIP_SOURCE)) action->setToolTip(qtext(s));
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return;
    if (const char* s = remembered(widget, TEXT_SOURCE)) set_widget_text(widget, qtext(s));
    if (const char* s = remembered(widget, TOOLTIP_SOURCE)) widget->setToolTip(qtext(s));
    if (const char* s = remembered(widget, PLACEHOLDER_SOURCE)) set_widget_placeholder(widget, qtext(s));
    if (const char* s = remembered(widget, TITLE_SOURCE)) widget->setWindowTitle(qtext(s));
    // A widget may show actions that belong to an object outside the tree being walked, and
    // findChildren would miss those. An action met both ways is just set twice to the same text.
    for (QAction* action : widget->actions()) relabel_one(action);
}

}  // namespace

QString qtext(const char* greek) {
    return QString::fromUtf8(tr_text(greek));
}

void set_text(QAction* action, const char* greek) {
    remember(action, TEXT_SOURCE, greek);
    action->setText(qtext(greek));
}

void set_tooltip(QAction* action, const char* greek) {
    remember(action, TOOLTIP_SOURCE, greek);
    action->setToolTip(qtext(greek));
}

void set_title(QMenu* menu, const char* greek) {
    // Kept under the same property as a widget's text; relabel_one meets the menu as a QWidget,
    // and set_widget_text turns the text back into a title.
    remember(menu, TEXT_SOURCE, greek);
    menu->setTitle(qtext(greek));
}

void set_text(QWidget* widget, const char* greek) {
    remember(widget, TEXT_SOURCE, greek);
    set_widget_text(widget, qtext(greek));
}

void set_tooltip(QWidget* widget, const char* greek) {
    remember(widget, TOOLTIP_SOURCE, greek);
    widget->setToolTip(qtext(greek));
}

void set_placeholder(QWidget* line_edit, const char* greek) {
    remember(line_edit, PLACEHOLDER_SOURCE, greek);
    set_widget_placeholder(line_edit, qtext(greek));
}

void set_window_title(QWidget* window, const char* greek) {
    remember(window, TITLE_SOURCE, greek);
    window->setWindowTitle(qtext(greek));
}

void relabel(QObject* root) {
    relabel_one(root);
    // findChildren descends through all levels but leaves out root itself, hence the separate call
    // before it.
    for (QObject* child : root->findChildren<QObject*>()) relabel_one(child);
}

}  // namespace logikon
