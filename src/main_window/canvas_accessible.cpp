/*
 * Presents the canvas widget to assistive technology as one accessible object with a child for
 * each element slot and a status child after them. Qt obtains the canvas object through the
 * factory, and the canvas object makes its children when they are first asked for, keeping their
 * registration ids for later requests. Names, places and focus are read from the widget's access
 * model at the time of the query, so the answers follow the current circuit. The notify functions
 * find the canvas object and raise events on it or on a child, which prompts clients to read
 * again.
 */
#include "main_window/canvas_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <map>

#include "main_window/canvas_widgets.h"
#include "texts/texts.h"
#include "toolkit/leaf_accessible.h"

namespace logikon {

namespace {

const char* const CANVAS_NAME = N_("ΣΧΕΔΙΟ ΚΥΚΛΩΜΑΤΟΣ");

// One element of the canvas; its slot stays, what it reads follows the record.
class ElementAccessible : public LeafAccessible {
public:
    ElementAccessible(CanvasWidget* canvas, int slot) : LeafAccessible(canvas), slot_(slot) {}

    // The object outlives its element: once the slot leaves the model's list it reads as invalid,
    // and if the slot is filled again the same object becomes valid again.
    bool isValid() const override {
        if (!LeafAccessible::isValid() || !canvas()->access.elements) return false;
        const std::vector<int> element_slots = canvas()->access.elements();
        return std::find(element_slots.begin(), element_slots.end(), slot_) != element_slots.end();
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        // isValid has checked that elements is set, but not name, description or rect. These must
        // be filled in along with it, since calling an empty std::function throws.
        if (t == QAccessible::Name) return canvas()->access.name(slot_);
        if (t == QAccessible::Description) return canvas()->access.description(slot_);
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = canvas()->access.rect(slot_);
        // The model's box is in widget pixels, but Qt expects screen coordinates. Mapping the
        // corner is enough: a box at (40, 30) in a canvas whose corner is at (100, 200) on the
        // screen starts at (140, 230), with its size unchanged.
        return QRect(canvas()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // Being under the cursor is not enough: the widget must hold the keyboard focus too, or
        // the element would claim focus while another control has it.
        if (isValid() && canvas()->hasFocus() && canvas()->access.focused && canvas()->access.focused() == slot_) {
            s.focused = true;
        }
        if (!isValid()) s.invisible = true;
        return s;
    }

private:
    CanvasWidget* canvas() const { return static_cast<CanvasWidget*>(owner()); }
    int slot_;
};

// The last announcement, as a status line inside the canvas.
class StatusAccessible : public LeafAccessible {
public:
    explicit StatusAccessible(CanvasWidget* canvas) : LeafAccessible(canvas) {}
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        const auto* canvas = static_cast<CanvasWidget*>(owner());
        return canvas->access.announcement ? canvas->access.announcement() : QString();
    }
    // The status has no element box to report, so it takes one pixel at the canvas's top left
    // corner.
    QRect rect() const override { return isValid() ? QRect(owner()->mapToGlobal(QPoint(0, 0)), QSize(1, 1)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }
};

// Children are created inside const queries, hence the mutable members. The index order is shared
// by child and indexOfChild: elements first, status last. With three elements, indices 0 to 2 are
// elements, 3 is the status and childCount is 4; an empty circuit still has the status.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CanvasWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas) {}
    ~CanvasAccessible() override {
        // Registration hands the children to Qt's cache, which does not tie them to this object,
        // so they are deleted here by id.
        for (const auto& [slot, id] : elements_) QAccessible::deleteAccessibleInterface(id);
        if (status_ != 0) QAccessible::deleteAccessibleInterface(status_);
    }

    CanvasWidget* canvas() const { return static_cast<CanvasWidget*>(widget()); }
    std::vector<int> element_slots() const {
        return canvas()->access.elements ? canvas()->access.elements() : std::vector<int>{};
    }

    int childCount() const override { return static_cast<int>(element_slots().size()) + 1; }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> s = element_slots();
        if (index >= 0 && index < static_cast<int>(s.size())) return element(s[index]);
        if (index == static_cast<int>(s.size())) return status();
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<int> s = element_slots();
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The comparison by address works because element returns the same registered object
            // for a slot. It may register children not asked for before.
            if (element(s[i]) == child) return static_cast<int>(i);
        }
        if (child == status()) return static_cast<int>(s.size());
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (!canvas()->hasFocus() || !canvas()->access.focused) return nullptr;
        const int slot = canvas()->access.focused();
        // Null here means that no child has the focus, as when the cursor stands on an empty
        // place.
        return slot >= 0 ? element(slot) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = canvas()->mapFromGlobal(QPoint(x, y));
        for (int slot : element_slots()) {
            // Where boxes overlap, the first slot in the model's order wins. The status child is
            // not found by position.
            if (canvas()->access.rect(slot).contains(local)) return element(slot);
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromUtf8(tr_text(CANVAS_NAME));
        if (t == QAccessible::Description && canvas()->access.place) return canvas()->access.place();
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* element(int slot) const {
        auto at = elements_.find(slot);
        // Entries are kept when elements are deleted, so a client still holding the interface
        // finds an object that reports itself invalid, not a dangling pointer.
        if (at == elements_.end()) {
            auto* iface = new ElementAccessible(canvas(), slot);
            at = elements_.emplace(slot, QAccessible::registerAccessibleInterface(iface)).first;
        }
        return QAccessible::accessibleInterface(at->second);
    }
    QAccessibleInterface* status() const {
        // An id of 0 marks a status not yet made; Qt does not give out 0 for a registered
        // interface.
        if (status_ == 0) status_ = QAccessible::registerAccessibleInterface(new StatusAccessible(canvas()));
        return QAccessible::accessibleInterface(status_);
    }

private:
    mutable std::map<int, QAccessible::Id> elements_;
    mutable QAccessible::Id status_ = 0;
};

CanvasAccessible* canvas_interface(CanvasWidget* canvas) {
    // The cast takes for granted that the interface came from the factory below, so
    // install_canvas_accessibility must run before the canvas is first queried.
    return static_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
}

}  // namespace

QAccessibleInterface* canvas_accessible_factory(const QString& class_name, QObject* object) {
    // Qt passes the class name from the meta-object, which includes the namespace. A null result
    // for other classes lets Qt go on to its other factories.
    if (class_name == QLatin1String("logikon::CanvasWidget") && object != nullptr && object->isWidgetType()) {
        return new CanvasAccessible(static_cast<CanvasWidget*>(object));
    }
    return nullptr;
}

void install_canvas_accessibility() {
    static bool installed = false;
    // A second installation is skipped, so calling this for another window does no harm.
    if (installed) return;
    installed = true;
    QAccessible::installFactory(canvas_accessible_factory);
}

void notify_canvas_focus(CanvasWidget* canvas) {
    CanvasAccessible* iface = canvas_interface(canvas);
    if (iface == nullptr) return;
    const int slot = canvas->access.focused ? canvas->access.focused() : -1;
    QAccessibleInterface* target = slot >= 0 ? iface->element(slot) : iface;
    QAccessibleEvent focus(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    // Moving from one empty place to another keeps the focus on the canvas object itself, while
    // its description, the place, differs. The extra event reports that difference.
    if (slot < 0) {
        QAccessibleEvent described(iface, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

void notify_canvas_announcement(CanvasWidget* canvas) {
    CanvasAccessible* iface = canvas_interface(canvas);
    if (iface == nullptr) return;
    // The status child's name is read from the model, so the new announcement must be stored
    // before this call. The alert follows the name change so that the text is presented without
    // the focus moving to the status.
    QAccessibleEvent named(iface->status(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(iface->status(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void notify_canvas_elements_changed(CanvasWidget* canvas) {
    CanvasAccessible* iface = canvas_interface(canvas);
    if (iface == nullptr) return;
    // The child list is not stored, so nothing needs updating here; the event just tells clients
    // to ask for the children again.
    QAccessibleEvent reordered(iface, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

}  // namespace logikon
