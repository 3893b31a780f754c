// On a screen of device pixel ratio 2 the window's pictures are drawn at the
// device's resolution: the canvas, the palette pictures and the toolbar
// icons. Lines are two device pixels wide and crisp, text has detail that a
// twofold enlargement of the picture at ratio 1 cannot have, and the drawing
// stays where it is at ratio 1, in device-independent pixels. These tests
// run in the suite's second pass of this program, whose screens have ratio 2
// (--scale-factor=2); at any other ratio they are skipped.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <set>
#include <string>

#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "main_window/toolbar_icons.h"
#include "raster/picture_export.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

constexpr QRgb WHITE = 0xFFFFFFFFu;

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

QRgb argb(Rgb c) {
    return qRgb(rgb_red(c), rgb_green(c), rgb_blue(c));
}

// Pixels of the line colours (not the greys that text is blended in).
bool line_colour(QRgb p) {
    static const std::set<QRgb> colours = {argb(rgb(0, 0, 0)), argb(GRID_COLOUR), argb(rgb(250, 0, 0)),
                                           argb(rgb(0, 0, 250)), argb(rgb(200, 0, 0))};
    return colours.count(p) != 0;
}

QRgb grid_colour() {
    return argb(GRID_COLOUR);
}

// Aligned 2 x 2 blocks of device pixels whose four pixels are not all of
// one colour, among the blocks of the canvas pixels that `select` picks in
// the picture at ratio 1. A picture at ratio 1 enlarged twofold has none.
struct BlockCount {
    int blocks = 0;
    int mixed = 0;
};
template <typename Select>
BlockCount mixed_blocks(const QImage& at_1, const QImage& at_2, Select select) {
    BlockCount n;
    for (int y = 0; y < at_1.height(); ++y) {
        for (int x = 0; x < at_1.width(); ++x) {
            if (!select(at(at_1, x, y))) continue;
            ++n.blocks;
            const QRgb p = at(at_2, 2 * x, 2 * y);
            if (at(at_2, 2 * x + 1, 2 * y) != p || at(at_2, 2 * x, 2 * y + 1) != p ||
                at(at_2, 2 * x + 1, 2 * y + 1) != p) {
                ++n.mixed;
            }
        }
    }
    return n;
}

bool text_grey(QRgb p) {
    return p != WHITE && !line_colour(p);
}

// The device columns of the vertical line near device column `centre` in
// each row: for every row where only the line's colour and white lie within
// 4 device pixels, the line's pixels there are two adjacent ones of exactly
// its colour, centred within half a device pixel of `centre`. Returns how
// many rows showed the line so.
int rows_with_crisp_vertical_line(const QImage& image, double centre, QRgb colour, const std::string& what) {
    const int c = static_cast<int>(std::lround(centre));
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<int> on;
        bool clean = true;
        for (int x = c - 4; x <= c + 4; ++x) {
            if (!image.valid(x, y)) continue;
            const QRgb p = at(image, x, y);
            if (p == colour) {
                on.push_back(x);
            } else if (p != WHITE) {
                clean = false;
            }
        }
        // Rows that a line along the rows crosses are left out.
        if (!clean || at(image, c - 4, y) != WHITE || at(image, c + 4, y) != WHITE) continue;
        ++rows;
        EXPECT_EQ(on.size(), 2u) << what << " row " << y;
        if (on.size() != 2) return rows;
        EXPECT_EQ(on[1], on[0] + 1) << what << " row " << y;
        EXPECT_LE(std::abs(on[0] + 1 - centre), 0.5) << what << " row " << y;
    }
    return rows;
}

class HighDpi : public ::testing::Test {
protected:
    void SetUp() override {
        if (qApp->devicePixelRatio() != 2) GTEST_SKIP() << "the screens' device pixel ratio is not 2";
        window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
        state.circuit = typical_circuit();
        window->redraw_canvas();
        settle();
    }

    void settle() {
        for (int k = 0; k < 3; ++k) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The widget as it paints itself, in device pixels.
    static QImage grabbed(QWidget* widget) {
        const QPixmap pixmap = widget->grab();
        EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
        EXPECT_EQ(pixmap.size(), widget->size() * 2);
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

// The same canvas and the same drawing at ratio 1, as logikon-cli render
// draws it: redraw draws it again.
QImage drawn_at_ratio_1(ImageCanvas& canvas, const std::function<void()>& redraw) {
    canvas.set_device_pixel_ratio(1);
    redraw();
    QImage image = canvas.composed_image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(static_cast<int>(canvas.ScaleWidth()), static_cast<int>(canvas.ScaleHeight())));
    return image;
}

TEST_F(HighDpi, TheCanvasIsDrawnAtTheDeviceResolutionInDeviceIndependentPixels) {
    CanvasWidget* widget = window->canvas_widget();
    ImageCanvas& canvas = window->canvas();
    EXPECT_EQ(canvas.device_pixel_ratio(), 2.0);
    EXPECT_EQ(canvas.ScaleWidth(), widget->width());
    EXPECT_EQ(canvas.ScaleHeight(), widget->height());
    const QImage at_2 = grabbed(widget);

    // The grid line between the third and fourth columns crosses no
    // element: two device pixels wide, in its own colour, at its place. A
    // line one canvas pixel wide covers the canvas pixel right of (below)
    // its coordinate, as at ratio 1: its device pixels are centred on
    // 2 x + 1.
    const double x = canvas.ScaleWidth() * 3 / 4;
    EXPECT_GT(rows_with_crisp_vertical_line(at_2, 2 * x + 1, grid_colour(), "grid"), at_2.height() / 2);
    const QImage turned = at_2.transformed(QTransform().rotate(90));
    const double y = canvas.ScaleHeight() * 3 / 4;
    EXPECT_GT(rows_with_crisp_vertical_line(turned, turned.width() - (2 * y + 1), grid_colour(), "grid, turned"),
              turned.height() / 2);

    // The text measures as at ratio 1.
    const double label_width = canvas.TextWidth("OUT1");
    const QImage at_1 = drawn_at_ratio_1(canvas, [&] { window->redraw_canvas(); });
    EXPECT_EQ(canvas.TextWidth("OUT1"), label_width);

    // The labels' glyphs have detail of their own: most of their blocks are
    // not one colour, where the enlargement has every block of one colour.
    const BlockCount text = mixed_blocks(at_1, at_2, text_grey);
    EXPECT_GT(text.blocks, 50);
    EXPECT_GT(text.mixed, text.blocks / 3) << text.blocks;

    // Away from the text, every line pixel at ratio 1 has its colour within
    // a canvas pixel of its place at ratio 2, and every line pixel at ratio 2
    // one of its colour within two canvas pixels at ratio 1 (the round port
    // dots cover less of the wires under them than the square ones at ratio
    // 1): the drawing stays where it was.
    auto near_text = [&](int i, int j) {
        for (int v = j - 2; v <= j + 2; ++v) {
            for (int u = i - 2; u <= i + 2; ++u) {
                if (at_1.valid(u, v) && text_grey(at(at_1, u, v))) return true;
            }
        }
        return false;
    };
    auto has_near = [](const QImage& image, QRect around, QRgb p) {
        for (int v = around.top(); v <= around.bottom(); ++v) {
            for (int u = around.left(); u <= around.right(); ++u) {
                if (image.valid(u, v) && at(image, u, v) == p) return true;
            }
        }
        return false;
    };
    int line_pixels = 0;
    for (int j = 0; j < at_1.height(); ++j) {
        for (int i = 0; i < at_1.width(); ++i) {
            const QRgb p = at(at_1, i, j);
            if (!line_colour(p) || near_text(i, j)) continue;
            ++line_pixels;
            ASSERT_TRUE(has_near(at_2, QRect(2 * i - 2, 2 * j - 2, 6, 6), p)) << i << "," << j;
        }
    }
    EXPECT_GT(line_pixels, 1000);
    for (int v = 0; v < at_2.height(); ++v) {
        for (int u = 0; u < at_2.width(); ++u) {
            const QRgb p = at(at_2, u, v);
            if (!line_colour(p) || near_text(u / 2, v / 2)) continue;
            ASSERT_TRUE(has_near(at_1, QRect(u / 2 - 2, v / 2 - 2, 5, 5), p)) << u << "," << v;
        }
    }

    // On another screen the window draws at that screen's ratio again.
    QEvent screen_changed(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(window.get(), &screen_changed);
    settle();
    EXPECT_EQ(canvas.device_pixel_ratio(), 2.0);
    EXPECT_TRUE(grabbed(widget) == at_2);
}

TEST_F(HighDpi, ThePalettePicturesAreDrawnAtTheDeviceResolution) {
    for (int index : {kind_info(KIND_AND).palette_slot, kind_info(KIND_W).palette_slot}) {
        // Choosing the tool draws the pictures, its own with the red frame.
        window->choose_tool(index);
        settle();
        PaletteWidget* picture = window->palette_widget(index);
        EXPECT_EQ(picture->canvas().device_pixel_ratio(), 2.0);
        const QImage at_2 = grabbed(picture);
        const QImage at_1 = drawn_at_ratio_1(picture->canvas(), [&] { window->choose_tool(index); });
        const BlockCount text = mixed_blocks(at_1, at_2, text_grey);
        EXPECT_GT(text.blocks, 10) << index;
        EXPECT_GT(text.mixed, text.blocks / 3) << index << " of " << text.blocks;
        // The red frame of the tool chosen, along the left and top edges: a
        // line at whole coordinates, twice as many device pixels wide as it
        // has pixels at ratio 1, in its own colour.
        const QRgb frame = argb(rgb(200, 0, 0));
        auto run = [&](const QImage& image, int k, bool down) {
            int n = 0;
            while (n < 8 && at(image, down ? k : n, down ? n : k) == frame) ++n;
            return n;
        };
        const int width_at_1 = run(at_1, at_1.height() / 2, false);
        EXPECT_GE(width_at_1, 1) << index;
        for (int k = 8; k < at_2.height() - 8; ++k) ASSERT_EQ(run(at_2, k, false), 2 * width_at_1) << index << " " << k;
        for (int k = 8; k < at_2.width() - 8; ++k) ASSERT_EQ(run(at_2, k, true), 2 * width_at_1) << index << " " << k;
    }
}

TEST_F(HighDpi, TheToolbarIconsAreDrawnAtTheDeviceResolution) {
    for (int button : {1, 6, 19}) {
        const QIcon icon = toolbar_icon(button);
        const QSize size = window->toolbar()->iconSize();
        const QPixmap sharp = icon.pixmap(size, 2.0);
        EXPECT_EQ(sharp.size(), size * 2) << button;
        // What a button would show of the picture at ratio 1 alone: that
        // picture, enlarged to the device pixels.
        const QPixmap only_1 = icon.pixmap(QSize(32, 32), 1.0);
        ASSERT_EQ(only_1.size(), QSize(32, 32));
        QPixmap enlarged(sharp.size());
        enlarged.fill(Qt::transparent);
        {
            QPainter painter(&enlarged);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(enlarged.rect(), only_1);
        }
        // Drawn at the device's resolution, the edges are sharper: fewer
        // pixels between transparent and opaque.
        auto soft = [](const QPixmap& p) {
            const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
            int n = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const int a = qAlpha(image.pixel(x, y));
                    n += a > 0 && a < 255;
                }
            }
            return n;
        };
        EXPECT_LT(soft(sharp) * 4, soft(enlarged) * 3) << button << ": " << soft(sharp) << " vs " << soft(enlarged);
    }
    // The button shows the sharp picture.
    QWidget* button = window->toolbar()->widgetForAction(window->toolbar_action(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->grab().devicePixelRatio(), 2.0);
}

// A window whose pictures were drawn for a lower ratio (it started on such
// a screen) draws them again when it comes to a screen of ratio 2.
TEST_F(HighDpi, TheToolbarIconsAreDrawnAgainOnAScreenOfAHigherRatio) {
    auto fine_picture = [&](int button) {
        return window->toolbar_action(button)
            ->icon()
            .pixmap(QSize(32, 32), 2.0)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    window->draw_toolbar_icons(1);
    for (int button : {1, 6, 19}) {
        EXPECT_EQ(window->toolbar_action(button)->icon().availableSizes(), QList<QSize>{QSize(32, 32)}) << button;
    }
    QEvent screen_changed(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(window.get(), &screen_changed);
    settle();
    for (int button : {1, 6, 19}) {
        const QImage wanted = toolbar_pictures(button, 2).fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(wanted.isNull()) << button;
        const QImage shown = fine_picture(button);
        EXPECT_EQ(shown.size(), wanted.size()) << button;
        EXPECT_TRUE(shown == wanted) << button;
    }
}

// At ratio 1 the canvas on screen is, pixel for pixel, the picture that
// logikon-cli render writes of the same circuit at the canvas's size.
TEST(CanvasAtRatio1, TheWindowShowsThePictureRenderWrites) {
    if (qApp->devicePixelRatio() != 1) GTEST_SKIP() << "the screens' device pixel ratio is not 1";
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow window(state, sink, runner, dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const CIRCUIT_DATA& circuit : {typical_circuit(), worst_case_drawing_circuit()}) {
        state.circuit = circuit;
        window.redraw_canvas();
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        const QImage shown = window.canvas_widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The render command's scene: values hidden, nothing solved.
        const QByteArray png = encode_picture(
            PictureFormat::Png, shown.width(), shown.height(),
            [&](Canvas& canvas) { draw_scene_picture(canvas, circuit, SceneView{}); }, "circuit.KYK");
        const QImage rendered = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), shown.size());
        EXPECT_TRUE(rendered == shown);
    }
}

}  // namespace
}  // namespace logikon
