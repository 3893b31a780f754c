// The keyboard's grid cursor in the main window: its keys, its frame over
// the canvas, the canvas's accessible model and the circuit's description.
#include <QAccessible>
#include <cmath>

#include "circuit/describe.h"
#include "circuit/element_move.h"
#include "editing/grid_cursor.h"
#include "main_window/canvas_accessible.h"
#include "main_window/canvas_widgets.h"
#include "main_window/key_codes.h"
#include "main_window/main_window.h"
#include "side_windows/description_window.h"
#include "texts/texts.h"

namespace logikon {

namespace {

constexpr int VK_CLEAR = 12;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
// The four arrow codes must stay consecutive and in this order, because cursor_key uses the
// distance from VK_LEFT as an index into its step table.
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_APPS = 93;
constexpr int VK_NUMPAD1 = 97;
constexpr int VK_NUMPAD3 = 99;
constexpr int VK_NUMPAD5 = 101;
constexpr int VK_NUMPAD9 = 105;

const char* const EMPTY_PLACE = N_("κενό");
const char* const PLACE_SEPARATOR = "· ";

// The zone a keypad key (or the key of the same place with Num Lock off)
// picks; -1 for other keys.
int zone_of_key(int code) {
    switch (code) {
        case VK_NUMPAD5:
        case VK_CLEAR:
        // The 5 of the main row picks the centre like the keypad's, except during a wiring
        // gesture, when cursor_key holds it back.
        case '5':
            return 0;
        // The keypad's 7 (code 103) has always chosen the next tool as G
        // does; Home, the same key with Num Lock off, picks the place.
        case VK_HOME:
            return 1;
        case VK_NUMPAD9:
        case VK_PRIOR:
            return 2;
        case VK_NUMPAD3:
        case VK_NEXT:
            return 3;
        case VK_NUMPAD1:
        case VK_END:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

// Returns true when the key was used here, after refreshing the frame and the accessible focus;
// false leaves the key to the caller with nothing changed. Ctrl and Alt combinations are refused
// at once, while Shift rules out just Enter and Delete.
bool MainWindow::cursor_key(int code, int shift) {
    if ((shift & (CTRL_MASK | ALT_MASK)) != 0) return false;
    // Remembered because the action below may change the chosen tool; the palette is redrawn if it
    // did.
    const ElementKind tool = state_.tool_kind;
    const int zone = zone_of_key(code);
    const bool wiring =
        editing_.gesture.active && (editing_.mode == EditMode::link || editing_.mode == EditMode::unlink);
    // While wiring, the main row's 5 matches no later branch either, so it ends in false. The
    // keypad's 5 still picks zone 0.
    if (zone >= 0 && !(wiring && code == '5')) {
        editor_.cursor_zone(zone);
    } else if (code >= VK_LEFT && code <= VK_DOWN) {
        // Column and row steps in the order left, up, right, down. Up is code 38, index 1, which
        // gives (0, -1): one row up.
        static constexpr int STEPS[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        editor_.cursor_move(STEPS[code - VK_LEFT][0], STEPS[code - VK_LEFT][1]);
    } else if ((code == VK_ENTER && shift == 0) || code == VK_SPACE) {
        editor_.cursor_activate();
    } else if (code == VK_ESCAPE) {
        editor_.cursor_cancel();
    } else if ((code == '1' || code == '2') && wiring) {
        // Inputs count from 0, so the key 1 chooses input 0 and the key 2 input 1. Outside a
        // wiring gesture these digits fall through to false.
        editor_.cursor_choose_input(code - '1');
    } else if (code == 'V' || code == VK_APPS) {
        // Set before the call, since the frame is drawn just for an engaged cursor and these keys
        // may come before the cursor has been used.
        editing_.cursor.engaged = true;
        editor_.cursor_value();
    } else if (code == VK_DELETE && shift == 0 && editing_.cursor.engaged && editor_.element_at_cursor() >= 0) {
        editor_.cursor_delete();
    } else {
        return false;
    }
    if (state_.tool_kind != tool) redraw_palette_pictures();
    update_cursor_frame();
    notify_canvas_focus(canvas_widget_);
    return true;
}

void MainWindow::update_cursor_frame() {
    // An empty rectangle takes the frame away, both when the cursor is not engaged and when the
    // focus is elsewhere.
    if (!editing_.cursor.engaged || !canvas_widget_->hasFocus()) {
        canvas_widget_->set_focus_frame({});
        return;
    }
    const int e = editor_.element_at_cursor();
    // The box depends on an element kind. An occupied place uses its element's kind, an empty one
    // the chosen tool's, and with no tool this default applies.
    ElementKind kind = KIND_AND;
    if (e >= 0) {
        kind = state_.circuit.kind[e];
    } else if (state_.tool_kind != ElementKind::none) {
        kind = state_.tool_kind;
    }
    const CanvasBox box = cursor_box(canvas_, editing_.cursor, kind);
    const QRectF frame(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
    // Inside the canvas, so that a corner place's frame is seen whole.
    const QRectF room(1, 1, canvas_widget_->width() - 2, canvas_widget_->height() - 2);
    // For a canvas of 800 by 600 the room runs from 1 to 799 and from 1 to 599, so a frame
    // starting at -4 is cut to start at 1.
    canvas_widget_->set_focus_frame(frame.intersected(room));
}

void MainWindow::announce(const std::string& text) {
    if (text.empty()) return;
    // Stored before the events go out, because clients answering them read the text back through
    // the model. An empty text leaves the last announcement standing.
    announcement_ = text;
    notify_canvas_elements_changed(canvas_widget_);
    notify_canvas_announcement(canvas_widget_);
}

void MainWindow::show_description() {
    // The window is made on first use and then reused; its text is built afresh at each call, so
    // it shows the circuit as it is now.
    if (description_ == nullptr) description_ = new DescriptionWindow(this);
    description_->show_text(describe_circuit(state_.circuit, state_.circuit_solved, "\n"));
    description_->show();
    description_->raise();
    description_->activateWindow();
}

void MainWindow::set_up_canvas_access() {
    // Must come before the canvas is first queried for accessibility. The functions set below
    // capture this and read the live state, so the main window must exist as long as they can be
    // called.
    install_canvas_accessibility();
    canvas_widget_->setAccessibleName(QStringLiteral("Pic"));
    CanvasAccessModel& model = canvas_widget_->access;
    model.elements = [this] {
        std::vector<int> order;
        // Ascending slot order is the reading order. With slots 0, 2 and 5 in use, these are
        // children 0, 1 and 2, and the status is child 3.
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (state_.circuit.elem_used[i]) order.push_back(i);
        }
        return order;
    };
    model.name = [this](int slot) { return QString::fromStdString(element_label(state_.circuit, slot)); };
    model.description = [this](int slot) {
        return QString::fromStdString(element_description(state_.circuit, slot, state_.circuit_solved));
    };
    model.rect = [this](int slot) {
        const CIRCUIT_DATA& c = state_.circuit;
        // A temporary cursor at the element's own cell and zone lets cursor_box do the work, so
        // this box agrees with the keyboard frame before its clipping.
        GridCursor at;
        at.col = c.cell[slot].col;
        at.row = c.cell[slot].row;
        at.zone = c.cell[slot].zone;
        const CanvasBox box = cursor_box(canvas_, at, c.kind[slot]);
        // Rounds outwards so that no part of the box is lost: edges 10.4 and 30.2 become 10 and
        // 31.
        return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)).toAlignedRect();
    };
    model.focused = [this] { return editor_.element_at_cursor(); };
    model.place = [this] {
        const int e = editor_.element_at_cursor();
        std::string text = place_text(cursor_cell(editing_.cursor)) + PLACE_SEPARATOR;
        text += e >= 0 ? element_label(state_.circuit, e) : std::string(tr_text(EMPTY_PLACE));
        return QString::fromStdString(text);
    };
    model.announcement = [this] { return QString::fromStdString(announcement_); };
    canvas_widget_->on_focus = [this](bool in, bool by_key) {
        // Focus gained by key engages the cursor, so its frame appears at once. Focus gained
        // another way leaves the setting as it was, and losing focus raises no accessible event
        // here.
        if (in && by_key) editing_.cursor.engaged = true;
        update_cursor_frame();
        if (in) notify_canvas_focus(canvas_widget_);
    };
}

}  // namespace logikon
