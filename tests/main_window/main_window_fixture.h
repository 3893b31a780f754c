// A MainWindow with scripted seams: messages recorded, modal windows answered by
// script, file dialogs scripted. Nothing here ever blocks.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <memory>

#include "circuit/app_state.h"
#include "circuit/message_sink.h"
#include "main_window/main_window.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs); }

    QAction* item(const char* name) const {
        QAction* a = main_window->action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // The red frame that marks the chosen tool, on the left and top edges.
    bool framed(int palette_index) {
        const QImage image = main_window->palette_canvas(palette_index).composed_image();
        const QColor frame(200, 0, 0);
        return image.pixelColor(1, image.height() / 2) == frame && image.pixelColor(image.width() / 2, 1) == frame;
    }

    // Indices of the palette pictures that carry the frame.
    // The palette slot of kind's picture.
    static int palette_slot(ElementKind kind) { return kind_info(kind).palette_slot; }

    std::vector<int> framed_pictures() {
        std::vector<int> framed_ones;
        for (int i = 0; i < PALETTE_SIZE; ++i) {
            if (framed(i)) framed_ones.push_back(i);
        }
        return framed_ones;
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> main_window;
};

}  // namespace logikon
