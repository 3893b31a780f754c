// The vector canvas draws the raster canvas's picture: an SVG written through
// it and rendered back by Qt SVG differs from the raster image only along
// antialiased edges.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "raster/image_canvas.h"
#include "raster/vector_canvas.h"
#include "support/circuit_builder.h"
#include "support/picture_difference.h"

namespace logikon {
namespace {

using Scene = std::function<void(Canvas&)>;

Scene main_canvas(const CIRCUIT_DATA& c, bool show_values) {
    return [c, show_values](Canvas& canvas) {
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        draw_grid(canvas);
        draw_circuit(canvas, c, show_values, show_values);
    };
}

QImage raster(const Scene& scene, int w, int h) {
    ImageCanvas canvas(w, h);
    scene(canvas);
    return canvas.persistent_image().convertToFormat(QImage::Format_RGB32);
}

QByteArray svg(const Scene& scene, int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(w, h));
    generator.setViewBox(QRect(0, 0, w, h));
    generator.setResolution(96);
    QPainter painter(&generator);
    {
        VectorCanvas canvas(painter, w, h);
        scene(canvas);
    }
    painter.end();
    return bytes;
}

QImage rendered(const QByteArray& svg_bytes, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg_bytes);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, w, h));
    return image;
}

TEST(VectorCanvas, SvgRenderedBackIsTheRasterPictureUpToAntialiasedEdges) {
    struct Case {
        const char* name;
        Scene scene;
        int width;
        int height;
    };
    CIRCUIT_DATA typical_values = typical_circuit();
    const Case cases[] = {
        {"typical", main_canvas(typical_circuit(), false), 1536, 648},
        {"typical with values, small", main_canvas(typical_values, true), 640, 270},
        {"worst case", main_canvas(worst_case_circuit(), false), 1536, 648},
        {"worst case with values", main_canvas(worst_case_circuit(), true), 1536, 648},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QImage png = raster(k.scene, k.width, k.height);
        const QImage back = rendered(svg(k.scene, k.width, k.height), k.width, k.height);
        const Difference d = compare_pictures(png, back);
        const int ink = inked_pixels(png);
        ASSERT_GT(ink, 1000);
        // Nearly every pixel that differs is an edge blended or moved by less
        // than a pixel; the few left are where a glyph's hinting differs.
        EXPECT_LT(d.out_of_place, ink / 100) << d.differing << " differing of " << ink << " inked";
        EXPECT_LT(d.differing, ink) << d.out_of_place;
    }
}

// The measure sees a missing element and a shifted picture.
TEST(VectorCanvas, TheMeasureCatchesADifferentPicture) {
    CIRCUIT_DATA fewer = typical_circuit();
    fewer.elem_used[3] = 0;  // OUT1
    const QImage png = raster(main_canvas(typical_circuit(), false), 800, 400);
    const QImage missing = rendered(svg(main_canvas(fewer, false), 800, 400), 800, 400);
    EXPECT_GT(compare_pictures(png, missing).out_of_place, 200);

    const Scene shifted = [](Canvas& canvas) {
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        canvas.Line(10, 10, 300, 10);
        canvas.Circle(100, 100, 40, 0);
    };
    const Scene moved = [](Canvas& canvas) {
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        canvas.Line(10, 13, 300, 13);
        canvas.Circle(103, 100, 40, 0);
    };
    EXPECT_EQ(compare_pictures(raster(shifted, 400, 200), rendered(svg(shifted, 400, 200), 400, 200)).out_of_place, 0);
    EXPECT_GT(compare_pictures(raster(shifted, 400, 200), rendered(svg(moved, 400, 200), 400, 200)).out_of_place, 200);
}

// Labels are text in the SVG, not outlines; the picture's size is the canvas's.
TEST(VectorCanvas, SvgHoldsTheLabelsAsText) {
    const QByteArray bytes = svg(main_canvas(typical_circuit(), false), 1536, 648);
    const std::string text = bytes.toStdString();
    for (const char* label : {">AND1<", ">OUT1<", ">X<", ">Y<"}) {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    EXPECT_NE(text.find("viewBox=\"0 0 1536 648\""), std::string::npos);
}

// Calls with coordinates that are not finite or far away draw nothing and do
// not spoil what follows.
TEST(VectorCanvas, UnusableCoordinatesDrawNothing) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const Scene hostile = [&](Canvas& canvas) {
        canvas.Cls();
        canvas.Line(nan, 0, 10, 10);
        canvas.Line(0, 0, inf, inf, 0, true);
        canvas.Circle(1e300, 5, 3, 0);
        canvas.Circle(5, 5, nan, 0, 0, 1);
        canvas.PSet(inf, 1, 0);
        canvas.SetCurrentX(nan);
        canvas.Print("X");
    };
    const QImage back = rendered(svg(hostile, 100, 50), 100, 50);
    EXPECT_EQ(inked_pixels(back), 0);
}

}  // namespace
}  // namespace logikon
