/*
 * Runs the page's events on a window that cannot stop to wait for an answer. An event is first
 * rehearsed on a scratch window with the replies collected so far; if it asks something more, the
 * question is kept and the event waits, and each reply starts the rehearsal again from the
 * beginning. Once a rehearsal asks nothing, the event runs on the real window with the same
 * replies. The messages gather in the session until report() hands them over and clears them, so a
 * report is not repeatable.
 */
#include "web/web_session.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "drawing/geometry.h"
#include "web/json_text.h"

namespace logikon {

namespace {

// These names are what the page receives, so a change here must be made there too; any other icon
// counts as information.
const char* icon_name(Icon icon) {
    switch (icon) {
        case Icon::Warning:
            return "warning";
        case Icon::Critical:
            return "critical";
        default:
            return "information";
    }
}

const char* buttons_name(Buttons buttons) {
    switch (buttons) {
        case Buttons::YesNo:
            return "yesno";
        case Buttons::YesNoCancel:
            return "yesnocancel";
        default:
            return "ok";
    }
}

const char* mode_name(EditMode mode) {
    switch (mode) {
        case EditMode::erase:
            return "erase";
        case EditMode::link:
            return "link";
        case EditMode::unlink:
            return "unlink";
        case EditMode::move:
            return "move";
        default:
            return "place";
    }
}

const char* question_type(WebQuestion::Type type) {
    switch (type) {
        case WebQuestion::Type::value:
            return "value";
        case WebQuestion::Type::open_path:
            return "open";
        case WebQuestion::Type::save_path:
            return "save";
        default:
            return "message";
    }
}

}  // namespace

WebSession::WebSession(Canvas& canvas, StillPicture* still)
    : canvas_(canvas),
      window_(std::make_unique<WebWindow>(AppState(), EditingState(), WebWindowFlags(), canvas, still)) {
    window_->start();
}

void WebSession::resize() {
    // The still parts were kept for the old size, so they are dropped before the scene is drawn
    // again.
    window_->forget_still();
    window_->redraw_canvas();
}

// A new event replaces one that still waits, together with its replies. The event may be called
// several times, so it must do the same thing for the same replies and keep its effects to the
// window it is given.
bool WebSession::run(Event event) {
    pending_event_ = std::move(event);
    replies_.clear();
    return continue_event();
}

void WebSession::run_direct(const Event& event) {
    // No replies may be left over from an earlier event; a waiting event and its own replies stay
    // untouched.
    window_->set_replies({});
    event(*window_);
    for (WebMessage& m : window_->take_messages()) messages_.push_back(std::move(m));
}

bool WebSession::reply(const WebReply& reply) {
    // False here means that no event waits, while below it means that another question came up;
    // pending() tells the two apart.
    if (!pending_event_) return false;
    replies_.push_back(reply);
    return continue_event();
}

void WebSession::drop_pending() {
    // An empty function is what pending() reads as nothing waiting.
    pending_event_ = nullptr;
    replies_.clear();
    question_.reset();
}

std::string WebSession::fresh_folder(const std::string& root) {
    // Another session of the same file system may have made the next one.
    std::error_code error;
    for (;;) {
        // The counter rises on every try, so this session does not give out a number twice: if 1
        // and 2 exist already, a new session gets 3.
        const std::string folder = "/" + root + "/" + std::to_string(++folders_);
        if (std::filesystem::exists(folder, error)) continue;
        std::filesystem::create_directories(folder, error);
        return folder;
    }
}

// An event with two questions is rehearsed three times, with 0, 1 and 2 replies, and then runs
// once for real.
bool WebSession::continue_event() {
    // The scratch run works on copies; the history stays with the window
    // (no question depends on it), so that the copy costs one record.
    EditingState& editing = window_->editing();
    // Moved out before the copy on the next line and put back right after it, so that the copy
    // does not carry the history along.
    UndoHistory history = std::move(editing.history);
    EditingState scratch_editing = editing;
    editing.history = std::move(history);
    // The copy was made from a moved-from history, whose content is unspecified, so it gets a
    // proper empty one.
    scratch_editing.history = UndoHistory();
    // Code that reads the canvas size must see the same numbers in the rehearsal as in the real
    // run.
    scratch_canvas_.set_size(canvas_.ScaleWidth(), canvas_.ScaleHeight());
    {
        WebWindow scratch(window_->state(), scratch_editing, window_->flags(), scratch_canvas_);
        scratch.set_replies(replies_);
        // Called but not moved from, since the event is needed again for the next rehearsal or the
        // real run.
        pending_event_(scratch);
        // What the scratch run wrote is taken back: the real run writes it.
        if (!scratch.saved_path().empty()) {
            std::error_code error;
            std::filesystem::remove(scratch.saved_path(), error);
        }
        if (scratch.asked()) {
            // pending_event_ and replies_ stay as they are, ready for reply() to add the answer.
            question_ = scratch.question();
            return false;
        }
    }
    question_.reset();
    window_->set_replies(replies_);
    // Taken out and cleared before the call, so that pending() is already false while the event
    // runs.
    Event event = std::move(pending_event_);
    pending_event_ = nullptr;
    replies_.clear();
    event(*window_);
    for (WebMessage& m : window_->take_messages()) messages_.push_back(std::move(m));
    return true;
}

std::string WebSession::elements() const {
    const CIRCUIT_DATA& c = window_->state().circuit;
    std::vector<int> slots;
    // Used slots may have gaps, so the slot number itself is sent with each element.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (c.elem_used[i]) slots.push_back(i);
    }
    return json_array(slots, [&](int i) {
        const ElementKind kind = c.kind[i];
        const PORT_LAYOUT layout = port_layout(kind);
        const WORLD_POINT points[3] = {layout.in[0], layout.in[1], layout.out};
        const bool present[3] = {layout.has_input(0), layout.has_input(1), layout.has_out};
        std::string ports = "[";
        for (int j = 0; j < 3; ++j) {
            if (j > 0) ports += ",";
            // A null keeps the place of a missing port, so that the output is at index 2 for every
            // kind.
            if (!present[j]) {
                ports += "null";
                continue;
            }
            const CANVAS_POINT q = world_to_canvas(points[j], canvas_, element_size(kind), c.pos[i]);
            ports += "[" + std::to_string(q.x) + "," + std::to_string(q.y) + "]";
        }
        ports += "]";
        std::string label = kind_name(kind);
        if (element_class(kind) != CLASS_VARIABLE) label += std::to_string(c.elem_number[i]);
        return JsonObject().number("slot", i).text("label", label).field("ports", ports).done();
    });
}

std::string WebSession::report() {
    const WebWindow& w = *window_;
    const EditingState& editing = w.editing();
    const UndoHistory& history = editing.history;
    JsonObject out;
    out.field(
        "messages", json_array(messages_, [](const WebMessage& m) {
            return JsonObject().text("text", m.text).text("icon", icon_name(m.icon)).text("caption", m.caption).done();
        }));
    // Cleared once written, so each message reaches the page in one report only.
    messages_.clear();
    if (question_ && pending_event_) {
        const WebQuestion& q = *question_;
        out.field("question", JsonObject()
                                  .text("type", question_type(q.type))
                                  .text("text", q.text)
                                  .text("icon", icon_name(q.icon))
                                  .text("buttons", buttons_name(q.buttons))
                                  .text("caption", q.caption)
                                  .text("name", q.var_name)
                                  .number("value", q.value)
                                  .text("suggested", std::filesystem::path(q.suggested).filename().string())
                                  .done());
    } else {
        out.field("question", "null");
    }
    out.text("result", w.flags().result_text);
    // The page gets the file's name without its folder, whereas "saved" below carries the whole
    // path.
    out.text("file", std::filesystem::path(editing.file_path).filename().string());
    out.flag("changed", editing.work_changed);
    out.text("mode", mode_name(editing.mode));
    // The tool goes out as its slot in the palette, not as the element kind.
    out.number("tool", kind_info(w.state().tool_kind).palette_slot);
    out.flag("showValues", w.flags().show_values);
    out.flag("showAll", w.flags().show_all_outputs);
    out.flag("canUndo", history.can_undo());
    out.text("undoName", history.undo_name());
    out.flag("canRedo", history.can_redo());
    out.text("redoName", history.redo_name());
    std::vector<bool> values;
    for (int j = 0; j < 4; ++j) values.push_back(w.value_item_enabled(j));
    out.field("valueItems", json_array(values, [](bool b) { return std::string(b ? "true" : "false"); }));
    out.text("saved", w.saved_path());
    if (const std::optional<TruthTable>& t = w.truth_table()) {
        auto texts = [](const std::vector<std::string>& v) { return json_array(v, json_string); };
        out.field("table", JsonObject()
                               .field("vars", texts(t->columns.var_names))
                               .field("outputs", texts(t->columns.out_labels))
                               .field("rows", json_array(t->rows,
                                                         [](const std::vector<int>& row) {
                                                             return json_array(row,
                                                                               [](int v) { return std::to_string(v); });
                                                         }))
                               .done());
    } else {
        out.field("table", "null");
    }
    // Must come last, after the saved path and the table have been copied into the text.
    window_->forget_results();
    return out.done();
}

}  // namespace logikon
