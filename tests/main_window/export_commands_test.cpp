// The export, print and copy commands of the main window, through its menu
// items, with scripted dialogs: nothing blocks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "circuit/truth_table.h"
#include "files/kyk_file.h"
#include "main_window_fixture.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Runs the export, print and copy commands through their menu items and checks what reaches the
// disk, the preview or the clipboard. Each fixture test gets its own temporary directory, filled
// through scripted file names and removed afterwards. A test sets the dialog's answer first,
// triggers the item, and can then read the files and the sink at once, because the command
// finishes inside trigger(). Files are read back as raw bytes; one that cannot be opened reads as
// empty and so fails the checks on its contents.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "logikon-export-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and dir
        // can be set only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        state.circuit = typical_circuit();
        // The circuit was assigned behind the window's back, so the canvas has to be redrawn to
        // show it.
        main_window->redraw_canvas();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(ExportCommandsTest, ThePictureIsWrittenInTheFormatOfTheChosenName) {
    struct Case {
        const char* name;
        const char* head;
    };
    // The upper-case name shows that the suffix is matched without regard to case. The heads are
    // the opening bytes of each format.
    const Case cases[] = {{"c.png", "\x89PNG"}, {"c.svg", "<?xml"}, {"C.PDF", "%PDF"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dialogs.export_answers = {(dir / k.name).string()};
        item("MENU_EXPORT_IMAGE")->trigger();
        EXPECT_EQ(dialogs.export_kind, ExportKind::Picture);
        // rfind from position 0 can match only at the very start, so 0 means that the file begins
        // with the head.
        EXPECT_EQ(read_all(dir / k.name).rfind(k.head, 0), 0u);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ExportCommandsTest, TheNameOfferedFollowsTheCircuitsFile) {
    item("MENU_EXPORT_IMAGE")->trigger();
    EXPECT_EQ(dialogs.export_suggested, "ΧΩΡΙΣ ΟΝΟΜΑ.png");
    // Only the suffix is replaced: the folder and base name stay, and .KYK gives way to .png or
    // .pdf by the kind of export.
    main_window->editing_state().file_path = "/home/student/askisi.KYK";
    item("MENU_EXPORT_IMAGE")->trigger();
    EXPECT_EQ(dialogs.export_suggested, "/home/student/askisi.png");
    item("MENU_EXPORT_REPORT")->trigger();
    EXPECT_EQ(dialogs.export_kind, ExportKind::Report);
    EXPECT_EQ(dialogs.export_suggested, "/home/student/askisi.pdf");
    // Opening a file names it; New forgets it.
    const std::string opened = (dir / "lysi.KYK").string();
    ASSERT_TRUE(save_circuit(opened, typical_circuit(), sink));
    main_window->file_commands().open_path(opened);
    item("MENU_EXPORT_IMAGE")->trigger();
    EXPECT_EQ(dialogs.export_suggested, (dir / "lysi.png").string());
    sink.answers.push_back(Answer::Yes);
    item("MENU_NEW")->trigger();
    item("MENU_EXPORT_IMAGE")->trigger();
    EXPECT_EQ(dialogs.export_suggested, "ΧΩΡΙΣ ΟΝΟΜΑ.png");
    // This file was put there by the test itself and would make the check for an empty directory
    // fail.
    fs::remove(opened);
    sink.messages.clear();
    // Each dialog was cancelled: nothing written, nothing said.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ExportCommandsTest, FailuresAreReportedAndWriteNothing) {
    // The suffix is one that a picture may have, so the third case can be refused only for being
    // the circuit's own file.
    const fs::path circuit = dir / "askisi.pdf";
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // command runs.
    std::ofstream(circuit) << "a circuit";
    main_window->editing_state().file_path = circuit.string();
    struct Case {
        const char* name;
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"not a picture's name", dir / "c.jpg", ".png, .svg"},
        {"no such folder", dir / "none" / "c.png", "ΕΞΑΓΩΓΗ"},
        {"the circuit's own file", circuit, "ΕΙΝΑΙ ΤΟ ΑΡΧΕΙΟ ΤΟΥ ΚΥΚΛΩΜΑΤΟΣ"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each case, so that the count of one below belongs to this export alone.
        sink.messages.clear();
        dialogs.export_answers = {k.path.string()};
        item("MENU_EXPORT_IMAGE")->trigger();
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].text.find(k.reason), std::string::npos) << sink.messages[0].text;
        EXPECT_NE(sink.messages[0].text.find(k.path.string()), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "c.jpg"));
        EXPECT_EQ(read_all(circuit), "a circuit");
    }
}

TEST_F(ExportCommandsTest, TheReportIsAPdfOrTheReasonThereIsNone) {
    dialogs.export_answers = {(dir / "r.pdf").string()};
    item("MENU_EXPORT_REPORT")->trigger();
    EXPECT_EQ(read_all(dir / "r.pdf").rfind("%PDF", 0), 0u);
    EXPECT_TRUE(sink.messages.empty());

    state.circuit = CIRCUIT_DATA{};
    // The export above already opened a dialog, so the count is compared with its value here and
    // not with zero.
    const int calls = dialogs.export_calls;
    item("MENU_EXPORT_REPORT")->trigger();
    EXPECT_EQ(dialogs.export_calls, calls) << "no dialog without a report";
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_NO_INPUTS_OUTPUTS);
}

// The print dialog's preview draws the report's page through the runner.
TEST_F(ExportCommandsTest, PrintShowsThePreviewOfTheReport) {
    EXPECT_EQ(item("MENU_PRINT")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The starting values of -1 make the page checks fail if the dialog holds no preview widget.
    int pages = -1;
    int landscape_pages = -1;
    bool preview = false;
    // Capturing locals by reference works because the runner calls this during trigger(), while
    // they are still in scope.
    runner.actions.push_back([&](QDialog& dialog) {
        preview = qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (widget != nullptr) {
            // The preview lays out its pages when it is updated, so the count is read only
            // afterwards, here and again after the turn.
            widget->updatePreview();
            pages = widget->pageCount();
            // The layout follows the page turned on its side.
            widget->setLandscapeOrientation();
            widget->updatePreview();
            landscape_pages = widget->pageCount();
        }
        return QDialog::Rejected;
    });
    item("MENU_PRINT")->trigger();
    EXPECT_TRUE(preview);
    EXPECT_EQ(pages, 1);
    // A page on its side is less tall, so the report may run on to a second page but no further.
    EXPECT_GE(landscape_pages, 1);
    EXPECT_LE(landscape_pages, 2);
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(runner.titles[0], "ΕΚΤΥΠΩΣΗ");
}

TEST_F(ExportCommandsTest, CopyPutsTheCanvasOnTheClipboardAsImageAndSvg) {
    // Emptied first, so that an image left by something else cannot satisfy the checks.
    QApplication::clipboard()->clear();
    item("MENU_COPY_IMAGE")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(static_cast<int>(main_window->canvas().ScaleWidth()),
                                  static_cast<int>(main_window->canvas().ScaleHeight())));
    // QImage treats images of different formats as unequal, so both sides are converted to one
    // format before their pixels are compared.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              main_window->canvas().persistent_image().convertToFormat(QImage::Format_RGB32));
    const std::string svg = data->data(QStringLiteral("image/svg+xml")).toStdString();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The brackets around the label show that it is stored as text in an element and not drawn as
    // outlines.
    EXPECT_NE(svg.find(">AND1<"), std::string::npos);
}

}  // namespace
}  // namespace logikon
