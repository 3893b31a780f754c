/*
 * Paints the toolbar pictures and the window icon with QPainter, from small functions that share
 * one 32 by 32 grid of coordinates. toolbar_pictures picks such a function by button number, and
 * drawn_image maps the grid to the wanted size and pixel ratio. The work is split in two: the
 * images can be painted off the window's thread, while toolbar_icon makes pixmaps of them and
 * belongs on it. Pen, brush and font stay set on the painter between calls, so the order of steps
 * inside a drawing matters.
 */
#include "main_window/toolbar_icons.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "raster/image_canvas.h"

namespace logikon {

namespace {

// Side of the grid in which the drawings give their coordinates, whatever size comes out; changing
// it alone would shift and rescale them against their canvas.
constexpr int SIZE = 32;

using Drawing = void (*)(QPainter&);

// Drawn into an image, which any thread may paint (a pixmap belongs to the
// window's thread).
QImage drawn_image(Drawing draw, int size, double ratio) {
    // The image is measured in device pixels, rounded up so that a fractional ratio does not cut
    // the edge: 32 at ratio 1.3 is 41.6 and gives 42.
    QImage image(static_cast<int>(std::ceil(size * ratio)), static_cast<int>(std::ceil(size * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, which then works in logical pixels: at ratio 2 an image of
    // 64 pixels is painted as 32.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so the background has to be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the grid to the size: 0.5 for 16, 2 for 64. The conversion to double matters, as 16 /
    // 32 in integers would be 0.
    painter.scale(size / double(SIZE), size / double(SIZE));
    draw(painter);
    // Ended before the return, so that no painter is still active on the image handed out.
    painter.end();
    return image;
}

QPen pen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The font is sized in pixels, not points, so the text scales with the grid and not with the
// screen's resolution. The pen is left in the text's colour, so lines drawn after a call need
// their own pen.
void text(QPainter& p, const QRectF& box, const QString& s, int pixels, const QColor& colour) {
    QFont font(QString::fromUtf8(SANS_FACE));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, s);
}

void page(QPainter& p) {
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(pen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    // Two strokes that, with the slanted edge from (20, 3) to (26, 9), form the folded corner.
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

void folder(QPainter& p) {
    p.setPen(pen(QColor(140, 100, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(
        QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(27, 11), QPointF(27, 27), QPointF(3, 27)}));
    // The lighter front is painted after the back, so that it covers the back's lower part.
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 15), QPointF(30, 15), QPointF(27, 27)}));
}

void floppy(QPainter& p) {
    p.setPen(pen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(50, 90, 170));
    p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(24, 4), QPointF(28, 8), QPointF(28, 28), QPointF(4, 28)}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 17, 14, 11));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(9, 4, 12, 8));
    // The dark slot comes last because it lies on the grey plate, x 17 to 19.5 within 9 to 21.
    p.setBrush(QColor(20, 40, 90));
    p.drawRect(QRectF(17, 5.5, 2.5, 5));
}

void run(QPainter& p) {
    p.setPen(pen(QColor(20, 110, 30), 1.5));
    p.setBrush(QColor(50, 170, 60));
    p.drawPolygon(QPolygonF({QPointF(9, 5), QPointF(27, 16), QPointF(9, 27)}));
}

void truth_table(QPainter& p) {
    p.setPen(pen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 11), QPointF(29, 11));
    p.drawLine(QPointF(3, 20), QPointF(29, 20));
    // The text boxes are the cells cut by the lines above, here x 3 to 16 and y 11 to 20. The
    // lines are drawn first because text() replaces the pen.
    text(p, QRectF(3, 11, 13, 9), QStringLiteral("0"), 8, QColor(200, 20, 20));
    text(p, QRectF(16, 11, 13, 9), QStringLiteral("1"), 8, QColor(20, 20, 200));
    text(p, QRectF(3, 20, 13, 9), QStringLiteral("1"), 8, QColor(20, 20, 200));
    text(p, QRectF(16, 20, 13, 9), QStringLiteral("0"), 8, QColor(200, 20, 20));
    text(p, QRectF(3, 3, 26, 8), QStringLiteral("X  F"), 7, QColor(40, 40, 40));
}

void show_all_outputs(QPainter& p) {
    p.setPen(pen(QColor(40, 40, 40), 2));
    for (int i = 0; i < 3; ++i) {
        // The rows lie at y 8, 16 and 24.
        const double y = 8 + 8 * i;
        p.drawLine(QPointF(3, y), QPointF(9, y));
        p.drawLine(QPointF(12, y), QPointF(18, y));
        p.drawLine(QPointF(18, y), QPointF(15.5, y - 2.5));
        p.drawLine(QPointF(18, y), QPointF(15.5, y + 2.5));
        p.drawLine(QPointF(21, y), QPointF(29, y));
    }
}

void show_values(QPainter& p) {
    p.setPen(pen(QColor(80, 80, 80), 1.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 4, 4);
    text(p, QRectF(2, 6, 14, 20), QStringLiteral("0"), 16, QColor(200, 20, 20));
    text(p, QRectF(16, 6, 14, 20), QStringLiteral("1"), 16, QColor(20, 20, 200));
}

void wire(QPainter& p) {
    p.setPen(pen(QColor(20, 20, 20), 2));
    p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(16, 24), QPointF(16, 8), QPointF(26, 8)}));
    p.setPen(pen(QColor(0, 0, 250), 1));
    p.setBrush(QColor(0, 0, 250));
    p.drawEllipse(QPointF(6, 24), 3.5, 3.5);
    p.setPen(pen(QColor(250, 0, 0), 1));
    p.setBrush(QColor(250, 0, 0));
    p.drawEllipse(QPointF(26, 8), 3.5, 3.5);
}

void unlink(QPainter& p) {
    // The wire is painted first, so that the red cross lies over it.
    wire(p);
    p.setPen(pen(QColor(220, 0, 0), 3));
    p.drawLine(QPointF(18, 18), QPointF(29, 29));
    p.drawLine(QPointF(29, 18), QPointF(18, 29));
}

void delete_element(QPainter& p) {
    p.setPen(pen(QColor(30, 30, 30), 1.8));
    p.setBrush(Qt::white);
    QPainterPath gate;
    gate.moveTo(4, 6);
    gate.lineTo(12, 6);
    // Qt measures angles counterclockwise from the right, so 90 is the top and -180 sweeps
    // clockwise to the bottom. The box is centred on x 12, so the arc starts exactly at (12, 6),
    // where the line ended, and stops at (12, 22).
    gate.arcTo(QRectF(4, 6, 16, 16), 90, -180);
    gate.lineTo(4, 22);
    gate.closeSubpath();
    p.drawPath(gate);
    p.setPen(pen(QColor(220, 0, 0), 3.5));
    p.drawLine(QPointF(14, 14), QPointF(28, 28));
    p.drawLine(QPointF(28, 14), QPointF(14, 28));
}

void help(QPainter& p) {
    p.setPen(pen(QColor(20, 60, 140), 1.5));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    // The text box is the square round the circle, 16 - 13 = 3 to 29, which centres the sign in
    // it.
    text(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), 20, Qt::white);
}

// A curved arrow turning back to the left (undo) or, mirrored, to the right (redo).
void turning_arrow(QPainter& p, bool mirrored) {
    if (mirrored) {
        // Together the two steps take x to 32 - x, so the arrow's tip at 3 lands at 29. In the
        // other order the picture would fall outside the image. The transform is not restored, as
        // nothing else is drawn on that painter.
        p.translate(SIZE, 0);
        p.scale(-1, 1);
    }
    // drawPath also fills open paths, so a brush would colour the inside of the bend.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(30, 80, 160), 3));
    QPainterPath path;
    path.moveTo(9, 12);
    path.lineTo(19, 12);
    path.cubicTo(QPointF(30, 12), QPointF(30, 27), QPointF(19, 27));
    path.lineTo(12, 27);
    p.drawPath(path);
    p.setPen(pen(QColor(30, 80, 160), 1));
    p.setBrush(QColor(30, 80, 160));
    p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(11, 5), QPointF(11, 19)}));
}

void undo_arrow(QPainter& p) {
    turning_arrow(p, false);
}
void redo_arrow(QPainter& p) {
    turning_arrow(p, true);
}

// Four arrows out of a centre.
void move_cross(QPainter& p) {
    p.setPen(pen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
    p.setPen(pen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(16, 1), QPointF(11, 7), QPointF(21, 7)}));
    p.drawPolygon(QPolygonF({QPointF(16, 31), QPointF(11, 25), QPointF(21, 25)}));
    p.drawPolygon(QPolygonF({QPointF(1, 16), QPointF(7, 11), QPointF(7, 21)}));
    p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(25, 11), QPointF(25, 21)}));
    // The light square is painted last and covers the crossing of the two shafts.
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(QRectF(12, 12, 8, 8));
}

void and_gate(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(20, 20, 20), 2));
    // The leads come before the body, whose fill hides the inner end of the output lead: it starts
    // at x 24, while the arc reaches 3 + 22 = 25.
    p.drawLine(QPointF(1, 11), QPointF(8, 11));
    p.drawLine(QPointF(1, 21), QPointF(8, 21));
    p.drawLine(QPointF(24, 16), QPointF(31, 16));
    QPainterPath gate;
    gate.moveTo(8, 5);
    gate.lineTo(14, 5);
    gate.arcTo(QRectF(3, 5, 22, 22), 90, -180);
    gate.lineTo(8, 27);
    gate.closeSubpath();
    p.setBrush(QColor(255, 250, 225));
    p.drawPath(gate);
    // Inputs are red and the output blue, the same colours as the two ends in wire().
    p.setPen(pen(QColor(250, 0, 0), 1));
    p.setBrush(QColor(250, 0, 0));
    p.drawEllipse(QPointF(2, 11), 2, 2);
    p.drawEllipse(QPointF(2, 21), 2, 2);
    p.setPen(pen(QColor(0, 0, 250), 1));
    p.setBrush(QColor(0, 0, 250));
    p.drawEllipse(QPointF(30, 16), 2, 2);
}

// A Karnaugh map of 2 × 4 cells with a loop round two of them.
void karnaugh(QPainter& p) {
    p.setPen(pen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 8, 26, 16));
    // Four columns share the width of 26, 6.5 each, so the dividers stand at x 9.5, 16 and 22.5.
    for (int c = 1; c < 4; ++c) p.drawLine(QPointF(3 + 6.5 * c, 8), QPointF(3 + 6.5 * c, 24));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.setPen(pen(QColor(214, 39, 40), 2));
    p.setBrush(QColor(214, 39, 40, 50));
    // From x 10.5 to 21.5 the loop stays inside the two middle columns of the upper row. The fill
    // is mostly transparent, so the divider shows through.
    p.drawRoundedRect(QRectF(10.5, 9.5, 11, 5.5), 2.5, 2.5);
    p.setPen(pen(QColor(31, 119, 180), 2));
    p.setBrush(QColor(31, 119, 180, 50));
    // A second loop, in the last column, runs from y 9.5 to 22.5 and so takes in both rows.
    p.drawRoundedRect(QRectF(23, 9.5, 4.5, 13), 2, 2);
}

// A waveform with a short pulse, over a line of steps.
void waveform(QPainter& p) {
    p.setPen(pen(QColor(200, 200, 200), 1));
    // The guides stand at x 4, 10, 16, 22 and 28. The edges of both waves fall on them: the upper
    // one rises at 10, and the lower one is low from 16 to 22, one step long.
    for (int t = 0; t < 5; ++t) p.drawLine(QPointF(4 + 6 * t, 5), QPointF(4 + 6 * t, 27));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(31, 78, 160), 2));
    p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(10, 12), QPointF(10, 5), QPointF(29, 5)}));
    p.setPen(pen(QColor(16, 96, 16), 2));
    p.drawPolyline(QPolygonF(
        {QPointF(3, 20), QPointF(16, 20), QPointF(16, 27), QPointF(22, 27), QPointF(22, 20), QPointF(29, 20)}));
}

// The numbers are places on the toolbar, with gaps; a place not listed gives a null pointer, which
// toolbar_pictures turns into null images. A new button needs its case here to get a picture.
Drawing toolbar_drawing(int button) {
    switch (button) {
        case 1:
            return page;
        case 2:
            return folder;
        case 3:
            return floppy;
        case 5:
            return run;
        case 6:
            return truth_table;
        case 8:
            return show_all_outputs;
        case 10:
            return show_values;
        case 13:
            return wire;
        case 14:
            return unlink;
        case 16:
            return delete_element;
        case 19:
            return help;
        case TOOLBAR_UNDO_BUTTON:
            return undo_arrow;
        case TOOLBAR_REDO_BUTTON:
            return redo_arrow;
        case TOOLBAR_MOVE_BUTTON:
            return move_cross;
        case TOOLBAR_SIMPLIFY_BUTTON:
            return karnaugh;
        case TOOLBAR_TIMING_BUTTON:
            return waveform;
        default:
            return nullptr;
    }
}

}  // namespace

ToolbarPictures toolbar_pictures(int button, double ratio) {
    const Drawing draw = toolbar_drawing(button);
    if (draw == nullptr) return {};
    ToolbarPictures pictures{drawn_image(draw, SIZE, 1), {}};
    // At ratio 1 or below the plain picture is enough and fine stays null; at 1.5 fine is 48
    // pixels wide.
    if (ratio > 1) pictures.fine = drawn_image(draw, SIZE, ratio);
    return pictures;
}

QIcon toolbar_icon(const ToolbarPictures& pictures) {
    if (pictures.plain.isNull()) return {};
    QIcon icon(QPixmap::fromImage(pictures.plain));
    // The pixmap keeps the image's device pixel ratio, by which QIcon can choose between the two
    // pictures.
    if (!pictures.fine.isNull()) icon.addPixmap(QPixmap::fromImage(pictures.fine));
    return icon;
}

QIcon toolbar_icon(int button) {
    // Needs the application object to exist. Its ratio is the highest among the screens, so the
    // sharpest one is served.
    return toolbar_icon(toolbar_pictures(button, qApp->devicePixelRatio()));
}

QIcon window_icon() {
    QIcon icon;
    // Each size is painted from the shapes anew instead of being scaled from one bitmap, which
    // keeps the small ones sharp.
    for (int size : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(drawn_image(and_gate, size, 1)));
    return icon;
}

}  // namespace logikon
