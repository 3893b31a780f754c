// The Karnaugh map of the simplification window, drawn with QPainter: the
// axis labels, the cells with their values and minterm numbers, the loops of
// the cover shown, the row where an answer differs and the row of the
// variables' present values. Ctrl+wheel and the keys + and - zoom.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "logic/karnaugh.h"

namespace logikon {

class KarnaughMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit KarnaughMapWidget(QWidget* parent = nullptr);

    const KarnaughMapModel& model() const { return model_; }
    void set_model(KarnaughMapModel model);
    // The loop drawn highlighted (an index into the model's loops), -1 none.
    void set_highlighted_loop(int loop);
    // A prime's loop drawn apart from the cover; an empty loop hides it.
    void set_extra_loop(MapLoop loop);

    // The zoom factor, 1 for the normal size; kept within 0.5 to 4.
    double zoom() const { return zoom_; }
    void set_zoom(double zoom);
    void zoom_in();
    void zoom_out();

    // The colour of loop i of a cover.
    static QColor loop_colour(int i);
    // A cell's rectangle in widget coordinates.
    QRectF cell_rect(int line, int column) const;

    // The keyboard's cell on the map: the arrows move it (round the edges),
    // it is framed while the map has the focus, and assistive technology
    // reads the map as a table of cells with that cell focused.
    MapCell cell_cursor() const { return cell_cursor_; }
    void set_cell_cursor(MapCell cell);
    // The row of the function that a cell stands for, or -1.
    int cell_row(MapCell cell) const;
    // What a reader hears of a cell: "m5, X=1 Y=0 Z=1: 1".
    QString cell_text(MapCell cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pointer came over a cell inside loop (an index into the model's
    // loops), or left every loop (-1).
    void loop_hovered(int loop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Space and Enter on the cell cursor; the practice map draws loops with them.
    virtual void cell_key(bool enter) { (void)enter; }
    void paint_cell_cursor(class QPainter& painter) const;

private:
    bool cell_cursor_key(const class QKeyEvent& event);
    double cell_size() const;
    QPointF origin() const;
    void paint_loop(class QPainter& painter, const MapLoop& loop, QColor colour, double inset, bool bold,
                    bool dashed) const;
    void hover(int loop);

    KarnaughMapModel model_;
    double zoom_ = 1.0;
    int hovered_ = -1;
    MapCell cell_cursor_{0, 0};
};

// Qt's factory for the maps' accessible interface; installed once with
// install_map_accessibility.
void install_map_accessibility();

}  // namespace logikon
