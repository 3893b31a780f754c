// The web session's questions: an event that asks runs first on a scratch
// copy, waits for the page's answers and only then changes the circuit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editing/editor.h"
#include "files/kyk_file.h"
#include "web/json_text.h"
#include "web/web_session.h"

namespace logikon {
namespace {

constexpr double WIDTH = 1536;
constexpr double HEIGHT = 648;

// Centre of a column when the canvas width is split into four equal cells: column 1 gives 1.5 *
// 1536 / 4 = 576.
double cell_x(int col) {
    return (col + 0.5) * WIDTH / 4;
}
double cell_y(int row) {
    return (row + 0.5) * HEIGHT / 4;
}

// Drives a session over a canvas that draws nothing. In these tests run() returns true when the
// event completes and false when it stops at a question, which then waits for reply() or
// drop_pending().
class WebSessionTest : public ::testing::Test {
protected:
    WebSessionTest() : session(canvas_with_size()) {}

    // Runs inside the constructor's initialiser, so the session is built on a canvas that already
    // has its size. This works because canvas is declared before session; swapping the two members
    // would use the canvas before it is constructed.
    NullCanvas& canvas_with_size() {
        canvas.set_size(WIDTH, HEIGHT);
        return canvas;
    }
    // Chooses the palette picture and presses in the cell's centre.
    void place(ElementKind kind, int col, int row) {
        const int palette_index = kind_info(kind).palette_slot;
        ASSERT_TRUE(session.run([=](WebWindow& w) { w.choose_tool(palette_index); }));
        ASSERT_TRUE(session.run([=](WebWindow& w) {
            w.press(BUTTON_LEFT, 0, cell_x(col), cell_y(row));
            w.release(BUTTON_LEFT, 0, cell_x(col), cell_y(row));
        }));
    }
    int used_slots() const {
        int n = 0;
        for (bool used : session.window().state().circuit.elem_used) n += used ? 1 : 0;
        return n;
    }

    NullCanvas canvas;
    WebSession session;
};

TEST_F(WebSessionTest, DeletingWaitsForTheAnswerAndNoKeepsTheElement) {
    place(KIND_AND, 1, 1);
    ASSERT_EQ(used_slots(), 1);
    // Sent once before the loop, yet both presses ask about deleting: the state it sets outlasts a
    // No answer.
    ASSERT_TRUE(session.run([](WebWindow& w) { w.key(46, 0); }));
    const auto press = [](WebWindow& w) { w.press(BUTTON_LEFT, 0, cell_x(1), cell_y(1)); };

    struct Case {
        Answer answer;
        int slots_after;
    };
    // No comes first because Yes empties the cell and would leave the second press nothing to ask
    // about.
    for (const Case& c : {Case{Answer::No, 1}, Case{Answer::Yes, 0}}) {
        ASSERT_FALSE(session.run(press));
        EXPECT_TRUE(session.pending());
        const std::string report = session.report();
        EXPECT_NE(report.find(json_string(MSG_DELETE_QUESTION)), std::string::npos) << report;
        EXPECT_NE(report.find("\"buttons\":\"yesno\""), std::string::npos) << report;
        // Nothing is deleted while the question waits.
        EXPECT_EQ(used_slots(), 1);
        WebReply reply;
        reply.answer = c.answer;
        EXPECT_TRUE(session.reply(reply));
        EXPECT_FALSE(session.pending());
        EXPECT_EQ(used_slots(), c.slots_after);
    }
    EXPECT_TRUE(session.window().editing().history.can_undo());
    // rfind from position 0 returning 0 means that the step's name starts with STEP_DELETE; more
    // text may follow it.
    EXPECT_EQ(session.window().editing().history.undo_name().rfind(STEP_DELETE, 0), 0u);
}

TEST_F(WebSessionTest, TheChooserGivesEveryElementOfTheVariableTheValueConfirmed) {
    place(KIND_X, 0, 0);
    place(KIND_X, 0, 2);
    const auto right_press = [](WebWindow& w) { w.press(BUTTON_RIGHT, 0, cell_x(0), cell_y(0)); };
    // The unconfirmed round must come first: both rounds send the value 1, so only a circuit still
    // at 0 can show that cancelling ignored it.
    for (const bool confirmed : {false, true}) {
        ASSERT_FALSE(session.run(right_press));
        const std::string report = session.report();
        EXPECT_NE(report.find("\"type\":\"value\""), std::string::npos) << report;
        EXPECT_NE(report.find("\"name\":\"X\""), std::string::npos) << report;
        WebReply reply;
        reply.confirmed = confirmed;
        reply.value = 1;
        EXPECT_TRUE(session.reply(reply));
        const CIRCUIT_DATA& c = session.window().state().circuit;
        // Only the X in row 0 was pressed, but the X in row 2 must hold the same value.
        for (int i = 0; i < SLOT_COUNT; ++i) {
            if (c.elem_used[i]) {
                EXPECT_EQ(c.elem_value[i], confirmed ? 1 : 0) << "confirmed " << confirmed;
            }
        }
    }
}

TEST_F(WebSessionTest, SaveWritesTheFileOnceIntoTheFolderChosenWithoutAskingToReplaceIt) {
    place(KIND_Y, 2, 3);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "logikon_web_session_save";
    // A run stopped by a failed ASSERT never reaches the clean-up at the end. A file left from it
    // would raise the question about replacing, and the single reply below would no longer be
    // enough.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(session.run([](WebWindow& w) { w.command("MENU_SAVE"); }));
    EXPECT_NE(session.report().find("\"type\":\"save\""), std::string::npos);
    WebReply reply;
    // The name is given without an extension; the session adds it, so the file is looked for as
    // askisi.KYK.
    reply.path = (folder / "askisi").string();
    // The scratch run's file is taken back: the real run finds no file to
    // ask about and writes it.
    ASSERT_TRUE(session.reply(reply));
    const std::string saved = (folder / "askisi.KYK").string();
    EXPECT_EQ(session.window().saved_path(), saved);
    std::ifstream in(saved, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, encode_circuit(session.window().state().circuit));
    EXPECT_EQ(bytes.size(), KYK_FILE_SIZE);
    EXPECT_FALSE(session.window().editing().work_changed);
    const std::string report = session.report();
    EXPECT_NE(report.find("\"file\":\"askisi.KYK\""), std::string::npos) << report;
    std::filesystem::remove_all(folder);
}

TEST_F(WebSessionTest, ReportEscapesTextsAndCarriesTheSolveAndTheTable) {
    EXPECT_EQ(json_string("a\"b\\c\nd"), "\"a\\\"b\\\\c\\u000ad\"");
    CIRCUIT_DATA c;
    reset_circuit(c);
    ASSERT_TRUE(session.window().restore(encode_circuit(c), "", false));
    place(KIND_X, 0, 0);
    place(KIND_OUT, 2, 0);
    const std::string elements = session.elements();
    EXPECT_NE(elements.find("\"label\":\"X\""), std::string::npos) << elements;
    EXPECT_NE(elements.find("\"label\":\"OUT1\""), std::string::npos) << elements;
    // Nothing wired: the solver and the table say why, as OK boxes.
    ASSERT_TRUE(session.run([](WebWindow& w) { w.key(13, CTRL_MASK); }));
    ASSERT_TRUE(session.run([](WebWindow& w) { w.command("MAIN_PIN_TRUE"); }));
    // Messages do not hold up a run: both events returned true, so the report lists messages while
    // its question is null.
    const std::string report = session.report();
    EXPECT_NE(report.find("\"messages\":[{"), std::string::npos) << report;
    EXPECT_NE(report.find("\"question\":null"), std::string::npos) << report;
    // Here the command stops at a question, and dropping it gives no answer at all: the circuit
    // keeps both elements, as nothing from the scratch run reaches it.
    EXPECT_FALSE(session.run([](WebWindow& w) { w.command("MENU_NEW"); }));
    session.drop_pending();
    EXPECT_FALSE(session.pending());
    EXPECT_EQ(used_slots(), 2);
}

}  // namespace
}  // namespace logikon
