// The canvas, palette and hint widgets hand their events on as the
// handlers' codes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "editing/editing_state.h"
#include "main_window/canvas_widgets.h"

namespace logikon {
namespace {

// Every handler of the widget writes into one list of strings, so a single comparison checks which
// events arrived, in what order, with what arguments, and that nothing else came through.
class CanvasWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        widget.resize(400, 300);
        widget.on_press = [this](int b, int s, double x, double y) { record("press", b, s, x, y); };
        widget.on_release = [this](int b, int s, double x, double y) { record("release", b, s, x, y); };
        widget.on_move = [this](double x, double y) { record("move", 0, 0, x, y); };
        widget.on_key = [this](int code, int shift) { record("key", code, shift, 0, 0); };
    }

    // Moves pass zeros for the codes and keys pass zeros for the position, so all lines share one
    // shape. std::to_string prints a double with six decimals: 10.5 becomes "10.500000".
    void record(const char* what, int a, int b, double x, double y) {
        events.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                         std::to_string(x) + " " + std::to_string(y));
    }

    // Built by hand because QTest's mouse functions take whole-pixel points, which would hide a
    // lost fraction. As in Qt, button is the one that caused the event and held is the state after
    // it: a release names its button but no longer holds it, and a move names none. sendEvent
    // delivers before it returns.
    void send_mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(&widget, &event);
    }

    // Declared before the widget, which is constructed from it, and so destroyed after it.
    ImageCanvas canvas{1, 1};
    CanvasWidget widget{canvas};
    std::vector<std::string> events;
};

TEST_F(CanvasWidgetTest, PointerEventsArriveWithButtonShiftBitsAndFractionalPixels) {
    send_mouse(QEvent::MouseButtonPress, {10.5, 20.25}, Qt::LeftButton, Qt::LeftButton,
               Qt::ShiftModifier | Qt::ControlModifier);
    send_mouse(QEvent::MouseMove, {11.75, 21}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    send_mouse(QEvent::MouseButtonRelease, {12, 22.5}, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    send_mouse(QEvent::MouseButtonPress, {5, 6}, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    send_mouse(QEvent::MouseButtonPress, {5, 6}, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    // Shift counts 1, Ctrl 2 and Alt 4, so Shift with Ctrl gives 3. The left button is 1 and the
    // right 2. The fifth event, the middle press, leaves no line.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "press 1 3 10.500000 20.250000",
                          "move 0 0 11.750000 21.000000",
                          "release 1 4 12.000000 22.500000",
                          "press 2 0 5.000000 6.000000",
                      }));
}

TEST_F(CanvasWidgetTest, MovesWithoutAButtonArriveAndThePointerIsACross) {
    // Checked on its own because the event below is sent directly and would arrive even without
    // tracking, whereas Qt delivers real buttonless moves only with it on.
    EXPECT_TRUE(widget.hasMouseTracking());
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    send_mouse(QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(events, std::vector<std::string>{"move 0 0 100.000000 50.000000"});
}

TEST_F(CanvasWidgetTest, KeyPressesArriveAsVirtualKeyCodesWithTheirShiftBits) {
    // QTest presses the modifiers one after another before the key, so the bits build up: Shift
    // gives 1, Ctrl then 3, and Delete arrives with 3. Key releases add no lines.
    QTest::keyClick(&widget, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&widget, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&widget, Qt::Key_Semicolon);  // no code: not handed on
    // The modifier keys themselves arrive too, as Shift 16, Ctrl 17, Alt 18.
    EXPECT_EQ(events, (std::vector<std::string>{"key 16 1 0.000000 0.000000", "key 17 3 0.000000 0.000000",
                                                "key 46 3 0.000000 0.000000", "key 18 4 0.000000 0.000000",
                                                "key 71 4 0.000000 0.000000"}));
}

TEST_F(CanvasWidgetTest, ANewWidgetSizeResizesTheCanvasAndAsksForARedraw) {
    int redraws = 0;
    widget.on_resized = [&redraws] { ++redraws; };
    // Qt holds back the resize event of a hidden widget until it is shown, so the fixture's 400 by
    // 300 arrives here as the first redraw.
    widget.show();
    EXPECT_EQ(canvas.ScaleWidth(), 400);
    EXPECT_EQ(canvas.ScaleHeight(), 300);
    EXPECT_EQ(redraws, 1);
    // The same size again is no change.
    canvas.resize(400, 300);
    widget.resize(400, 300);
    widget.resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(canvas.ScaleWidth(), 200);
    EXPECT_EQ(redraws, 2);
}

TEST(PaletteWidgetTest, OnlyALeftClickThatEndsOnThePictureChooses) {
    PaletteWidget picture;
    picture.place(QRect(0, 0, 80, 40));
    EXPECT_EQ(picture.canvas().ScaleWidth(), 80);
    EXPECT_EQ(picture.canvas().ScaleHeight(), 40);
    int clicks = 0;
    picture.on_click = [&clicks] { ++clicks; };
    QTest::mouseClick(&picture, Qt::LeftButton);
    QTest::mouseClick(&picture, Qt::RightButton);
    // Pressed inside, but released at x = 200, beyond the 80-pixel width. With the right click
    // also ignored, only the first click counts.
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks, 1);
}

TEST(HintImageTest, PressesArriveWithButtonAndShiftBits) {
    HintImage hint;
    hint.resize(20, 20);
    std::vector<std::pair<int, int>> presses;
    // The position is dropped; a click adds one entry, for its press and not for its release.
    hint.on_press = [&presses](int b, int s, double, double) { presses.emplace_back(b, s); };
    // Clicks: a button left down would stay down for the tests after this one.
    QTest::mouseClick(&hint, Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseClick(&hint, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{BUTTON_RIGHT, SHIFT_MASK}, {BUTTON_LEFT, CTRL_MASK}}));
}

}  // namespace
}  // namespace logikon
