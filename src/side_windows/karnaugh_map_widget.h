// The Karnaugh map of the simplification window, drawn with QPainter: the
// axis labels, the cells with their values and minterm numbers, the loops of
// the cover shown, the row where an answer differs and the row of the
// variables' present values. Ctrl+wheel and the keys + and - zoom.
#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QWidget>
#include <vector>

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
    // The bar of hazard pair i of the model: one line from the middle of one
    // cell to the other's, or two half bars out across the map's edges when
    // the cells meet across it. Empty for a pair not on the map.
    std::vector<QLineF> hazard_bar(int i) const;
    // The hazard pair whose bar passes within reach of point, -1 for none.
    int hazard_at(QPointF point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A bar of hazard pair (low, high) was pressed.
    void hazard_pressed(int low, int high);
    // The pointer came over a cell inside loop (an index into the model's
    // loops), or left every loop (-1).
    void loop_hovered(int loop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double cell_size() const;
    QPointF origin() const;
    void paint_loop(class QPainter& painter, const MapLoop& loop, QColor colour, double inset, bool bold,
                    bool dashed) const;
    void hover(int loop);

    KarnaughMapModel model_;
    double zoom_ = 1.0;
    int hovered_ = -1;
};

}  // namespace logikon
