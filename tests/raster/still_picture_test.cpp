// Frames over a still picture on the image canvas: drawing clipped to a
// rectangle sets the very pixels there that drawing without it sets, and
// nothing outside; a frame puts the still picture back wherever the last
// one drew, and the changed region covers every pixel that changed; a
// recorded drawing played again inside a box draws that box as the whole
// drawing did and leaves the canvas with the settings the drawing left.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "circuit/circuit.h"
#include "drawing/recorded_drawing.h"
#include "drawing/symbols.h"
#include "raster/canvas_frames.h"
#include "raster/image_canvas.h"

namespace logikon {
namespace {

constexpr int W = 120;
constexpr int H = 90;

QImage picture(ImageCanvas& canvas) {
    return canvas.composed_image().convertToFormat(QImage::Format_RGB32);
}

// Something under every drawing, so that a pixel set outside the clip shows.
void background(Canvas& c) {
    for (int y = 3; y < H; y += 7) c.Line(0, y, W, y, rgb(200, 220, 240));
    c.SetCurrentX(5);
    c.SetCurrentY(40);
    c.Print("ΑΒΓ under");
}

struct Drawing {
    const char* name;
    std::function<void(Canvas&)> draw;
};

const std::vector<Drawing>& drawings() {
    static const std::vector<Drawing> all = {
        {"thin slanted line", [](Canvas& c) { c.Line(3.3, 2.7, 111.6, 80.2, rgb(10, 20, 30)); }},
        {"thin lines along a row and a column",
         [](Canvas& c) {
             c.Line(0, 45.5, 119, 45.5, rgb(0, 0, 0));
             c.Line(60.25, 0, 60.25, 89, rgb(0, 0, 0));
         }},
        {"wide line",
         [](Canvas& c) {
             c.SetDrawWidth(3);
             c.Line(10, 80, 100, 12, rgb(200, 0, 0));
         }},
        {"dotted line",
         [](Canvas& c) {
             c.SetDrawStyle(DRAW_STYLE_DOT);
             c.Line(5, 5, 115, 85, rgb(0, 0, 200));
         }},
        {"box", [](Canvas& c) { c.Line(20.5, 15.5, 95.5, 70.5, rgb(0, 120, 0), true); }},
        {"circle", [](Canvas& c) { c.Circle(61.3, 44.8, 30.2, rgb(0, 0, 0)); }},
        {"wide arc",
         [](Canvas& c) {
             c.SetDrawWidth(2);
             c.Circle(50, 50, 35, rgb(90, 0, 90), 5.6, 0.6);
         }},
        {"dots thin and wide",
         [](Canvas& c) {
             c.PSet(44.4, 45.6, rgb(1, 2, 3));
             c.SetDrawWidth(4);
             c.PSet(58.5, 41.5, rgb(200, 0, 0));
         }},
        {"text inside and over the edge",
         [](Canvas& c) {
             c.SetCurrentX(30.4);
             c.SetCurrentY(38.2);
             c.Print("NOR17 ΛΟΓΙΚΗ");
             c.SetCurrentX(100);
             c.SetCurrentY(80);
             c.Print("XNOR");
         }},
        {"an OR gate with its label and value",
         [](Canvas& c) {
             draw_element(c, element_size(KIND_OR), KIND_OR, {400, 600}, rgb(0, 0, 0), 3, 1);
         }},
    };
    return all;
}

// Clips cut across the middle, along edges, outside and around everything.
const std::vector<QRect>& clips() {
    static const std::vector<QRect> all = {{37, 21, 41, 33}, {0, 0, 60, 45},  {59, 44, 61, 46},
                                           {0, 50, 120, 1},  {130, 10, 5, 5}, {-10, -10, 200, 200}};
    return all;
}

TEST(ImageCanvasClip, SetsInsideTheClipWhatDrawingWithoutItSetsAndNothingOutside) {
    for (const Drawing& d : drawings()) {
        ImageCanvas whole(W, H);
        whole.SetAutoRedraw(true);
        background(whole);
        const QImage before = picture(whole);
        d.draw(whole);
        const QImage drawn = picture(whole);
        for (const QRect& clip : clips()) {
            ImageCanvas clipped(W, H);
            clipped.SetAutoRedraw(true);
            background(clipped);
            CanvasFrames frames(clipped);
            frames.set_clip(clip);
            d.draw(clipped);
            frames.clear_clip();
            const QImage got = picture(clipped);
            int wrong = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const QRgb want = clip.contains(x, y) ? drawn.pixel(x, y) : before.pixel(x, y);
                    wrong += got.pixel(x, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0) << d.name << ", clip " << clip.x() << "," << clip.y() << " " << clip.width() << "x"
                                << clip.height();
        }
    }
}

// A run of frames over a still picture, each beside the same frame drawn
// after a Cls over a fresh copy of the still part.
TEST(ImageCanvasStill, EachFrameIsTheStillPictureWithItsOwnDrawingAndTheRegionCoversEveryChange) {
    const auto still_part = [](Canvas& c) {
        background(c);
        draw_element(c, element_size(KIND_XOR), KIND_XOR, {300, 700}, rgb(0, 0, 0), 2, -1);
    };
    // Larger than the drawings, so that no frame changes every tile.
    constexpr int SW = 3 * W;
    constexpr int SH = 2 * H;
    const auto settings = [](Canvas& c) {
        c.SetDrawWidth(1);
        c.SetDrawStyle(DRAW_STYLE_SOLID);
        c.SetFontBold(false);
        c.SetFontSize(7);
    };
    // At ratios other than 1 the still picture is kept in device pixels,
    // the region in canvas pixels; at 1.25, 1.5 and 1.75 a tile's edges lie
    // on device pixels' edges too.
    for (const double ratio : {1.0, 2.0, 1.25, 1.5, 1.75}) {
        SCOPED_TRACE(ratio);
        ImageCanvas canvas(SW, SH);
        CanvasFrames frames(canvas);
        canvas.set_device_pixel_ratio(ratio);
        EXPECT_TRUE(frames.available());
        canvas.SetAutoRedraw(true);
        canvas.Cls();
        still_part(canvas);
        frames.keep_still();
        (void)canvas.changed_region();
        QImage shown = picture(canvas);
        for (std::size_t k = 0; k < drawings().size() + 2; ++k) {
            frames.begin();
            EXPECT_EQ(canvas.CurrentX(), 0);
            EXPECT_EQ(canvas.CurrentY(), 0);
            // Two frames draw nothing: the still picture alone comes back.
            settings(canvas);
            if (k < drawings().size()) drawings()[k].draw(canvas);
            frames.end();

            ImageCanvas fresh(SW, SH);
            fresh.set_device_pixel_ratio(ratio);
            fresh.SetAutoRedraw(true);
            still_part(fresh);
            settings(fresh);
            if (k < drawings().size()) drawings()[k].draw(fresh);
            const QImage now = picture(canvas);
            const std::string name = k < drawings().size() ? drawings()[k].name : "nothing";
            EXPECT_TRUE(now == picture(fresh)) << name;

            const QRegion region = canvas.changed_region();
            int uncovered = 0;
            for (int y = 0; y < now.height(); ++y) {
                for (int x = 0; x < now.width(); ++x) {
                    const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
                    uncovered += now.pixel(x, y) != shown.pixel(x, y) && !region.contains(at);
                }
            }
            EXPECT_EQ(uncovered, 0) << name;
            EXPECT_NE(region, QRegion(0, 0, SW, SH)) << name;
            shown = now;
        }

        // Drawing outside a frame: the next frame puts all of the still picture
        // back, and all of it counts as changed.
        canvas.Line(0, 0, W, H, rgb(0, 0, 0));
        EXPECT_EQ(canvas.changed_region(), QRegion(0, 0, SW, SH));
        frames.begin();
        frames.end();
        ImageCanvas fresh(SW, SH);
        fresh.set_device_pixel_ratio(ratio);
        fresh.SetAutoRedraw(true);
        still_part(fresh);
        EXPECT_TRUE(picture(canvas) == picture(fresh));
        EXPECT_EQ(canvas.changed_region(), QRegion(0, 0, SW, SH));
        canvas.resize(SW, SH);
        EXPECT_FALSE(frames.has_still());
    }

    // At a ratio whose tiles would split device pixels no still picture is
    // kept.
    ImageCanvas canvas(SW, SH);
    CanvasFrames frames(canvas);
    canvas.set_device_pixel_ratio(1.1);
    EXPECT_FALSE(frames.available());
    canvas.SetAutoRedraw(true);
    still_part(canvas);
    frames.keep_still();
    EXPECT_FALSE(frames.has_still());
}

// Painting a region of a canvas sets there the very device pixels that
// painting all of it sets, at every ratio, also where the canvas's place
// lies between device pixels (a widget at a fractional scale).
TEST(ImageCanvasPaint, ARegionPaintedSetsThePixelsThatPaintingTheWholeSetsThere) {
    constexpr int CW = 3 * W;
    constexpr int CH = 2 * H;
    const QRegion region = QRegion(32, 16, 64, 32) + QRegion(160, 0, 32, 48) + QRegion(320, 160, CW - 320, CH - 160);
    for (const double ratio : {1.0, 2.0, 1.25, 1.5, 1.75}) {
        for (const QPoint place : {QPoint(0, 0), QPoint(33, 41)}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", place " << place.x() << "," << place.y());
            ImageCanvas canvas(CW, CH);
            canvas.set_device_pixel_ratio(ratio);
            canvas.SetAutoRedraw(true);
            canvas.Cls();
            background(canvas);
            for (const Drawing& d : drawings()) d.draw(canvas);
            const int side = static_cast<int>(std::ceil((CW + 40) * ratio));
            const auto painted = [&](bool whole) {
                QImage target(side, side, QImage::Format_RGB32);
                target.setDevicePixelRatio(ratio);
                target.fill(Qt::green);
                QPainter painter(&target);
                painter.translate(place);
                if (whole) {
                    canvas.paint(painter);
                } else {
                    canvas.paint(painter, region);
                }
                return target;
            };
            const QImage whole = painted(true);
            const QImage part = painted(false);
            int wrong = 0;
            for (const QRect& r : region) {
                // The device pixels wholly inside the rectangle.
                const QRect d(QPoint(static_cast<int>(std::ceil((place.x() + r.left()) * ratio)),
                                     static_cast<int>(std::ceil((place.y() + r.top()) * ratio))),
                              QPoint(static_cast<int>(std::floor((place.x() + r.right() + 1) * ratio)) - 1,
                                     static_cast<int>(std::floor((place.y() + r.bottom() + 1) * ratio)) - 1));
                for (int y = d.top(); y <= d.bottom(); ++y) {
                    for (int x = d.left(); x <= d.right(); ++x) wrong += part.pixel(x, y) != whole.pixel(x, y);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The gates drawn in a row, recorded; each box played again over a white
// box of the picture drawn without them.
TEST(RecordedDrawingReplay, DrawsInsideTheBoxAsTheWholeDrawingAndEndsWithItsSettings) {
    const auto gates = [](Canvas& c) {
        const ElementKind kinds[] = {KIND_OR, KIND_XOR, KIND_NOR, KIND_XNOR, KIND_AND};
        for (int k = 0; k < 5; ++k) {
            draw_element(c, element_size(kinds[k]), kinds[k], {150.0 * k + 10, 500}, rgb(0, 0, 0),
                         static_cast<int16_t>(k + 1), static_cast<int16_t>(k % 3 - 1));
        }
    };
    ImageCanvas whole(W * 4, H);
    whole.SetAutoRedraw(true);
    RecordedDrawing recorded;
    {
        DrawingRecorder recorder(whole, recorded);
        gates(recorder);
    }
    const CanvasSettings after = CanvasSettings::of(whole);
    const QImage drawn = picture(whole);
    EXPECT_FALSE(recorded.bounds().empty());

    for (const QRect& box : {QRect(0, 0, W * 4, H), QRect(100, 20, 90, 40), QRect(300, 0, 1, H), QRect(0, 0, 0, 0)}) {
        ImageCanvas canvas(W * 4, H);
        canvas.SetAutoRedraw(true);
        canvas.SetFontSize(11);
        canvas.SetCurrentX(3);
        CanvasFrames frames(canvas);
        frames.set_clip(box);
        const PixelBox within = box.isEmpty()
                                    ? PixelBox{}
                                    : PixelBox{static_cast<double>(box.left()), static_cast<double>(box.top()),
                                               static_cast<double>(box.right()), static_cast<double>(box.bottom())};
        recorded.replay(canvas, within);
        frames.clear_clip();
        EXPECT_EQ(CanvasSettings::of(canvas), after) << box.x() << "," << box.width();
        const QImage got = picture(canvas);
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W * 4; ++x) {
                wrong += got.pixel(x, y) != (box.contains(x, y) ? drawn.pixel(x, y) : qRgb(255, 255, 255));
            }
        }
        EXPECT_EQ(wrong, 0) << box.x() << "," << box.width();
    }
}

TEST(RecordedDrawingReplay, ReplaysOnlyFromTheSettingsItReadBeforeSettingThem) {
    ImageCanvas canvas(W, H);
    canvas.SetAutoRedraw(true);
    const CanvasSettings recorded_start = CanvasSettings::of(canvas);
    RecordedDrawing recorded;
    {
        // The width, the font size and the text's x are set before they are
        // read; the fore colour, the style, the bold setting and the text's
        // y are read first (by the line and the text).
        DrawingRecorder recorder(canvas, recorded);
        recorder.SetDrawWidth(2);
        recorder.SetFontSize(9);
        recorder.Line(1, 1, 50, 50);
        recorder.SetCurrentX(4);
        recorder.Print("A");
    }
    // The text moved the position on; from where the recording started:
    const CanvasSettings recorded_from = recorded_start;
    EXPECT_FALSE(recorded.replays_on(canvas));
    recorded_from.apply_to(canvas);
    EXPECT_TRUE(recorded.replays_on(canvas));
    canvas.SetDrawWidth(5);
    canvas.SetFontSize(12);
    canvas.SetCurrentX(70);
    EXPECT_TRUE(recorded.replays_on(canvas));
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> read_first = {
        {"fore colour", [](Canvas& c) { c.SetForeColor(rgb(1, 0, 0)); }},
        {"style", [](Canvas& c) { c.SetDrawStyle(DRAW_STYLE_DOT); }},
        {"bold", [](Canvas& c) { c.SetFontBold(true); }},
        {"text's y", [](Canvas& c) { c.SetCurrentY(3); }},
    };
    for (const auto& [name, change] : read_first) {
        change(canvas);
        EXPECT_FALSE(recorded.replays_on(canvas)) << name;
        recorded_from.apply_to(canvas);
        EXPECT_TRUE(recorded.replays_on(canvas)) << name;
    }

    // A recording with a Cls in it is never played again.
    {
        DrawingRecorder recorder(canvas, recorded);
        recorder.Cls();
    }
    EXPECT_FALSE(recorded.replays_on(canvas));
}

}  // namespace
}  // namespace logikon
