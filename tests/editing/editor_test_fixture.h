// An Editor on a recording canvas of 800 x 400 pixels with a host that
// records what the editor asks of the main window.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "editing/editor.h"
#include "support/circuit_builder.h"
#include "support/recording_canvas.h"
#include "support/recording_sink.h"

namespace logikon {

// A PSet at this point marks where draw_scene ran in the recorded calls.
inline constexpr double SHOW_ALL_MARK = -7;

struct HintRect {
    double left, top, width, height;
};

class FakeEditorHost : public EditorHost {
public:
    explicit FakeEditorHost(RecordingCanvas& canvas) : canvas_(canvas) {}

    void draw_scene() override {
        ++draw_scene_calls;
        canvas_.PSet(SHOW_ALL_MARK, SHOW_ALL_MARK, 0);
    }
    void begin_frame() override {
        canvas_.Cls();
        draw_scene();
    }
    void redraw_palette() override { ++redraw_palette_calls; }
    void show_value_dialog() override {
        ++dialog_calls;
        if (on_dialog) on_dialog();
    }
    void show_hint(double left, double top, double width, double height) override {
        hint_visible = true;
        hint = {left, top, width, height};
    }
    void hide_hint() override {
        hint_visible = false;
        ++hide_hint_calls;
    }
    void circuit_changed(bool from_history) override { ++(from_history ? history_moves : steps_recorded); }
    void show_move_refused(bool refused) override { move_refused = refused; }

    int draw_scene_calls = 0;
    int redraw_palette_calls = 0;
    int dialog_calls = 0;
    int hide_hint_calls = 0;
    int steps_recorded = 0;
    int history_moves = 0;
    bool move_refused = false;
    bool hint_visible = false;
    HintRect hint{};
    // Plays the user in the chooser (reads and writes the dialog_* fields).
    std::function<void()> on_dialog;

private:
    RecordingCanvas& canvas_;
};

class EditorTest : public ::testing::Test {
protected:
    static constexpr double W = 800;
    static constexpr double H = 400;

    EditorTest() { state.tool_kind = KIND_NONE; }

    // A point well inside the zone of the cell.
    static CANVAS_POINT zone_point(int col, int row, int zone) {
        const double left = W * col / 4, top = H * row / 4, cw = W / 4, ch = H / 4;
        switch (zone) {
            case 1:
                return {left + 0.1 * cw, top + 0.1 * ch};
            case 2:
                return {left + 0.9 * cw, top + 0.1 * ch};
            case 3:
                return {left + 0.9 * cw, top + 0.9 * ch};
            case 4:
                return {left + 0.1 * cw, top + 0.9 * ch};
            default:
                return {left + 0.5 * cw, top + 0.5 * ch};
        }
    }

    // Canvas point of port j of element e.
    CANVAS_POINT port_point(int e, int port) const {
        const PORT_LAYOUT l = port_layout(state.circuit.kind[e]);
        const WORLD_POINT local = port == PORT_IN1 ? l.in[0] : port == PORT_IN2 ? l.in[1] : l.out;
        return world_to_canvas(local, canvas, element_size(state.circuit.kind[e]), state.circuit.pos[e]);
    }

    void left_press(CANVAS_POINT p) { editor.press(BUTTON_LEFT, 0, p.x, p.y); }
    void right_press(CANVAS_POINT p) { editor.press(BUTTON_RIGHT, 0, p.x, p.y); }

    // Chooses the tool and presses on the zone, as the user would.
    int place_by_press(ElementKind kind, int col, int row, int zone) {
        state.tool_kind = kind;
        window.mode = EditMode::place;
        const CANVAS_POINT p = zone_point(col, row, zone);
        left_press(p);
        GRID_CELL cell{static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(zone)};
        return find_element_at_cell(state.circuit, cell);
    }

    // Press on one port, a move to the other and the release there.
    void drag(int from, int from_port, int to, int to_port) {
        const CANVAS_POINT a = port_point(from, from_port);
        const CANVAS_POINT b = port_point(to, to_port);
        editor.press(BUTTON_LEFT, 0, a.x, a.y);
        editor.move(b.x, b.y);
        editor.release(BUTTON_LEFT, 0, b.x, b.y);
    }

    // The calls that draw_element makes for these arguments on a fresh canvas.
    std::vector<CanvasCall> element_drawing(ElementKind kind, WORLD_POINT pos, Rgb colour, int16_t number) const {
        RecordingCanvas reference(W, H);
        draw_element(reference, element_size(kind), kind, pos, colour, number, -1);
        return reference.drawing();
    }

    // Whether the drawing calls recorded hold the sequence, in a row.
    bool drew(const std::vector<CanvasCall>& expected) const {
        const std::vector<CanvasCall> got = canvas.drawing();
        if (expected.empty() || got.size() < expected.size()) return false;
        for (std::size_t start = 0; start + expected.size() <= got.size(); ++start) {
            bool same = true;
            for (std::size_t k = 0; k < expected.size() && same; ++k) {
                const CanvasCall& e = expected[k];
                const CanvasCall& g = got[start + k];
                same = e.op == g.op && e.colour == g.colour && e.text == g.text && e.args.size() == g.args.size();
                for (std::size_t a = 0; same && a < e.args.size(); ++a) same = std::abs(e.args[a] - g.args[a]) < 1e-9;
            }
            if (same) return true;
        }
        return false;
    }

    AppState state;
    EditingState window;
    RecordingCanvas canvas{W, H};
    RecordingSink sink;
    FakeEditorHost host{canvas};
    Editor editor{state, window, canvas, sink, host};
};

}  // namespace logikon
