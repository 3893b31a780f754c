// The canvas as assistive technology sees it: an accessible object whose
// children are the circuit's elements, each with a name ("AND1") and a
// description (its place, what feeds it, what it feeds, its expression and
// value), the element under the keyboard's cursor focused, and a status
// child whose name is the last announcement (a step made, a solve's
// result, the solver's message).
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QAccessibleInterface;
class QObject;

namespace logikon {

class CanvasWidget;

// What the canvas's accessible objects read; the main window fills it in.
struct CanvasAccessModel {
    // The element slots in reading order: the canvas's children, in order.
    std::function<std::vector<int>()> elements;
    std::function<QString(int slot)> name;
    std::function<QString(int slot)> description;
    // The element's box in the canvas widget's pixels.
    std::function<QRect(int slot)> rect;
    // The slot under the keyboard's cursor, or -1.
    std::function<int()> focused;
    // The canvas's own description: where the cursor stands.
    std::function<QString()> place;
    // The last announcement.
    std::function<QString()> announcement;
};

// Qt's factory for the canvas widget's accessible interface; installed once
// by install_canvas_accessibility.
QAccessibleInterface* canvas_accessible_factory(const QString& class_name, QObject* object);
void install_canvas_accessibility();

// Tells assistive technology that the cursor's element (or, with none, the
// canvas's place) has the focus.
void notify_canvas_focus(CanvasWidget* canvas);
// Tells assistive technology that the announcement changed.
void notify_canvas_announcement(CanvasWidget* canvas);
// Tells assistive technology that the elements changed (placed, deleted,
// wired, solved).
void notify_canvas_elements_changed(CanvasWidget* canvas);

}  // namespace logikon
