// The catalogue's texts on Qt's widgets. A text set through these helpers is
// remembered by its source, so that relabel() sets it again in the language
// chosen since: the language menu re-labels every open window at once.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace logikon {

// tr_text(greek) as a QString.
QString qtext(const char* greek);

// Each sets the text in the current language and remembers its source.
void set_text(QAction* action, const char* greek);
void set_tooltip(QAction* action, const char* greek);
void set_title(QMenu* menu, const char* greek);
// A label's, a button's or a check box's text.
void set_text(QWidget* widget, const char* greek);
void set_tooltip(QWidget* widget, const char* greek);
void set_placeholder(QWidget* line_edit, const char* greek);
void set_window_title(QWidget* window, const char* greek);

// Sets every remembered text of root, of its children and of their actions
// again, in the current language.
void relabel(QObject* root);

}  // namespace logikon

namespace logikon {

// A new label, button or group box with a remembered text.
template <typename Widget, typename Parent>
Widget* labelled(const char* greek, Parent* parent) {
    auto* widget = new Widget(parent);
    set_text(widget, greek);
    return widget;
}

}  // namespace logikon
