// The Karnaugh map of loop practice: the map of the simplification window,
// on which the student draws loops. A press on a cell and a drag draw a
// rectangle (past an edge it goes on from the other side); Ctrl with a
// press adds cells to the loop being drawn (a Ctrl+click on a cell of it
// takes that cell out); a right press takes away the loop over the cell.
// Every loop is checked as soon as the button is released.
#pragma once

#include <vector>

#include "logic/loop_practice.h"
#include "side_windows/karnaugh_map_widget.h"

namespace logikon {

class PracticeMapWidget : public KarnaughMapWidget {
    Q_OBJECT
public:
    explicit PracticeMapWidget(QWidget* parent = nullptr);

    // The map of f with no loops drawn yet.
    void set_function(const BooleanFunction& f);
    const BooleanFunction& function() const { return function_; }
    // Takes away every loop.
    void restart();
    // Checks every loop again (its messages in the current language).
    void recheck();

    // The loops drawn, in the order drawn; only the last may be refused (it
    // is the loop being drawn, and goes when the next one begins).
    const std::vector<LoopCheck>& loops() const { return loops_; }
    const CoverCheck& cover() const { return cover_; }
    // The last loop checked (its message is the one to show), or nullptr.
    const LoopCheck* last_check() const { return loops_.empty() ? nullptr : &loops_.back(); }

    // The cell under a point in widget coordinates, with lines and columns
    // counted on past the edges (-1 left of the first column).
    MapCell unbounded_cell(QPointF point) const;

signals:
    // A loop was drawn, changed or taken away, or the practice restarted.
    void loops_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space takes the cell under the cell cursor into the loop being drawn
    // with the keys, or out of it; Enter ends that loop, which is then
    // checked as a loop drawn with the pointer is.
    void cell_key(bool enter) override;

private:
    uint16_t dragged_rows(MapCell to) const;
    void finish_loop(uint16_t rows);
    void refresh();

    BooleanFunction function_;
    std::vector<LoopCheck> loops_;
    CoverCheck cover_;
    bool dragging_ = false;
    bool adding_ = false;        // Ctrl held at the press: the drag adds to the last loop
    bool moved_ = false;         // the pointer left the cell it was pressed on
    uint16_t base_rows_ = 0;     // the last loop's cells when adding
    MapCell anchor_;             // the cell pressed, unbounded
    uint16_t drawing_rows_ = 0;  // the cells the drag covers now
    uint16_t key_rows_ = 0;      // the cells of the loop being drawn with the keys
};

}  // namespace logikon
