// The QImage canvas: raster checks, its two layers, its state, extreme
// coordinates, and the fast way drawing the very picture of the plain way.
#include "raster/image_canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"
#include "support/circuit_builder.h"
#include "support/recording_canvas.h"

namespace logikon {
namespace {

// The colours carry full alpha in the top byte, as pixel() and argb() return them, so the three
// can be compared directly.
constexpr QRgb WHITE = 0xFFFFFFFFu;
constexpr QRgb BLACK = 0xFF000000u;
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// Alpha is forced to full, so images of different formats compare by their visible colour alone.
QRgb pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// Goes through the channels one by one, so the tests do not depend on how Rgb packs them.
QRgb argb(Rgb c) {
    return qRgb(rgb_red(c), rgb_green(c), rgb_blue(c));
}

// Pixels that are not white within r of (x, y).
int ink_near(const QImage& image, int x, int y, int r = 1) {
    int n = 0;
    for (int j = y - r; j <= y + r; ++j) {
        // The square has 2r + 1 pixels a side: r = 1 looks at 9 pixels. Positions outside the
        // image are skipped, so callers may use a centre near an edge or an r larger than the
        // image.
        for (int i = x - r; i <= x + r; ++i) {
            if (image.valid(i, j) && pixel(image, i, j) != WHITE) ++n;
        }
    }
    return n;
}

// Counts by one square around the centre that reaches the image's width each way. It covers the
// whole image as long as the height is at most twice the width; an image of 40 x 100 would be
// searched in rows 10 to 90 only.
int ink(const QImage& image) {
    return ink_near(image, image.width() / 2, image.height() / 2, image.width());
}

// Gives 0 for equal pictures and -1 for pictures of different size, so a size mismatch fails both
// the checks for equality and those that ask for a minimum of differences.
int differing_pixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    // Whole rows are compared first because nearly all calls expect equal pictures. A row that
    // differs in its bytes proves nothing yet, since the alpha byte may be all that differs, so
    // the count below then decides. Only width * 4 bytes are compared, which leaves out any
    // padding at the end of a row.
    if (a.format() == b.format() && a.depth() == 32) {
        int y = 0;
        while (y < a.height() && std::memcmp(a.constScanLine(y), b.constScanLine(y), a.width() * 4u) == 0) ++y;
        if (y == a.height()) return 0;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (pixel(a, x, y) != pixel(b, x, y)) ++n;
        }
    }
    return n;
}

// A canvas in persistent mode, cleared, as every redraw starts.
struct Persistent {
    // The way of drawing is chosen before the first Cls, so a plain canvas does even its first
    // erase in the plain way. Tests build one of each and send both the same calls; the plain one
    // is the reference.
    Persistent(int w, int h, bool plain = false) : canvas(w, h) {
        canvas.set_plain_drawing(plain);
        canvas.SetAutoRedraw(true);
        canvas.Cls();
    }
    ImageCanvas canvas;
};

TEST(ImageCanvasRaster, GridLinesInTheGridColour) {
    Persistent p(800, 400);
    draw_grid(p.canvas);
    const QImage& image = p.canvas.persistent_image();
    const QRgb grid = argb(GRID_COLOUR);
    // The points are on two vertical lines, a horizontal one and the left edge. The white
    // neighbours at x = 201 and y = 101 show that a line is one pixel wide and is not blended into
    // the next pixel.
    EXPECT_EQ(pixel(image, 200, 50), grid);
    EXPECT_EQ(pixel(image, 600, 333), grid);
    EXPECT_EQ(pixel(image, 50, 100), grid);
    EXPECT_EQ(pixel(image, 0, 17), grid);
    EXPECT_EQ(pixel(image, 201, 50), WHITE);
    EXPECT_EQ(pixel(image, 50, 101), WHITE);
}

struct ArcCase {
    const char* name;
    // Radians, counter-clockwise as seen on the screen, so pi / 2 is at the top although y grows
    // downwards. An end smaller than the start runs on through angle 0: 5.5 to 0.8 passes 3
    // o'clock.
    double start, end;
    bool right, top, left, bottom;  // ink at 3, 12, 9 and 6 o'clock
};

// gtest finds this by the argument's type and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageCanvasArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ImageCanvasArc, RunsCounterClockwiseOnScreenFromStartToEnd) {
    const ArcCase& c = GetParam();
    Persistent p(100, 100);
    p.canvas.Circle(50, 50, 30, rgb(0, 0, 0), c.start, c.end);
    const QImage& image = p.canvas.persistent_image();
    // With the centre at (50, 50) and radius 30 the four clock positions are (80, 50), (50, 20),
    // (20, 50) and (50, 80). The quarter from 1.7 to 3.0 must leave all four bare: its ends are
    // about 4 pixels from the top and the left point, outside the 3 x 3 pixels searched.
    EXPECT_EQ(ink_near(image, 80, 50) > 0, c.right);
    EXPECT_EQ(ink_near(image, 50, 20) > 0, c.top);
    EXPECT_EQ(ink_near(image, 20, 50) > 0, c.left);
    EXPECT_EQ(ink_near(image, 50, 80) > 0, c.bottom);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores. The four flags follow the field order: right, top, left, bottom.
INSTANTIATE_TEST_SUITE_P(
    Angles, ImageCanvasArc,
    ::testing::Values(ArcCase{"through_angle_0", 5.5, 0.8, true, false, false, false},
                      ArcCase{"right_half_bottom_to_top", 4.712385, 1.570795, true, true, false, true},
                      ArcCase{"upper_left_quarter", 1.7, 3.0, false, false, false, false},
                      ArcCase{"over_the_top", 1.0, 2.0, false, true, false, false},
                      ArcCase{"left_half_top_to_bottom", 1.570795, 4.712385, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCanvasRaster, CircleIsATrueCircleInPixels) {
    Persistent p(200, 100);
    p.canvas.Circle(100, 50, 40, rgb(0, 0, 0));
    const QImage& image = p.canvas.persistent_image();
    for (auto [x, y] : {std::pair{140, 50}, std::pair{60, 50}, std::pair{100, 10}, std::pair{100, 90}}) {
        EXPECT_GT(ink_near(image, x, y), 0) << x << "," << y;
    }
    // The square searched reaches 25 * sqrt(2), about 35.4, at its corners, which is inside the
    // radius of 40, so a single pixel of filling would show. The square at (150, 50) starts at x =
    // 147, well past the outline at 140.
    EXPECT_EQ(ink_near(image, 100, 50, 25), 0);
    EXPECT_EQ(ink_near(image, 150, 50, 3), 0);
}

TEST(ImageCanvasRaster, PortDotsInTheirColours) {
    Persistent p(1000, 500);
    draw_element(p.canvas, element_size(KIND_NOT), KIND_NOT, {0, 0}, rgb(0, 0, 0), 1, -1);
    const QImage& image = p.canvas.persistent_image();
    EXPECT_EQ(pixel(image, 99, 475), argb(OUTPUT_PORT_COLOUR));
    EXPECT_EQ(pixel(image, 1, 475), argb(INPUT_PORT_COLOUR));
    // Width 4: the dot is wider than the line it sits on.
    EXPECT_EQ(pixel(image, 99, 473), argb(OUTPUT_PORT_COLOUR));
}

TEST(ImageCanvasRaster, GreekLabelIsDrawnWithRealGlyphs) {
    const std::string greek = "ΑΝΟΙΞΕ Ω λ";
    Persistent p(200, 40);
    p.canvas.SetFontSize(7);
    p.canvas.SetCurrentX(10);
    p.canvas.SetCurrentY(10);
    p.canvas.Print(greek);
    EXPECT_GT(ink(p.canvas.persistent_image()), 20);

    // Missing glyphs would all draw the same box.
    auto glyph = [](const std::string& letter) {
        // Each letter gets a canvas of its own at the same place, so two pictures differ only by
        // the shape of the glyphs. The copy owns its pixels and outlives the canvas, which ends
        // with the lambda.
        Persistent g(30, 30);
        g.canvas.SetFontSize(12);
        g.canvas.SetCurrentX(5);
        g.canvas.SetCurrentY(5);
        g.canvas.Print(letter);
        return g.canvas.persistent_image().copy();
    };
    EXPECT_GT(differing_pixels(glyph("Ω"), glyph("Ξ")), 5);
    EXPECT_GT(differing_pixels(glyph("λ"), glyph("Δ")), 5);
}

TEST(ImageCanvasRaster, BoxFormOutlinesWithoutFilling) {
    Persistent p(100, 100);
    // The corners are given with the lower right one first, so the box must not depend on their
    // order. The checks below take the middle of each side, and the square of radius 25 around the
    // centre stays inside the outline.
    p.canvas.Line(80, 70, 20, 10, rgb(0, 0, 0), true);
    const QImage& image = p.canvas.persistent_image();
    EXPECT_EQ(pixel(image, 20, 40), BLACK);
    EXPECT_EQ(pixel(image, 80, 40), BLACK);
    EXPECT_EQ(pixel(image, 50, 10), BLACK);
    EXPECT_EQ(pixel(image, 50, 70), BLACK);
    EXPECT_EQ(ink_near(image, 50, 40, 25), 0);
}

TEST(ImageCanvasRaster, DotsAreAsWideAsTheLineWidth) {
    Persistent p(40, 20);
    p.canvas.PSet(10, 10, rgb(0, 0, 0));
    p.canvas.SetDrawWidth(4);
    p.canvas.PSet(30, 10, rgb(0, 0, 0));
    const QImage& image = p.canvas.persistent_image();
    // Width 1 must set exactly one pixel. Width 4 may be a full square of 16 pixels or a rounded
    // dot, but not less than 9. The two searched squares end at x = 14 and begin at x = 26, so
    // neither dot counts for the other.
    EXPECT_EQ(ink_near(image, 10, 10, 4), 1);
    EXPECT_GE(ink_near(image, 30, 10, 4), 9);
    EXPECT_LE(ink_near(image, 30, 10, 4), 16);
}

TEST(ImageCanvasRaster, DottedLinesLeaveGaps) {
    Persistent p(100, 10);
    p.canvas.SetDrawStyle(DRAW_STYLE_DOT);
    p.canvas.Line(0, 5, 99, 5, rgb(0, 0, 0));
    // A solid line here would give 100 pixels, so the bounds of 20 and 80 ask for both ink and
    // gaps without fixing the pattern.
    const int dotted = ink(p.canvas.persistent_image());
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, 80);
}

TEST(ImageCanvasLayers, TransientDrawingIsShownButNotKept) {
    ImageCanvas canvas(50, 50);
    canvas.SetAutoRedraw(true);
    canvas.Line(0, 10, 49, 10, rgb(0, 0, 0));
    canvas.SetAutoRedraw(false);
    canvas.Line(0, 30, 49, 30, rgb(250, 0, 0));

    EXPECT_EQ(pixel(canvas.persistent_image(), 20, 30), WHITE);
    QImage shown = canvas.composed_image();
    EXPECT_EQ(pixel(shown, 20, 10), BLACK);
    EXPECT_EQ(pixel(shown, 20, 30), qRgb(250, 0, 0));

    QImage painted(50, 50, QImage::Format_RGB32);
    // Green occurs in neither layer, so a pixel that paint leaves untouched shows up as a
    // difference.
    painted.fill(Qt::green);
    {
        QPainter painter(&painted);
        canvas.paint(painter);
    }
    EXPECT_EQ(differing_pixels(painted, shown), 0);

    // The next persistent drawing repaints from the kept image.
    canvas.SetAutoRedraw(true);
    // This line is drawn in persistent mode, so the transient red line at row 30 has to be gone
    // from the shown picture afterwards, while the kept line at row 10 is back.
    canvas.Line(0, 40, 49, 40, rgb(0, 0, 0));
    shown = canvas.composed_image();
    EXPECT_EQ(pixel(shown, 20, 30), WHITE);
    EXPECT_EQ(pixel(shown, 20, 10), BLACK);
}

TEST(ImageCanvasLayers, ClsErasesTheLayerBeingDrawnOn) {
    ImageCanvas canvas(50, 50);
    canvas.SetAutoRedraw(true);
    canvas.Line(0, 10, 49, 10, rgb(0, 0, 0));
    canvas.SetAutoRedraw(false);
    canvas.Line(0, 30, 49, 30, rgb(0, 0, 0));

    // Persistent mode off: what is shown goes, the kept image stays.
    canvas.Cls();
    EXPECT_EQ(ink(canvas.composed_image()), 0);
    EXPECT_EQ(pixel(canvas.persistent_image(), 20, 10), BLACK);
    canvas.Line(0, 20, 49, 20, rgb(0, 0, 0));
    // The kept line at row 10 stays out of sight: after Cls, transient drawing starts from an
    // empty picture and does not bring the kept image back.
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 10), WHITE);
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 20), BLACK);

    // Persistent mode on: the kept image is erased and shown again.
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    EXPECT_EQ(ink(canvas.composed_image()), 0);
    EXPECT_EQ(ink(canvas.persistent_image()), 0);
    canvas.Line(0, 5, 49, 5, rgb(0, 0, 0));
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 5), BLACK);
}

QImage painted_image(ImageCanvas& canvas) {
    // Sized in canvas pixels, so the result can be compared with composed_image only at a device
    // pixel ratio of 1. The green ground gives away whatever paint does not cover.
    QImage painted(static_cast<int>(canvas.ScaleWidth()), static_cast<int>(canvas.ScaleHeight()), QImage::Format_RGB32);
    painted.fill(Qt::green);
    QPainter painter(&painted);
    canvas.paint(painter);
    return painted;
}

// The redraw after Open: the kept image erased, then everything drawn with
// persistent mode off; then the solve's redraw in persistent mode.
TEST(ImageCanvasLayers, TransientDrawingOverAnErasedKeptImage) {
    ImageCanvas canvas(50, 50);
    canvas.SetAutoRedraw(true);
    canvas.Line(0, 10, 49, 10, rgb(0, 0, 0));
    canvas.Cls();
    canvas.SetAutoRedraw(false);
    canvas.Line(0, 30, 49, 30, rgb(250, 0, 0));
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 10), WHITE);
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 30), qRgb(250, 0, 0));
    EXPECT_EQ(differing_pixels(painted_image(canvas), canvas.composed_image()), 0);
    // The kept image is empty but still has the canvas's full size, also when it was erased and
    // nothing has been kept since.
    EXPECT_EQ(ink(canvas.persistent_image()), 0);
    EXPECT_EQ(canvas.persistent_image().size(), QSize(50, 50));
    canvas.Line(0, 40, 49, 40, rgb(0, 0, 250));
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 30), qRgb(250, 0, 0));
    EXPECT_EQ(pixel(canvas.composed_image(), 20, 40), qRgb(0, 0, 250));

    // Cls with persistent mode off: the new drawing alone is shown.
    canvas.Cls();
    EXPECT_EQ(ink(canvas.composed_image()), 0);
    EXPECT_EQ(differing_pixels(painted_image(canvas), canvas.composed_image()), 0);
    canvas.Line(0, 20, 49, 20, rgb(0, 0, 0));
    // 50 is exactly one line across the width, so nothing drawn before the Cls is left.
    EXPECT_EQ(ink(canvas.composed_image()), 50);

    // Persistent mode again: the erased kept image under the new drawing.
    canvas.SetAutoRedraw(true);
    canvas.Line(25, 0, 25, 49, rgb(0, 0, 0));
    QImage shown = canvas.composed_image();
    // Again 50, now the vertical line alone. (20, 20), on the transient line drawn just before,
    // must be white: persistent drawing starts from the kept image and drops what was only shown.
    EXPECT_EQ(ink(shown), 50);
    EXPECT_EQ(pixel(shown, 25, 20), BLACK);
    EXPECT_EQ(pixel(shown, 20, 20), WHITE);
    EXPECT_EQ(differing_pixels(painted_image(canvas), shown), 0);
    EXPECT_EQ(differing_pixels(canvas.persistent_image(), shown), 0);

    // And off once more, over the kept drawing.
    canvas.SetAutoRedraw(false);
    canvas.Line(0, 5, 49, 5, rgb(0, 0, 0));
    shown = canvas.composed_image();
    // Two full lines that cross at (25, 5): 50 + 50 - 1 = 99. The kept image still holds the 50 of
    // the vertical line.
    EXPECT_EQ(ink(shown), 99);
    EXPECT_EQ(differing_pixels(painted_image(canvas), shown), 0);
    EXPECT_EQ(ink(canvas.persistent_image()), 50);
}

// An erased canvas with lines along its rows and columns only (an empty
// canvas's grid), painted where a window paints it: at an offset, within a
// clip, the edges included.
TEST(ImageCanvasLayers, LinesOnAnErasedCanvasPaintAsTheKeptImage) {
    constexpr int W = 61;
    constexpr int H = 37;
    auto draw = [](Canvas& c) {
        c.SetAutoRedraw(true);
        c.Cls();
        // The places are quarters of the width and of the height, so most fall between pixels. The
        // last ones, 61.0 and 37.0, are one past the last column and row and test the far edges.
        // The coloured lines afterwards cross the grid, one of them drawn from right to left.
        for (double x : {0.0, 15.25, 30.5, 45.75, 61.0}) c.Line(x, 0, x, H, rgb(0, 120, 130));
        for (double y : {0.0, 9.25, 18.5, 27.75, 37.0}) c.Line(0, y, W, y, rgb(0, 120, 130));
        c.Line(3.6, 4.4, 3.6, 20.9, rgb(250, 0, 0));
        c.Line(57.1, 33.5, 20.2, 33.5, rgb(0, 0, 250));
    };
    ImageCanvas canvas(W, H);
    draw(canvas);
    // The same calls in the plain way give the picture every painting below is measured against.
    ImageCanvas reference(W, H);
    reference.set_plain_drawing(true);
    draw(reference);
    const QImage expected = reference.composed_image();

    // With the offset below the canvas covers columns 17 to 77 and rows 11 to 47 of the window.
    // The first clip holds all of it, the second cuts it at the left and top, and the third cuts
    // through its right and bottom edges.
    for (const QRect& clip : {QRect(0, 0, 200, 100), QRect(12, 9, 40, 21), QRect(30, 20, 60, 40)}) {
        QImage window(200, 100, QImage::Format_RGB32);
        window.fill(Qt::green);
        {
            QPainter painter(&window);
            // The clip is set before the translation, so it is in window coordinates; the check
            // below relies on this when it asks whether the clip contains (x, y).
            painter.setClipRect(clip);
            painter.translate(17, 11);
            canvas.paint(painter);
        }
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                // Undoes the translation: window pixel (17, 11) is canvas pixel (0, 0). Outside
                // the clip or the canvas the window has to keep its green, so painting too much
                // fails as surely as painting too little.
                const QPoint at(x - 17, y - 11);
                const bool shown = clip.contains(x, y) && expected.rect().contains(at);
                const QRgb want = shown ? pixel(expected, at.x(), at.y()) : qRgb(0, 255, 0);
                // An ASSERT, so that the first wrong pixel ends the test instead of reporting up
                // to 20000 of them for each clip.
                ASSERT_EQ(pixel(window, x, y), want) << x << "," << y << " clip " << clip.x() << "," << clip.y();
            }
        }
    }
    EXPECT_EQ(differing_pixels(painted_image(canvas), expected), 0);

    // Recorded as a picture, or scaled, the painting is the kept image's.
    {
        ImageCanvas recorded(W, H);
        draw(recorded);
        QPicture picture;
        QPainter recorder(&picture);
        recorded.paint(recorder);
        // The recording is complete only when its painter has ended, so this comes before the
        // picture is played.
        recorder.end();
        QImage played(W, H, QImage::Format_RGB32);
        played.fill(Qt::green);
        QPainter player(&played);
        player.drawPicture(0, 0, picture);
        player.end();
        EXPECT_EQ(differing_pixels(played, expected), 0);
    }
    QImage twice(2 * W, 2 * H, QImage::Format_RGB32);
    QImage twice_expected = twice;
    {
        QPainter painter(&twice);
        painter.scale(2, 2);
        canvas.paint(painter);
        QPainter painter2(&twice_expected);
        painter2.scale(2, 2);
        reference.paint(painter2);
    }
    EXPECT_EQ(differing_pixels(twice, twice_expected), 0);

    // What comes next lands on the lines as it would on the kept image.
    for (ImageCanvas* c : {&canvas, &reference}) {
        // A slanting transient line, then a circle and a line in persistent mode. Persistent
        // drawing has to drop the slanting line and put the new shapes over the grid, just as the
        // plain canvas does.
        c->SetAutoRedraw(false);
        c->Line(0, 2, W, 30, rgb(0, 0, 0));
        c->SetAutoRedraw(true);
        c->Circle(30, 18, 9, rgb(200, 0, 0));
        c->Line(10, 5, 10, 30, rgb(0, 0, 0));
    }
    EXPECT_EQ(differing_pixels(canvas.composed_image(), reference.composed_image()), 0);
    EXPECT_EQ(differing_pixels(painted_image(canvas), reference.composed_image()), 0);
}

// A copy of what the canvas handed out stays as it was.
TEST(ImageCanvasLayers, HandedOutImagesAreNotDrawnOnLater) {
    // The first round takes the kept image and the second the shown one; both promise the same.
    for (int handed_out = 0; handed_out < 2; ++handed_out) {
        ImageCanvas canvas(40, 30);
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        canvas.Line(0, 15, 40, 15, rgb(0, 0, 0));
        // Copying a QImage shares its pixels until one side detaches. The canvas must therefore
        // not write into pixels it has handed out, or the two lines drawn next would appear in
        // this copy.
        const QImage copy = handed_out == 0 ? canvas.persistent_image() : canvas.composed_image();
        canvas.Line(20, 0, 20, 30, rgb(0, 0, 0));
        canvas.Line(0, 0, 39, 29, rgb(0, 0, 0));
        // 40 is the one horizontal line across the full width, all that was drawn when the copy
        // was taken. The check of (20, 5) below shows that the canvas itself did go on drawing.
        EXPECT_EQ(ink(copy), 40) << handed_out;
        EXPECT_EQ(pixel(copy, 20, 5), WHITE) << handed_out;
        EXPECT_EQ(pixel(canvas.persistent_image(), 20, 5), BLACK) << handed_out;
    }
}

// Lines kept on an erased canvas, then the transient layer over them, then
// Cls with persistent mode off, then persistent drawing again.
TEST(ImageCanvasLayers, LinesOnAnErasedCanvasUnderTheTransientLayer) {
    auto draw = [](ImageCanvas& c, int step) {
        // Each step starts from the state the one before left, the mode included, so they have to
        // run in order and on both canvases alike. Step 2 sets no mode and so erases with
        // persistent mode still off from step 1. Step 4 passes through both modes with no picture
        // taken in between.
        switch (step) {
            case 0:
                c.SetAutoRedraw(true);
                c.Cls();
                c.Line(0, 10, 49, 10, rgb(0, 0, 0));
                c.Line(25, 0, 25, 50, rgb(0, 120, 0));
                break;
            case 1:
                c.SetAutoRedraw(false);
                c.Line(0, 30, 49, 30, rgb(250, 0, 0));
                break;
            case 2:
                c.Cls();
                c.Line(0, 40, 49, 40, rgb(0, 0, 250));
                break;
            case 3:
                c.SetAutoRedraw(true);
                c.Line(5, 0, 5, 50, rgb(0, 0, 0));
                break;
            case 4:
                c.Cls();
                c.Line(0, 20, 49, 20, rgb(0, 0, 0));
                c.SetAutoRedraw(false);
                c.Line(0, 45, 49, 45, rgb(250, 0, 0));
                c.SetAutoRedraw(true);
                c.Line(40, 0, 40, 50, rgb(0, 0, 0));
                break;
        }
    };
    ImageCanvas canvas(50, 50);
    ImageCanvas reference(50, 50);
    reference.set_plain_drawing(true);
    for (int step = 0; step <= 4; ++step) {
        draw(canvas, step);
        draw(reference, step);
        // After every step the painted, the shown and the kept picture are each compared, since a
        // canvas could get one right and another wrong.
        const QImage expected = reference.composed_image();
        EXPECT_EQ(differing_pixels(painted_image(canvas), expected), 0) << step;
        EXPECT_EQ(differing_pixels(canvas.composed_image(), expected), 0) << step;
        EXPECT_EQ(differing_pixels(canvas.persistent_image(), reference.persistent_image()), 0) << step;
    }
}

TEST(ImageCanvasLayers, NothingDrawnPaintsWhite) {
    ImageCanvas canvas(40, 30);
    // Resized before anything has been drawn, so the canvas must have a white picture of the new
    // size to hand out with no drawing call behind it.
    canvas.resize(30, 20);
    EXPECT_EQ(ink(painted_image(canvas)), 0);
    EXPECT_EQ(canvas.composed_image().size(), QSize(30, 20));
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    EXPECT_EQ(ink(painted_image(canvas)), 0);
    canvas.SetAutoRedraw(false);
    canvas.Cls();
    EXPECT_EQ(ink(painted_image(canvas)), 0);
    EXPECT_EQ(ink(canvas.composed_image()), 0);
}

TEST(ImageCanvasLayers, ChangedCallbackOncePerPaint) {
    ImageCanvas canvas(20, 20);
    int calls = 0;
    canvas.set_changed_callback([&] { ++calls; });
    canvas.SetForeColor(rgb(1, 2, 3));
    EXPECT_EQ(calls, 0);
    // Two changes before a paint make a single call: the first one announces that a repaint is
    // due, and the second adds nothing to that. Setting a colour, above, changes no pixel and
    // calls nothing.
    canvas.Line(0, 0, 10, 10);
    canvas.Cls();
    EXPECT_EQ(calls, 1);
    QImage target(20, 20, QImage::Format_RGB32);
    {
        QPainter painter(&target);
        // Painting arms the callback again, so the dot below makes the second call.
        canvas.paint(painter);
    }
    canvas.PSet(3, 3, rgb(0, 0, 0));
    EXPECT_EQ(calls, 2);
}

TEST(ImageCanvasState, StartsAsTheToolkitCanvasAndKeepsWhatIsSet) {
    ImageCanvas canvas(30, 20);
    EXPECT_EQ(canvas.ScaleWidth(), 30);
    EXPECT_EQ(canvas.ScaleHeight(), 20);
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.DrawStyle(), DRAW_STYLE_SOLID);
    EXPECT_EQ(canvas.ForeColor(), rgb(0, 0, 0));
    EXPECT_FALSE(canvas.FontBold());
    EXPECT_EQ(canvas.FontSize(), 6.75);
    EXPECT_FALSE(canvas.AutoRedraw());

    canvas.SetDrawWidth(4);
    canvas.SetDrawStyle(DRAW_STYLE_DOT);
    canvas.SetForeColor(rgb(9, 8, 7));
    canvas.SetFontBold(true);
    canvas.SetFontSize(8);
    canvas.Line(0, 0, 5, 5);
    // Neither drawing nor erasing may reset the settings, which is what the repeated checks below
    // confirm.
    canvas.Cls();
    EXPECT_EQ(canvas.DrawWidth(), 4);
    EXPECT_EQ(canvas.DrawStyle(), DRAW_STYLE_DOT);
    EXPECT_EQ(canvas.ForeColor(), rgb(9, 8, 7));
    EXPECT_TRUE(canvas.FontBold());
    EXPECT_EQ(canvas.FontSize(), 8);

    // A resize gives an empty picture of the new size in both layers; the old line is not carried
    // over.
    canvas.resize(64, 48);
    EXPECT_EQ(canvas.ScaleWidth(), 64);
    EXPECT_EQ(canvas.ScaleHeight(), 48);
    EXPECT_EQ(canvas.persistent_image().size(), QSize(64, 48));
    EXPECT_EQ(ink(canvas.composed_image()), 0);
}

TEST(ImageCanvasText, MetricsFollowTheFontAndPrintMovesToTheNextLine) {
    ImageCanvas canvas(200, 100);
    canvas.SetFontSize(7);
    const double space = canvas.TextWidth(" ");
    const double label = canvas.TextWidth("XNOR12");
    const double height = canvas.TextHeight(" ");
    EXPECT_GT(space, 0);
    // Lower bounds rather than fixed numbers, because the widths depend on the fonts of the
    // machine running the test.
    EXPECT_GT(label, 4 * space);
    EXPECT_NEAR(canvas.TextWidth("  "), 2 * space, 0.01);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_GT(height, 7);

    canvas.SetFontBold(true);
    canvas.SetFontSize(8);
    EXPECT_GT(canvas.TextWidth("XNOR12"), label);
    EXPECT_GT(canvas.TextHeight(" "), height);

    canvas.SetCurrentX(40);
    canvas.SetCurrentY(10);
    // Print goes on to the start of the next line: x returns to 0, not to the 40 it started from,
    // and y grows by the height of the text. Code that prints below a label has to set x again.
    canvas.Print("1");
    EXPECT_EQ(canvas.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 10 + canvas.TextHeight("1"));
}

// The widths the canvas measures (taken from its own layout of the text)
// are the font metrics' widths, for every label an element can carry and the
// spaces that pad them, in each face, size and weight.
TEST(ImageCanvasText, WidthsAreTheFontMetricsWidths) {
    std::vector<std::string> texts = {"", " ", "  ", "   ", "    ", "0", "1", "ΑΒΓ OR1", " ΩX2 "};
    for (ElementKind kind : all_kinds()) {
        // Number 0 stands for the bare kind name, so each kind contributes its name alone and with
        // 1 to 199.
        for (int number = 0; number < 200; ++number) {
            texts.push_back(kind_name(kind) + (number != 0 ? std::to_string(number) : std::string()));
        }
    }
    // 3780 dots per metre are 96 dots per inch. A size in points becomes pixels through the
    // device's resolution, so the metrics need a device with the resolution the canvas assumes:
    // 6.75 points are then 6.75 * 96 / 72 = 9 pixels.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    ImageCanvas canvas(100, 100);
    for (const char* face : {SERIF_FACE, SANS_FACE}) {
        for (double size : {6.75, 7.0, 8.0}) {
            for (bool bold : {false, true}) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + (bold ? " bold" : ""));
                QFont font(face);
                font.setPointSizeF(size);
                font.setBold(bold);
                const QFontMetricsF metrics(font, &device);
                canvas.set_font_face(face);
                canvas.SetFontSize(size);
                canvas.SetFontBold(bold);
                for (const std::string& text : texts) {
                    // Compared exactly, with no tolerance: the canvas has to arrive at the very
                    // number the font metrics give, at fractional sizes too.
                    ASSERT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(QString::fromStdString(text))) << text;
                }
            }
        }
    }
}

TEST(ImageCanvasText, TextTopLeftCornerIsTheCurrentPosition) {
    Persistent p(100, 60);
    p.canvas.SetFontSize(12);
    p.canvas.SetCurrentX(30);
    p.canvas.SetCurrentY(20);
    p.canvas.Print("H");
    const QImage& image = p.canvas.persistent_image();
    // The starting values are outside the 100 x 60 image. If nothing were drawn, left would stay
    // 100 and fail its upper bound.
    int top = 100, left = 100, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixel(image, x, y) == WHITE) continue;
            top = std::min(top, y);
            left = std::min(left, x);
            bottom = std::max(bottom, y);
        }
    }
    // The three pixels of play at the left leave room for the space a font puts before the letter.
    // The upper bound on bottom ties the drawn letter to the height that TextHeight reports.
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 33);
    EXPECT_GE(top, 20);
    EXPECT_LE(bottom, 20 + p.canvas.TextHeight("H"));
}

// One extreme drawing and its name. The function takes the Canvas interface, so the same calls go
// to the fast canvas and to the plain one.
struct ExtremeCase {
    const char* name;
    std::function<void(Canvas&)> draw;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageCanvasExtreme : public ::testing::TestWithParam<ExtremeCase> {};

// Nothing crashes or hangs, and both ways draw the same.
TEST_P(ImageCanvasExtreme, ClipsOrSkipsAndAgreesWithThePlainWay) {
    Persistent fast(64, 48);
    Persistent plain(64, 48, true);
    GetParam().draw(fast.canvas);
    GetParam().draw(plain.canvas);
    EXPECT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0);
}

// Called inside a case, it affects the calls after it; each canvas lives for one case, so the
// width does not leak into the next.
void wide(Canvas& c) {
    c.SetDrawWidth(4);
}

// The numbers are picked for where arithmetic gives way: differences and squares that overflow,
// values that are not finite, and figures whose bounding box meets the canvas although their
// outline does not. The plain way sets the expected picture, so a case need not say what should be
// visible.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, ImageCanvasExtreme,
    ::testing::Values(ExtremeCase{"huge_line", [](Canvas& c) { c.Line(-1e300, 10, 1e300, 30); }},
                      ExtremeCase{"huge_wide_line",
                                  [](Canvas& c) {
                                      wide(c);
                                      c.Line(-1e300, -1e300, 1e300, 1e300);
                                  }},
                      ExtremeCase{"max_double_line",
                                  [](Canvas& c) {
                                      // The distance between these ends overflows to infinity
                                      // although both are finite, unlike the 2e300 of the case
                                      // above, so checking the ends alone does not protect a later
                                      // subtraction.
                                      c.Line(-std::numeric_limits<double>::max(), 5, std::numeric_limits<double>::max(),
                                             5);
                                  }},
                      ExtremeCase{"not_finite_lines",
                                  [](Canvas& c) {
                                      c.Line(NaN, 1, 10, 10);
                                      c.Line(0, 0, INF, 10);
                                      c.Line(-INF, -INF, INF, INF);
                                  }},
                      ExtremeCase{"far_circles",
                                  [](Canvas& c) {
                                      c.Circle(1e300, 10, 5, 0);
                                      c.Circle(10, 10, 1e300, 0);
                                      c.Circle(10, 10, NaN, 0);
                                      c.Circle(10, 10, 1e7, 0, 1, 2);
                                      // The centre is about 1.414e15 from the canvas's corner and
                                      // the radius 1.4e15, so the outline passes some 1.4e13
                                      // pixels short of it. The bounding box does contain the
                                      // canvas, so a test by the box alone cannot rule the circle
                                      // out.
                                      c.Circle(-1e15, -1e15, 1.4e15, 0);
                                  }},
                      ExtremeCase{"not_finite_arcs",
                                  [](Canvas& c) {
                                      c.Circle(20, 20, 10, 0, NaN, 1);
                                      c.Circle(20, 20, 10, 0, 1, INF);
                                  }},
                      ExtremeCase{"far_dots",
                                  [](Canvas& c) {
                                      c.PSet(1e300, 1e300, 0);
                                      wide(c);
                                      c.PSet(-1e300, 4, 0);
                                      c.PSet(NaN, 4, 0);
                                  }},
                      ExtremeCase{"far_text",
                                  [](Canvas& c) {
                                      c.SetCurrentX(1e300);
                                      c.SetCurrentY(10);
                                      c.Print("AND1");
                                      // CurrentY is still 10 plus one line height from the Print
                                      // before, so x alone is not finite here.
                                      c.SetCurrentX(NaN);
                                      c.Print("AND1");
                                      c.SetCurrentX(-1e300);
                                      c.SetCurrentY(-1e300);
                                      c.Print("X");
                                  }},
                      ExtremeCase{"text_over_the_edges",
                                  [](Canvas& c) {
                                      c.SetFontSize(8);
                                      // Starts left of and above the canvas, so the first letters
                                      // are cut by two edges; the second text runs out at the
                                      // lower right.
                                      c.SetCurrentX(-7.3);
                                      c.SetCurrentY(-4.1);
                                      c.Print("XNOR12");
                                      c.SetCurrentX(50.5);
                                      c.SetCurrentY(41.2);
                                      c.Print("ΑΒΓ");
                                  }},
                      ExtremeCase{"element_far_away",
                                  [](Canvas& c) {
                                      // At 1e300 adding 1200 changes nothing, and at 1e17
                                      // neighbouring doubles are 16 apart, so offsets inside an
                                      // element are lost or rounded at such places. The drawing
                                      // still has to end and agree in both ways.
                                      draw_element(c, {1200, 1200}, KIND_XNOR, {1e300, -1e300}, 0, 5, 1);
                                      draw_element(c, {1200, 1200}, KIND_OR, {-1e308, 1e308}, 0, 5, 0);
                                      draw_element(c, {1200, 1200}, KIND_NAND, {1e17, 3}, 0, 5, 0);
                                  }},
                      ExtremeCase{"unknown_kind",
                                  [](Canvas& c) {
                                      draw_element(c, element_size(KIND_NONE), KIND_NONE, {10, 10}, 0, 0, 1);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCanvasExtreme, FarLinesStillCrossTheCanvas) {
    Persistent p(64, 48);
    p.canvas.Line(-1e300, 10, 1e300, 10);
    p.canvas.Line(32, -1e300, 32, 1e300);
    // A wire from an element far away to one on the canvas.
    p.canvas.Line(1e300, 1e300, 5, 40);
    const QImage& image = p.canvas.persistent_image();
    // Both ends of each line are far outside, yet it has to reach the first and last pixel of the
    // canvas. Clipping must keep the line where it is, not merely avoid the overflow.
    EXPECT_EQ(pixel(image, 0, 10), BLACK);
    EXPECT_EQ(pixel(image, 63, 10), BLACK);
    EXPECT_EQ(pixel(image, 32, 0), BLACK);
    EXPECT_EQ(pixel(image, 32, 47), BLACK);
    EXPECT_EQ(pixel(image, 5, 40), BLACK);
    // The wire from (1e300, 1e300) runs at 45 degrees down the canvas's diagonal direction: from
    // (5, 40) seven rows lower is (5 + 7, 40 + 7) = (12, 47), the last row.
    EXPECT_EQ(pixel(image, 12, 47), BLACK);
}

// Segments of every slope and length, inside, across and beyond the edges,
// drawn thin and solid: the direct writer against QPainter.
TEST(ImageCanvasFastWay, ThinLinesMatchQPainterPixelForPixel) {
    // Each row is x1, y1, x2, y2. Among them are a segment of no length, one shorter than a pixel,
    // slopes on either side of 45 degrees, lines that enter and leave over opposite edges, and
    // ends a 64th of a pixel off a whole place, as 12.015625 is.
    const std::vector<std::vector<double>> segments = {
        {10, 10, 50, 10},        {10.4, 3.6, 10.4, 40.2},      {0, 0, 63, 47},
        {63, 0, 0, 47},          {5.5, 5.5, 5.5, 5.5},         {7.2, 8.9, 7.3, 9.1},
        {20, 30.25, 21.5, 30},   {40.7, 2.2, 38.1, 44.9},      {-5, 20, 70, 25.5},
        {30, -10, 33, 60},       {-3.3, -3.3, 2.2, 1.1},       {60, 40, 80, 60},
        {1e5, 20, -1e5, 21},     {12.015625, 3, 12.015625, 9}, {0.49, 11.51, 9.51, 11.49},
        {63.9, 47.9, 63.1, 0.1},
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        SCOPED_TRACE("segment " + std::to_string(i));
        Persistent fast(64, 48);
        Persistent plain(64, 48, true);
        fast.canvas.Line(s[0], s[1], s[2], s[3]);
        plain.canvas.Line(s[0], s[1], s[2], s[3]);
        EXPECT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0);
        // Two empty pictures would agree as well, so the plain one has to show ink. The allowance
        // of 1 applies to the last segment alone, whose start at y = 47.9 lies beyond row 47.
        EXPECT_GT(ink(plain.canvas.persistent_image()) + (s[1] > 47 ? 1 : 0), 0);
    }
}

// The ghost follows the pointer: its shapes land somewhere new every frame,
// long past the cache's clean-ups.
TEST(ImageCanvasFastWay, MovingShapesMatchOverManyFrames) {
    Persistent fast(200, 120);
    Persistent plain(200, 120, true);
    // One element moves by fractions of a pixel each frame while the other stays put, so new
    // shapes keep coming in beside ones that are drawn again unchanged.
    for (int frame = 0; frame < 140; ++frame) {
        for (ImageCanvas* c : {&fast.canvas, &plain.canvas}) {
            c->Cls();
            draw_element(*c, element_size(KIND_XNOR), KIND_XNOR, {frame * 7.3, 400 + frame * 1.1}, rgb(255, 0, 0), 0,
                         -1);
            draw_element(*c, element_size(KIND_NOR), KIND_NOR, {300, 300}, rgb(0, 0, 0), 1, 1);
        }
        // Every frame is drawn but only frames 0, 23, 46 and so on to 138, and the last, are
        // compared, which keeps the test short. An error that stays in the kept shapes shows at
        // the next comparison.
        if (frame % 23 == 0 || frame == 139) {
            ASSERT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0) << frame;
        }
    }
}

// Shapes and text straddling every edge and corner, after a large circle and
// between small ones, so that they are drawn where the place they need meets
// the canvas's edges, at every size of what was drawn before.
TEST(ImageCanvasFastWay, ShapesOverTheEdgesMatch) {
    constexpr int W = 90;
    constexpr int H = 70;
    Persistent fast(W, H);
    Persistent plain(W, H, true);
    auto draw = [](Canvas& c) {
        c.SetDrawWidth(1);
        c.Circle(45, 35, 30, rgb(0, 0, 0));
        // Five places each way, two near each edge and one in the middle, make 25 centres that
        // cover the edges, the corners and the inside.
        const double xs[] = {0.3, 2.6, 45.5, W - 3.4, W - 0.7};
        const double ys[] = {0.4, 3.1, 35.5, H - 2.2, H - 0.6};
        int n = 0;
        for (double x : xs) {
            for (double y : ys) {
                // Widths cycle through 1 to 4 and radii through 4.3 to 8.3. As 4 and 5 have no
                // common factor, the first 20 centres meet every pairing once.
                c.SetDrawWidth(1 + n % 4);
                c.Circle(x, y, 4.3 + n % 5, rgb(n, 0, 0));
                // The start grows and the end shrinks with n. From n = 16 on the start is the
                // larger (3.6 against 3.5), so the arc runs through angle 0. The colours carry n,
                // so a shape in another one's colour is a difference too.
                c.Circle(x, y, 9.7, rgb(0, n, 0), 0.4 + n * 0.2, 5.1 - n * 0.1);
                c.PSet(x, y, rgb(0, 0, n));
                ++n;
            }
        }
        c.SetDrawWidth(1);
        // Larger than anything before it, yet invisible: the canvas's corners are about 57 from
        // the centre and the radius is 60. The texts below are thus drawn after a shape that was
        // big and left no ink.
        c.Circle(45, 35, 60, rgb(0, 0, 0));
        c.SetFontSize(8);
        c.SetCurrentX(0.2);
        c.SetCurrentY(0.3);
        c.Print("NAND7");
        c.SetCurrentX(W - 30.6);
        c.SetCurrentY(H - 12.9);
        c.Print("ΩX2");
    };
    // The second round repeats the same shapes after a Cls, so they can come from what the first
    // round kept.
    for (int frame = 0; frame < 2; ++frame) {
        fast.canvas.Cls();
        plain.canvas.Cls();
        draw(fast.canvas);
        draw(plain.canvas);
        EXPECT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0) << frame;
    }
}

// Draws the grid under the circuit. It does not erase, so callers clear the canvas first, and
// anything they draw before it ends up beneath.
void full_redraw(Canvas& c, const CIRCUIT_DATA& record) {
    draw_grid(c);
    draw_circuit(c, record, true, true);
}

// Every glyph the canvas may print (Latin and Greek letters, digits,
// signs), in each face, size and weight the drawing uses, at sixteenths of
// a pixel across and quarters down: the masks read back all that QPainter
// blends, and only that.
TEST(ImageCanvasFastWay, EveryGlyphAtSubPixelPlacesMatches) {
    const std::vector<std::string> lines = {
        "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ αβγδεζηθικλμνξοπρσςτυφχψω άέήίόύώϊϋΐΰΆΈΉΊΌΎΏ ΑΝΔ1 ΟΥΤ2 ΧΟΡ18",
    };
    for (const char* face : {SERIF_FACE, SANS_FACE}) {
        for (double size : {6.75, 7.0, 8.0}) {
            for (bool bold : {false, true}) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + (bold ? " bold" : ""));
                Persistent fast(720, 460);
                Persistent plain(720, 460, true);
                for (ImageCanvas* c : {&fast.canvas, &plain.canvas}) {
                    c->set_font_face(face);
                    c->SetFontSize(size);
                    c->SetFontBold(bold);
                    // 32 rows, 14 pixels apart, fit the height of 460. The 16 places across repeat
                    // after row 15, and the second half is moved half a pixel down: k = 1 has the
                    // fractions 1/16 + 0.003 across and 0.25 down, k = 17 the same across and 0.75
                    // down. The 0.003 keeps the places just off the exact sixteenths. Even rows
                    // print the first line and odd rows the Greek one.
                    for (int k = 0; k < 32; ++k) {
                        c->SetCurrentX(2 + (k % 16) / 16.0 + 0.003);
                        c->SetCurrentY(2 + 14 * k + (k / 16) * 0.5 + (k % 4) / 4.0);
                        c->Print(lines[k % 2]);
                    }
                }
                EXPECT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0);
            }
        }
    }
}

// A shape is kept by the part of its centre below a pixel, along each axis
// where it keeps away from the edges, and replayed at whole-pixel shifts.
// Every circle, arc and dot that the worst cases draw, at sizes where many
// of them share that part (a width of 1536 or 3072 pixels) and where few do,
// first where the drawing puts it and then shifted across, down, and both.
TEST(ImageCanvasFastWay, ShapesReplayedAtWholePixelShiftsMatch) {
    const std::pair<int, int> sizes[] = {{1536, 648}, {1537, 649}, {3072, 1296}};
    // No shift first, so the shapes are kept at the places the drawing gives them; then single
    // pixels each way, larger moves, and moves that push shapes over the edges.
    const std::pair<int, int> shifts[] = {{0, 0},   {1, 0},    {-1, 0},    {0, 1},   {0, -1},  {37, 0},
                                          {0, -23}, {37, -23}, {-101, 55}, {250, 0}, {0, 130}, {-7, -3}};
    for (const auto& [w, h] : sizes) {
        // Records the calls instead of drawing them, so the circles, arcs and dots can be sent
        // again with an offset and without the lines and texts between them.
        RecordingCanvas shapes(w, h);
        for (const CIRCUIT_DATA& record : {worst_case_drawing_circuit(), worst_case_circuit()}) {
            draw_circuit(shapes, record, true, true);
        }
        Persistent fast(w, h);
        Persistent plain(w, h, true);
        for (const auto& [dx, dy] : shifts) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " shifted by " + std::to_string(dx) + ", " +
                         std::to_string(dy));
            for (ImageCanvas* c : {&fast.canvas, &plain.canvas}) {
                c->Cls();
                int n = 0;
                for (const CanvasCall& call : shapes.calls) {
                    // The colour numbers the shapes: red counts to 199 and green carries on, so
                    // 40000 shapes have different colours. Blue stays at 50, so none is white. A
                    // shape missing under another, or drawn in the wrong order, thus changes the
                    // picture.
                    const Rgb colour = rgb(n % 200, (n / 200) % 200, 50);
                    // The width belongs to the recorded call, so it is set again for each shape,
                    // the skipped calls included. In args the centre comes first, then the radius,
                    // then an arc's two angles.
                    c->SetDrawWidth(call.draw_width);
                    const std::vector<double>& a = call.args;
                    if (call.op == CanvasOp::Circle) {
                        c->Circle(a[0] + dx, a[1] + dy, a[2], colour);
                    } else if (call.op == CanvasOp::Arc) {
                        c->Circle(a[0] + dx, a[1] + dy, a[2], colour, a[3], a[4]);
                    } else if (call.op == CanvasOp::PSet) {
                        c->PSet(a[0] + dx, a[1] + dy, colour);
                    } else {
                        continue;
                    }
                    // Reached only by shapes that were drawn; the skipped lines and texts take no
                    // number.
                    ++n;
                }
            }
            EXPECT_EQ(differing_pixels(fast.canvas.persistent_image(), plain.canvas.persistent_image()), 0);
        }
    }
}

// A glyph is kept by its face and the 64ths of a pixel of its place and
// shifted to wherever it lands again: texts at whole-pixel shifts of each
// other, at 64ths and between them, drawn, drawn again, and drawn again
// after a resize.
TEST(ImageCanvasFastWay, GlyphsReplayedAtWholePixelShiftsMatch) {
    // The fractions are zero, exact 64ths, the middle, and values between 64ths: 0.3 is 19.2 of
    // them, and 0.999 lies past 63/64, just short of the next whole pixel.
    const double parts[] = {0, 1 / 64.0, 0.3, 0.5, 63 / 64.0, 0.999};
    auto draw = [&](Canvas& c) {
        c.SetFontSize(7);
        int n = 0;
        for (double fy : parts) {
            for (double fx : parts) {
                for (int k = 0; k < 3; ++k) {
                    // 17 * n % 5 is a whole number that cycles through 0, 2, 4, 1, 3, so the
                    // fraction of a place comes from fx alone while the whole pixels vary.
                    c.SetCurrentX(3 + 120 * k + 17 * n % 5 + fx);
                    // The 36 pairs of fractions get a row each, 14 pixels apart. The last begins
                    // near 494, and k adds at most 6, so all of them start inside the height of
                    // 520.
                    c.SetCurrentY(4 + 14 * n + k * 3 + fy);
                    // XNOR18 stands first in the middle text and after "OR1 " in the outer ones,
                    // so the same glyphs come back at other distances from the start of their
                    // text.
                    c.Print(k == 1 ? "XNOR18 ΑΒΓ" : "OR1 XNOR18");
                }
                ++n;
            }
        }
    };
    // Lives through all three rounds so that it keeps its glyphs, while each round compares it
    // with a plain canvas that has seen nothing before.
    ImageCanvas fast(400, 520);
    for (const auto& [w, h] : {std::pair{400, 520}, std::pair{400, 520}, std::pair{401, 530}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The second round has the size of the first and does not resize, so it draws from what is
        // kept; the third does resize and must not reuse places that belonged to the old width.
        if (fast.ScaleWidth() != w || fast.ScaleHeight() != h) fast.resize(w, h);
        fast.SetAutoRedraw(true);
        fast.Cls();
        draw(fast);
        Persistent plain(w, h, true);
        draw(plain.canvas);
        EXPECT_EQ(differing_pixels(fast.persistent_image(), plain.canvas.persistent_image()), 0);
    }
}

// A resize forgets the places of the shapes and texts drawn before (the
// image's rows are as long as its new width), at a new size and at the same,
// for what lands where it did (a text and a circle at fixed places) and what
// moves with the size (the circuit), at ratios 1 and 2.
TEST(ImageCanvasFastWay, AResizedCanvasDrawsAsANewOne) {
    // The first size comes twice, so one round resizes a canvas to the size it already has. The
    // others make it smaller, one pixel larger than before, and much smaller.
    const std::pair<int, int> sizes[] = {{1536, 648}, {1536, 648}, {1100, 700}, {1537, 649}, {400, 200}};
    auto draw = [](Canvas& c) {
        full_redraw(c, worst_case_drawing_circuit());
        c.SetDrawWidth(1);
        c.Circle(40.3, 30.6, 9.2, rgb(0, 0, 200));
        c.SetFontSize(8);
        c.SetCurrentX(60.3);
        c.SetCurrentY(20.6);
        c.Print("ΑΒΓ OR1");
    };
    for (const double ratio : {1.0, 2.0}) {
        ImageCanvas canvas(800, 400);
        canvas.set_device_pixel_ratio(ratio);
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(ratio));
            canvas.SetAutoRedraw(true);
            canvas.Cls();
            // Drawn at the old size first, so that there are kept places the resize below has to
            // forget. Without this drawing the comparison would hold even for a canvas that
            // forgets nothing.
            draw(canvas);
            canvas.resize(w, h);
            canvas.SetAutoRedraw(true);
            canvas.Cls();
            draw(canvas);
            Persistent plain(w, h, true);
            // The ratio is set before drawing because a change of ratio clears the picture.
            plain.canvas.set_device_pixel_ratio(ratio);
            plain.canvas.SetAutoRedraw(true);
            draw(plain.canvas);
            EXPECT_EQ(differing_pixels(canvas.persistent_image(), plain.canvas.persistent_image()), 0);
        }
    }
}

// A whole picture with the canvas size it is drawn at; the scenes' figures scale with that size,
// so the size is part of the case.
struct SceneCase {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageCanvasFastWayScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ImageCanvasFastWayScene, DrawsTheSamePictureAsThePlainWay) {
    const SceneCase& c = GetParam();
    Persistent fast(c.width, c.height);
    Persistent plain(c.width, c.height, true);
    // Twice: the second frame replays the cached shapes.
    for (int frame = 0; frame < 2; ++frame) {
        fast.canvas.Cls();
        plain.canvas.Cls();
        c.draw(fast.canvas);
        c.draw(plain.canvas);
        // Compares the shown picture, not the kept one, because a scene may draw on the transient
        // layer too.
        EXPECT_EQ(differing_pixels(fast.canvas.composed_image(), plain.canvas.composed_image()), 0) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ImageCanvasFastWayScene,
    ::testing::Values(
        SceneCase{"worst_case_1536x648", 1536, 648, [](Canvas& c) { full_redraw(c, worst_case_circuit()); }},
        SceneCase{"worst_case_3072x1296", 3072, 1296, [](Canvas& c) { full_redraw(c, worst_case_circuit()); }},
        SceneCase{"typical_with_ghost_and_feedback", 800, 400,
                  [](Canvas& c) {
                      // Drawn before the grid and the circuit, so it lies beneath them.
                      draw_element(c, element_size(KIND_XNOR), KIND_XNOR, {433.3, 901.7}, rgb(255, 0, 0), 0, -1);
                      full_redraw(c, typical_circuit());
                      c.SetDrawWidth(1);
                      c.Circle(321.7, 200.2, 8, rgb(200, 0, 0));
                      // From here the dotted line goes to the transient layer. The mode is
                      // switched back at the end of the scene, since the Cls that opens the next
                      // frame erases the layer being drawn on and must reach the kept image.
                      c.SetAutoRedraw(false);
                      c.SetDrawStyle(DRAW_STYLE_DOT);
                      c.Line(100.5, 120.3, 380.2, 260.9);
                      c.SetDrawStyle(DRAW_STYLE_SOLID);
                      c.SetAutoRedraw(true);
                  }},
        SceneCase{"palette_pictures", 156, 156,
                  [](Canvas& c) {
                      // All kinds are drawn over one another in the same place, so a single
                      // picture takes in every symbol.
                      for (ElementKind kind : all_kinds()) {
                          draw_element(c, {156, 156}, kind, {18, 18}, rgb(0, 0, 0), 0, -1);
                      }
                      c.Line(0, 0, c.ScaleWidth(), c.ScaleHeight(), rgb(200, 0, 0), true);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// At a device pixel ratio of 2 the canvas holds twice as many pixels each
// way and keeps every figure in canvas pixels: thin lines at whole
// coordinates cover exactly the device pixels of the picture at ratio 1
// enlarged twofold (two device pixels per canvas pixel of width, crisp),
// other lines and circles lie within two canvas pixels of it (a line one
// canvas pixel wide has square ends there, which reach up to a canvas pixel
// past the end of the same line at ratio 1 where it ends between pixels),
// and text is drawn at the device's resolution where the widths measured
// at ratio 1 place it.
enum class AtRatio2 {
    // The picture at ratio 1, enlarged.
    Enlarged,
    // Every pixel within two canvas pixels of one of its colour there, both
    // ways.
    Near,
    // Ink in the same box, with detail an enlargement cannot have.
    Text,
};

// One drawing and the way its picture at ratio 2 is judged against the picture at ratio 1.
struct RatioCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    AtRatio2 expected;
};

void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageCanvasRatio2 : public ::testing::TestWithParam<RatioCase> {};

// Aligned 2 x 2 blocks of device pixels not all of one colour: an enlarged
// picture has none.
int mixed_blocks(const QImage& image) {
    // Steps by two from the origin, where an enlargement's blocks begin; a last odd row or column
    // is left out. A block counts once however many of its pixels differ.
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = pixel(image, x, y);
            n += pixel(image, x + 1, y) != p || pixel(image, x, y + 1) != p || pixel(image, x + 1, y + 1) != p;
        }
    }
    return n;
}

// Pixels of a that are not white and have no pixel of their colour within
// four pixels (two canvas pixels at ratio 2) in b.
int not_near(const QImage& a, const QImage& b) {
    // Looks one way only: ink of a that b lacks. Callers run it both ways round, since a picture
    // with half the figures missing would still lie near the complete one.
    int missing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = pixel(a, x, y);
            if (p == WHITE) continue;
            bool found = false;
            for (int j = y - 4; j <= y + 4 && !found; ++j) {
                for (int i = x - 4; i <= x + 4 && !found; ++i) found = b.valid(i, j) && pixel(b, i, j) == p;
            }
            missing += !found;
        }
    }
    return missing;
}

QRect ink_box(const QImage& image) {
    // Starts as a null rectangle, which the union ignores, so the first inked pixel sets the box
    // and later ones widen it. A white image leaves it null.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixel(image, x, y) != WHITE) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST_P(ImageCanvasRatio2, KeepsTheFiguresAtTheDeviceResolution) {
    const RatioCase& c = GetParam();
    constexpr int W = 64;
    constexpr int H = 48;
    // Indexed by the flag itself: 0 holds the default way's picture and 1 the plain way's.
    QImage drawn_each_way[2];
    for (bool plain : {false, true}) {
        Persistent at_1(W, H, plain);
        c.draw(at_1.canvas);
        ImageCanvas canvas(W, H);
        canvas.set_plain_drawing(plain);
        canvas.set_device_pixel_ratio(2);
        // The size in canvas pixels does not change with the ratio; only the images grow, to 128 x
        // 96 here. Drawing code can therefore keep its coordinates.
        EXPECT_EQ(canvas.ScaleWidth(), W);
        EXPECT_EQ(canvas.ScaleHeight(), H);
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        c.draw(canvas);
        const QImage shown = canvas.composed_image();
        drawn_each_way[plain] = shown;
        ASSERT_EQ(shown.size(), QSize(2 * W, 2 * H));
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        // scaled() takes the nearest pixel by default, so every pixel becomes a block of 2 x 2 in
        // its own colour with no blending, which the exact comparisons below depend on.
        const QImage enlarged = at_1.canvas.composed_image().scaled(2 * W, 2 * H);
        switch (c.expected) {
            case AtRatio2::Enlarged:
                EXPECT_EQ(differing_pixels(shown, enlarged), 0) << plain;
                break;
            case AtRatio2::Near:
                // A canvas that merely enlarged its picture would pass both nearness checks, so
                // some difference is required as well.
                EXPECT_GT(differing_pixels(shown, enlarged), 0) << plain;
                EXPECT_EQ(not_near(shown, enlarged), 0) << plain;
                EXPECT_EQ(not_near(enlarged, shown), 0) << plain;
                break;
            case AtRatio2::Text: {
                const QRect box = ink_box(shown);
                const QRect expected_box = ink_box(enlarged);
                for (int d : {box.left() - expected_box.left(), box.top() - expected_box.top(),
                              box.right() - expected_box.right(), box.bottom() - expected_box.bottom()}) {
                    // Three device pixels are one and a half canvas pixels: finer glyphs may end a
                    // little earlier or later, but a text at the wrong place or size goes beyond
                    // that.
                    EXPECT_LE(std::abs(d), 3) << plain;
                }
                // Most blocks that hold ink show the glyphs' detail.
                int inked = 0;
                // Counts one pixel of each block of the enlargement, that is, the canvas pixels
                // that hold ink at ratio 1.
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x) inked += pixel(enlarged, 2 * x, 2 * y) != WHITE;
                }
                // More than half as many blocks must be mixed as hold ink. An enlarged text would
                // have no mixed block at all.
                EXPECT_GT(mixed_blocks(shown) * 2, inked) << plain;
                break;
            }
        }
        // Painted at ratio 2, one device pixel per device pixel.
        QImage window(2 * W, 2 * H, QImage::Format_RGB32);
        // With this ratio the painter works in 64 x 48 units on 128 x 96 pixels, as in a window on
        // such a screen, and the picture must arrive without being resampled.
        window.setDevicePixelRatio(2);
        window.fill(Qt::green);
        {
            QPainter painter(&window);
            canvas.paint(painter);
        }
        EXPECT_EQ(differing_pixels(window, shown), 0) << plain;
    }
    // Both ways draw the same picture.
    EXPECT_EQ(differing_pixels(drawn_each_way[0], drawn_each_way[1]), 0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, ImageCanvasRatio2,
                         ::testing::Values(RatioCase{"grid", [](Canvas& c) { draw_grid(c); }, AtRatio2::Enlarged},
                                           RatioCase{"boxes_and_lines_at_whole_places",
                                                     [](Canvas& c) {
                                                         c.Line(0, 0, 63, 47, rgb(200, 0, 0), true);
                                                         c.Line(5, 5, 40, 30, rgb(0, 0, 0), true);
                                                         c.Line(10, 40, 50, 40, rgb(0, 0, 250));
                                                         c.PSet(60, 2, rgb(0, 0, 0));
                                                     },
                                                     AtRatio2::Enlarged},
                                           RatioCase{"lines_between_pixels_wide_lines_circles_arcs_and_dots",
                                                     [](Canvas& c) {
                                                         c.Line(3.25, 2.5, 3.25, 40.75, rgb(0, 0, 0));
                                                         c.Line(8.5, 45.5, 60.75, 45.5, rgb(0, 0, 0));
                                                         c.Circle(30, 24, 12.5, rgb(0, 0, 250));
                                                         c.Circle(30, 24, 7.25, rgb(0, 0, 0), 0.5, 2.5);
                                                         c.Circle(1.5, 46, 6, rgb(200, 0, 0));
                                                         c.Circle(63, 1, 5, rgb(0, 0, 0), 2.0, 5.0);
                                                         // The same shapes again at whole-pixel shifts.
                                                         for (double dx : {0.0, 7.0, 15.0}) {
                                                             // Across, the circles move by whole pixels and keep
                                                             // their fraction of 0.3. Down, dx / 7 gives 0, 1 and
                                                             // about 2.14, so the third circle also has a new
                                                             // fraction there.
                                                             c.Circle(10.3 + dx, 30.6 + dx / 7, 3.2, rgb(0, 0, 0));
                                                             c.Circle(12.6 + dx, 20.2, 4.7, rgb(0, 0, 250), 1.0, 4.0);
                                                         }
                                                         c.SetDrawWidth(2);
                                                         c.Circle(20, 10, 4.5, rgb(0, 0, 0));
                                                         c.PSet(44, 12, rgb(0, 0, 250));
                                                         c.SetDrawWidth(2);
                                                         c.Line(10, 40, 50, 40, rgb(0, 0, 250));
                                                         c.SetDrawWidth(3);
                                                         c.Line(55, 3, 55, 44, rgb(0, 0, 0));
                                                     },
                                                     AtRatio2::Near},
                                           RatioCase{"text",
                                                     [](Canvas& c) {
                                                         c.SetForeColor(rgb(0, 0, 0));
                                                         c.SetCurrentX(4);
                                                         c.SetCurrentY(6);
                                                         c.Print("AND1 ΦΩ");
                                                         c.SetFontBold(true);
                                                         c.SetFontSize(12);
                                                         c.SetCurrentX(4);
                                                         c.SetCurrentY(22);
                                                         c.Print("XY'");
                                                     },
                                                     AtRatio2::Text}),
                         [](const auto& info) { return std::string(info.param.name); });

// At every ratio the default way draws the plain way's very picture: the
// worst-case circuit with its values, drawn twice (the second time from
// what the first kept), at whole ratios and others.
TEST(ImageCanvasRatio, BothWaysDrawTheSamePictureAtEveryRatio) {
    // Two ratios with a fraction and two whole ones; the picture of each way is taken after the
    // second pass, when the first has left shapes to reuse.
    for (double ratio : {1.25, 1.5, 2.0, 3.0}) {
        QImage drawn[2];
        for (bool plain : {false, true}) {
            ImageCanvas canvas(600, 300);
            canvas.set_plain_drawing(plain);
            canvas.set_device_pixel_ratio(ratio);
            for (int pass = 0; pass < 2; ++pass) {
                canvas.SetAutoRedraw(true);
                canvas.Cls();
                full_redraw(canvas, worst_case_drawing_circuit());
            }
            drawn[plain] = canvas.composed_image();
        }
        // The image is rounded up to whole device pixels so that the whole canvas fits. At 1.25 it
        // is 750 x 375.
        EXPECT_EQ(drawn[0].size(),
                  QSize(static_cast<int>(std::ceil(600 * ratio)), static_cast<int>(std::ceil(300 * ratio))));
        EXPECT_EQ(differing_pixels(drawn[0], drawn[1]), 0) << ratio;
    }
}

// At every ratio a line one canvas pixel wide is a whole number of device
// pixels wide (the ratio rounded), wherever it lies, in both ways.
TEST(ImageCanvasRatio, ThinLinesAreAsWideWhereverTheyLie) {
    for (double ratio : {1.25, 1.5, 2.0, 3.0}) {
        for (bool plain : {false, true}) {
            ImageCanvas canvas(100, 20);
            canvas.set_plain_drawing(plain);
            canvas.set_device_pixel_ratio(ratio);
            canvas.SetAutoRedraw(true);
            canvas.Cls();
            // The fractions differ from line to line, so at 1.25 and 1.5 the lines meet the device
            // pixels in different ways. A width rounded from each line's two edges would vary
            // among them.
            const double places[] = {10, 20.5, 30.25, 40.75, 50.1, 60.9};
            for (double x : places) canvas.Line(x, 2, x, 18, rgb(0, 0, 0));
            const QImage image = canvas.composed_image();
            // The middle row crosses all the lines, which run from y = 2 to 18 of 20.
            const int row = image.height() / 2;
            std::vector<int> runs;
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                // Only full black counts, so a line with a blended edge would come out too narrow.
                // A run is stored when it ends; the last line, at 60.9 of 100, has white after it
                // and is stored too.
                if (pixel(image, x, row) == BLACK) {
                    ++run;
                } else if (run > 0) {
                    runs.push_back(run);
                    run = 0;
                }
            }
            // One run for each of the six lines, each of the rounded ratio: 1 for 1.25, 2 for 1.5
            // and 2.0, and 3 for 3.0.
            EXPECT_EQ(runs, std::vector<int>(std::size(places), static_cast<int>(std::lround(ratio))))
                << ratio << (plain ? " plain" : "");
        }
    }
}

TEST(ImageCanvasRatio, TextMeasuresAsAtRatio1AndANewRatioClears) {
    ImageCanvas at_1(80, 40);
    ImageCanvas at_2(80, 40);
    at_2.set_device_pixel_ratio(2);
    for (double size : {6.0, 6.75, 12.0}) {
        at_1.SetFontSize(size);
        at_2.SetFontSize(size);
        // Equal to the last digit, not merely close: a layout made from these widths must not move
        // when the window goes to a screen with another ratio.
        EXPECT_EQ(at_2.TextWidth("OUT1 ΑΠΟ"), at_1.TextWidth("OUT1 ΑΠΟ")) << size;
        EXPECT_EQ(at_2.TextHeight("X"), at_1.TextHeight("X")) << size;
    }
    at_2.SetAutoRedraw(true);
    at_2.Line(0, 10, 80, 10, rgb(0, 0, 0));
    int changes = 0;
    at_2.set_changed_callback([&] { ++changes; });
    // A new ratio needs an image of another size, so the old line is dropped and the callback asks
    // for a repaint; whoever owns the canvas has to draw everything again.
    at_2.set_device_pixel_ratio(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(at_2.composed_image().size(), QSize(80, 40));
    EXPECT_EQ(ink(at_2.composed_image()), 0);
    // Zero, negative and non-finite ratios cannot size an image. The canvas is at ratio 1 here and
    // has to read 1 after each of them.
    for (double nonsense : {0.0, -2.0, NaN, INF}) {
        at_2.set_device_pixel_ratio(nonsense);
        EXPECT_EQ(at_2.device_pixel_ratio(), 1.0);
    }
}

}  // namespace
}  // namespace logikon
