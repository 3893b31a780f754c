/*
 * Drives Save, Save As, Open, New, EXIT and the close box through a rig of fakes, with real files
 * in a temporary folder. A test queues the answers that dialogs and questions will give, runs one
 * command, then compares the circuit, the solved and unsaved flags, the recorded messages, the
 * calls to the host and the bytes on disk. Answers are used up in the order they were queued, so
 * they must be in place before the command runs. Tests that walk a table either reset the shared
 * rig for each row or build a new one.
 */
#include "editing/file_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "editing/file_commands_rig.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/file_size_limit.h"
#include "support/recording_sink.h"
#include "support/test_fifo.h"

namespace logikon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The worst case circuit with values on its variables, an element slot and
// a link slot that are free but still hold data, and a solved look.
CIRCUIT_DATA busy_circuit() {
    CIRCUIT_DATA c = worst_case_circuit();
    set_variable_value(c, KIND_X, 1);
    set_variable_value(c, KIND_W, 1);
    // Element 40 deleted as the editor deletes: its slot keeps its fields,
    // the wires into and out of it go.
    c.elem_used[40] = false;
    // A link into gate 40 is freed as a whole, while a link that only takes 40 as an input stays
    // in use with that input set to -1.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (c.link_gate[s] == 40) c.link_used[s] = false;
        if (c.link_in[s][0] == 40) c.link_in[s][0] = -1;
        if (c.link_in[s][1] == 40) c.link_in[s][1] = -1;
    }
    c.link_used[30] = false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Gives each element in use some expression, so that a test can see whether expressions
        // are kept or dropped. Slot 40 is already free here and is passed over.
        if (c.elem_used[i] && c.expr[i].empty()) c.expr[i] = "XY'";
    }
    return c;
}

int elements_in_use(const CIRCUIT_DATA& c) {
    int n = 0;
    for (bool u : c.elem_used) n += u ? 1 : 0;
    return n;
}

// The test framework makes a new fixture object for each test, so every test starts with its own
// folder, state and empty queues.
class FileCommandsTest : public ::testing::Test, public FileCommandsRig {};

// ---------------------------------------------------------------- extension rule

TEST(KykExtensionRule, AppendsUnlessTheLastFourCharactersAreKykInAnyCase) {
    struct Case {
        const char* chosen;
        const char* used;
    };
    // The dot counts as one of the four characters: circuitKYK ends in tKYK and gets the
    // extension, and KYK alone is too short to have one. Letters already there keep their case,
    // and a .kyk in a folder name does not count.
    const Case cases[] = {
        {"/home/a/circuit.KYK", "/home/a/circuit.KYK"},
        {"/home/a/circuit.kyk", "/home/a/circuit.kyk"},
        {"/home/a/circuit.Kyk", "/home/a/circuit.Kyk"},
        {"/home/a/circuit", "/home/a/circuit.KYK"},
        {"/home/a/circuit.txt", "/home/a/circuit.txt.KYK"},
        {"/home/a/circuit.kyk.bak", "/home/a/circuit.kyk.bak.KYK"},
        {"/home/a/circuitKYK", "/home/a/circuitKYK.KYK"},
        {".kyk", ".kyk"},
        {"KYK", "KYK.KYK"},
        // Greek capitals that look like K, Y, K are not the extension.
        {"/home/a/κύκλωμα.ΚΥΚ", "/home/a/κύκλωμα.ΚΥΚ.KYK"},
        {"/home/a.kyk/circuit", "/home/a.kyk/circuit.KYK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apply_kyk_extension(c.chosen), c.used) << "chosen " << c.chosen;
    }
}

// ---------------------------------------------------------------- save and open

TEST_F(FileCommandsTest, SaveNewOpenGivesBackEveryFieldWithoutExpressions) {
    state.circuit = busy_circuit();
    const CIRCUIT_DATA saved = state.circuit;
    // Both flags are raised so that the checks after the save mean something: Save must lower the
    // unsaved flag and leave the solved one up.
    state.circuit_solved = true;
    window.work_changed = true;

    dialogs.save_answers.push_back(path("circuit"));
    ASSERT_TRUE(commands.save());
    EXPECT_THAT(sink.texts(), IsEmpty());
    EXPECT_EQ(QFileInfo(QString::fromStdString(path("circuit.KYK"))).size(), 3939);
    EXPECT_FALSE(window.work_changed);
    // Save leaves the result box and the solved state alone.
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_THAT(host.calls, IsEmpty());

    sink.answers.push_back(Answer::Yes);
    commands.new_circuit();
    // The circuit must be empty before Open, otherwise the comparison below could pass on data
    // that never left memory.
    ASSERT_EQ(elements_in_use(state.circuit), 0);

    // The student picks the file by the name typed before, without extension.
    dialogs.open_answers.push_back(path("circuit"));
    // Raised again because New has lowered it; the check after Open then shows that Open lowers it
    // too.
    state.circuit_solved = true;
    commands.open();

    // Compares the file's fields only, since saved still holds the expressions that the file does
    // not carry.
    EXPECT_EQ(file_fields_difference(state.circuit, saved), "");
    for (int i = 0; i < SLOT_COUNT; ++i) EXPECT_EQ(state.circuit.expr[i], "") << "slot " << i;
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_FALSE(window.work_changed);
    EXPECT_EQ(sink.messages.size(), 1u);  // only New's question
}

TEST_F(FileCommandsTest, EmptyCircuitSavesAs3939BytesOfFreeSlotsAndOpensEmpty) {
    window.work_changed = true;
    dialogs.save_answers.push_back(path("empty.kyk"));
    ASSERT_TRUE(commands.save());

    const QByteArray bytes = read(path("empty.kyk"));
    ASSERT_EQ(bytes.size(), 3939);
    // One free element takes 8 + 16 + 7 = 31 bytes and one free link takes 8. The free slots are
    // not all zero bytes, so the exact pattern is compared and not just the length.
    const QByteArray free_element =
        QByteArray::fromHex("0000ffffffff0000") + QByteArray(16, '\0') + QByteArray::fromHex("00ffffffff0000");
    const QByteArray free_link = QByteArray::fromHex("0000ffffffffffff");
    // All elements come first, then all links: 101 * 31 = 3131 and 101 * 8 = 808, together 3939.
    // The size does not depend on how many slots are in use.
    EXPECT_EQ(bytes, free_element.repeated(101) + free_link.repeated(101));

    // Puts elements on screen first, so that an Open which loaded nothing would be noticed.
    state.circuit = typical_circuit();
    dialogs.open_answers.push_back(path("empty.kyk"));
    commands.open();
    // The whole record can be compared here, as an empty circuit has no expressions to lose.
    EXPECT_EQ(record_difference(state.circuit, CIRCUIT_DATA{}), "");
    EXPECT_THAT(host.elements_at_redraw, ElementsAre(0));
}

TEST_F(FileCommandsTest, OpenEmptiesTheResultBoxAndRedrawsAfterLoading) {
    state.circuit = typical_circuit();
    dialogs.save_answers.push_back(path("t"));
    ASSERT_TRUE(commands.save());
    // A different circuit is on screen when Open starts. A redraw made before loading would count
    // its elements and not the 4 of the typical circuit in the file.
    state.circuit = busy_circuit();

    dialogs.open_answers.push_back(path("t.KYK"));
    commands.open();
    // Save makes no host calls, so the list holds just those of Open, in order.
    EXPECT_THAT(host.calls, ElementsAre("clear_result_box", "clear_and_redraw"));
    EXPECT_THAT(host.elements_at_redraw, ElementsAre(4));
}

TEST_F(FileCommandsTest, OpenPathLoadsWithoutQuestionOrDialog) {
    state.circuit = typical_circuit();
    const CIRCUIT_DATA saved = state.circuit;
    // The mixed-case extension is accepted as it stands, so the file on disk has exactly this name
    // and open_path can be given the same one.
    dialogs.save_answers.push_back(path("from_manager.Kyk"));
    ASSERT_TRUE(commands.save());

    state.circuit = busy_circuit();
    // Unsaved work is set on purpose: open_path replaces it without asking, where open would put
    // its question first.
    window.work_changed = true;
    state.circuit_solved = true;
    commands.open_path(path("from_manager.Kyk"));

    EXPECT_THAT(sink.texts(), IsEmpty());
    EXPECT_EQ(dialogs.open_calls, 0);
    EXPECT_EQ(file_fields_difference(state.circuit, saved), "");
    EXPECT_FALSE(window.work_changed);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_THAT(host.calls, ElementsAre("clear_result_box", "clear_and_redraw"));
}

// A file that cannot be read: the message, and the circuit on screen stays
// as it was, with its result box, its solved look and its unsaved work.
TEST_F(FileCommandsTest, RefusedFileKeepsTheCircuitOnScreen) {
    QByteArray whole;
    // The encoder gives unsigned bytes and QByteArray holds char, hence the cast byte by byte.
    for (uint8_t b : encode_circuit(typical_circuit())) whole.append(static_cast<char>(b));
    // A copy, so that the cut-off case below is still taken from undamaged bytes.
    QByteArray damaged = whole;
    damaged[2] = 12;  // AND1's kind
    struct Case {
        const char* name;
        std::optional<QByteArray> content;  // nullopt: no such file
        const char* reason;                 // named below the message, with the file
    };
    // The cases fail at different stages: no file, no content, a length that does not fit, and a
    // full-length file with a bad value. With 31 bytes to an element, 100 bytes are three whole
    // records (93) and 7 bytes of a fourth.
    const Case cases[] = {
        {"one_byte.KYK", QByteArray(1, '\0'), "ends inside a record (1 bytes)"},
        {"empty.KYK", QByteArray(), "empty"},
        {"head.KYK", whole.left(100), "ends inside a record (100 bytes)"},
        {"damaged.KYK", damaged, "element 0: unknown kind 12"},
        {"missing.KYK", std::nullopt, "no such file"},
    };
    for (const Case& c : cases) {
        // The missing file has no content and is not written; an empty array is written as a file
        // of no bytes.
        if (c.content) write(path(c.name), *c.content);
        for (const bool unsaved : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unsaved ? ", unsaved work" : ""));
            // The rig is shared by all passes, so whatever the last one recorded or changed is put
            // back before the next.
            sink.messages.clear();
            host.calls.clear();
            state.circuit = busy_circuit();
            state.circuit_solved = true;
            window.work_changed = unsaved;
            window.file_path = path("before.KYK");

            // With unsaved work Open first asks whether to save it: no.
            sink.answers = {Answer::No};
            dialogs.open_answers.push_back(path(c.name));
            commands.open();

            ASSERT_EQ(sink.messages.size(), unsaved ? 2u : 1u);
            // The refusal is the last message, because with unsaved work the question comes before
            // it.
            const auto& refusal = sink.messages.back();
            EXPECT_EQ(refusal.text, std::string(MSG_FILE_UNREADABLE) + "\nΑΝΟΙΓΜΑ " + path(c.name) + ": " + c.reason);
            EXPECT_EQ(refusal.icon, Icon::Critical);
            EXPECT_EQ(refusal.buttons, Buttons::Ok);
            // Compares the expressions as well. They are not in any file, so a circuit that was
            // half replaced or read back from disk would show here.
            EXPECT_EQ(record_difference(state.circuit, busy_circuit()), "");
            EXPECT_TRUE(state.circuit_solved);
            EXPECT_EQ(window.work_changed, unsaved);
            // The refused file must not become the circuit's file, or the next Save would write
            // over it without asking.
            EXPECT_EQ(window.file_path, path("before.KYK"));
            EXPECT_THAT(host.calls, IsEmpty());
        }
    }
}

// A file that cannot be opened is named after the command, and a FIFO
// chosen as the file does not hold the program up.
TEST_F(FileCommandsTest, OpenFailureNamesTheFileAndNeverWaits) {
    // A folder that bears the extension: typing "folder" leads to folder.KYK, which exists but
    // cannot be read as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.KYK"));
    TestFifo fifo(path("pipe.KYK"));
    struct Case {
        std::string typed;
        int error;
    };
    const Case cases[] = {{path("folder"), EISDIR}, {path("pipe"), ENXIO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sink.messages.clear();
        // With nothing unsaved Open asks no question, so the single message expected below is the
        // failure itself.
        window.work_changed = false;
        dialogs.open_answers.push_back(c.typed);
        // Opening a FIFO for reading normally blocks until some process opens it for writing, and
        // nobody does here. The helper runs the command and checks that it comes back.
        fifo.returns_without_waiting([&] { commands.open(); });
        ASSERT_EQ(sink.messages.size(), 1u);
        // The name in the message is the one after the extension rule, not the one typed.
        EXPECT_EQ(sink.messages[0].text, "ΑΝΟΙΓΜΑ " + c.typed + ".KYK: " + std::strerror(c.error));
        EXPECT_EQ(sink.messages[0].icon, Icon::Critical);
    }
    EXPECT_TRUE(fifo.still_a_fifo());
}

// ---------------------------------------------------------------- New

TEST_F(FileCommandsTest, NewAskedEvenWithNothingUnsavedAndYesEmptiesEverything) {
    state.circuit = busy_circuit();
    state.circuit_solved = true;
    // With nothing to lose New still asks, but with its own Yes/No question; unsaved work brings
    // up a different one with three buttons.
    window.work_changed = false;
    sink.answers.push_back(Answer::Yes);

    commands.new_circuit();

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_NEW_QUESTION);
    EXPECT_EQ(sink.messages[0].icon, Icon::Information);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::YesNo);
    // Equal to a fresh record in every slot: the data left in the free slots of the busy circuit
    // and its expressions must go too.
    EXPECT_EQ(record_difference(state.circuit, CIRCUIT_DATA{}), "");
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_FALSE(window.work_changed);
    EXPECT_EQ(dialogs.save_calls, 0);
    EXPECT_THAT(host.calls, ElementsAre("clear_result_box", "clear_and_redraw"));
}

TEST_F(FileCommandsTest, NewAnsweredNoChangesNothingWhenNothingIsUnsaved) {
    state.circuit = busy_circuit();
    const CIRCUIT_DATA before = state.circuit;
    state.circuit_solved = true;
    sink.answers.push_back(Answer::No);

    commands.new_circuit();

    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(record_difference(state.circuit, before), "");
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_EQ(dialogs.save_calls, 0);
    EXPECT_THAT(host.calls, IsEmpty());
}

// ---------------------------------------------------------------- Save

// A circuit that has a file is saved to it without a dialog or a question;
// Save As asks both every time, and the file it writes becomes the circuit's.
TEST_F(FileCommandsTest, SaveWritesToTheCircuitsFileAndSaveAsAlwaysAsks) {
    state.circuit = typical_circuit();
    window.work_changed = true;
    dialogs.save_answers.push_back(path("first"));
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(window.file_path, path("first.KYK"));
    EXPECT_EQ(dialogs.save_calls, 1);

    // A different circuit, so that reading the file back shows that the second save really
    // replaced the content of the first.
    state.circuit = busy_circuit();
    window.work_changed = true;
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(dialogs.save_calls, 1) << "no dialog for a circuit that has its file";
    EXPECT_THAT(sink.texts(), IsEmpty());
    EXPECT_FALSE(window.work_changed);
    CIRCUIT_DATA written;
    // A separate sink keeps anything the check itself might report out of the messages the test
    // counts.
    RecordingSink quiet;
    ASSERT_TRUE(load_circuit(path("first.KYK"), written, quiet));
    EXPECT_EQ(file_fields_difference(written, state.circuit), "");

    // Save As onto the same file asks before replacing it; No writes nothing.
    window.work_changed = true;
    dialogs.save_answers.push_back(path("first.KYK"));
    sink.answers.push_back(Answer::No);
    EXPECT_FALSE(commands.save_as());
    EXPECT_EQ(dialogs.save_calls, 2);
    // The dialog starts from the circuit's present file.
    EXPECT_EQ(dialogs.save_suggested, path("first.KYK"));
    EXPECT_THAT(sink.texts(), ElementsAre(overwrite_question("first.KYK")));
    EXPECT_TRUE(window.work_changed);

    // Save As to a new name: that file is the circuit's from now on.
    dialogs.save_answers.push_back(path("second"));
    // No answer is queued, as second.KYK does not exist yet and nothing needs replacing.
    ASSERT_TRUE(commands.save_as());
    EXPECT_EQ(window.file_path, path("second.KYK"));
    ASSERT_TRUE(commands.save());
    // Three dialogs in all: the first save and the two Save As calls. The plain saves after a file
    // was set add none.
    EXPECT_EQ(dialogs.save_calls, 3);
    EXPECT_EQ(read(path("second.KYK")).size(), 3939);
}

TEST_F(FileCommandsTest, CancelledSaveDialogKeepsWorkChanged) {
    window.work_changed = true;
    dialogs.save_answers.push_back(std::nullopt);
    EXPECT_FALSE(commands.save());
    EXPECT_TRUE(window.work_changed);
    EXPECT_THAT(sink.texts(), IsEmpty());
    // Cancelling must leave nothing behind, not even an empty or temporary file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Before replacing a file the program asks on the name it will write, after
// the extension rule; No stops the save as a cancel does.
TEST_F(FileCommandsTest, ReplacingAnExistingFileAsksOnTheFinalName) {
    struct Case {
        const char* label;
        const char* existing;
        const char* typed;
        Answer answer;
        const char* asked_about;  // nullptr: no question
        bool written;
    };
    // What counts is whether the final name exists. Typing "old" leads to old.KYK: if that file is
    // there the question comes, but if the only file is "old" it is not the target and there is
    // nothing to ask.
    const Case cases[] = {
        {"typed name exists, Yes", "old.KYK", "old.KYK", Answer::Yes, "old.KYK", true},
        {"typed name exists, No", "old.KYK", "old.KYK", Answer::No, "old.KYK", false},
        {"extension added, that file exists", "old.KYK", "old", Answer::No, "old.KYK", false},
        {"lower-case file kept as named", "old.kyk", "old.kyk", Answer::Yes, "old.kyk", true},
        {"only the typed name exists", "old", "old", Answer::Yes, nullptr, true},
        {"a .txt file is not the target", "old.txt", "old.txt", Answer::Yes, nullptr, true},
    };
    const QByteArray old_content("previous content");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A rig for each row, so that files and unused answers from one row cannot affect the
        // next.
        FileCommandsRig rig;
        rig.write(rig.path(c.existing), old_content);
        rig.state.circuit = typical_circuit();
        rig.window.work_changed = true;
        // Queued in every row, even where no question is expected; there the check for no messages
        // shows that it was not asked for.
        rig.sink.answers.push_back(c.answer);
        rig.dialogs.save_answers.push_back(rig.path(c.typed));

        EXPECT_EQ(rig.commands.save(), c.written);

        if (c.asked_about) {
            ASSERT_EQ(rig.sink.messages.size(), 1u);
            EXPECT_EQ(rig.sink.messages[0].text, overwrite_question(c.asked_about));
            EXPECT_EQ(rig.sink.messages[0].icon, Icon::Information);
            EXPECT_EQ(rig.sink.messages[0].buttons, Buttons::YesNo);
        } else {
            EXPECT_THAT(rig.sink.texts(), IsEmpty());
        }
        const std::string final_name = apply_kyk_extension(rig.path(c.typed));
        // The size tells the two contents apart: 3939 bytes for a written circuit, 16 for the old
        // text.
        EXPECT_EQ(rig.read(final_name).size(), c.written ? 3939 : old_content.size());
        EXPECT_EQ(rig.window.work_changed, !c.written);
        // Where the extension was added to the existing name, as with old.txt, the file without it
        // is a bystander and must keep its content.
        if (final_name != rig.path(c.existing)) {
            EXPECT_EQ(rig.read(rig.path(c.existing)), old_content);
        }
    }
}

TEST(OverwriteQuestion, NamesTheFileInTheSystemsStyle) {
    // The text is spelled out here because the other tests build their expected question with this
    // same function and would not notice a change of wording.
    EXPECT_EQ(overwrite_question("ΑΣΚΗΣΗ1.KYK"), "ΤΟ ΑΡΧΕΙΟ ΑΣΚΗΣΗ1.KYK ΥΠΑΡΧΕΙ ΗΔΗ. ΘΕΛΕΤΕ ΝΑ ΤΟ ΑΝΤΙΚΑΤΑΣΤΗΣΕΤΕ ?");
}

// A write that fails reports the platform's text with the critical icon,
// keeps the work unsaved and leaves the file that was there as it was.
TEST_F(FileCommandsTest, FailedWriteReportsThePlatformAndKeepsWorkChanged) {
    // An ordinary file, used below as if it were a folder to get ENOTDIR.
    write(path("not_a_folder"), "x");
    // Writing to /dev/full gives ENOSPC, yet ENXIO is expected below: the save must refuse the
    // device itself and not get as far as a failed write.
    ASSERT_TRUE(QFile::link("/dev/full", QString::fromStdString(path("full.KYK"))));

    struct Case {
        const char* label;
        std::string typed;
        int error;
        bool limit_size;
    };
    const Case cases[] = {
        {"folder that does not exist", path("no_such_folder/a"), ENOENT, false},
        {"a file where a folder should be", path("not_a_folder/a"), ENOTDIR, false},
        {"a device, which cannot be replaced", path("full.KYK"), ENXIO, false},
        {"write cut short", path("kept.KYK"), EFBIG, true},
    };
    state.circuit = typical_circuit();
    state.circuit_solved = true;
    CIRCUIT_DATA other = busy_circuit();
    RecordingSink quiet;
    // Holds a different circuit from the one being saved, so that a partial or complete overwrite
    // changes its bytes.
    ASSERT_TRUE(save_circuit(path("kept.KYK"), other, quiet));
    const QByteArray kept = read(path("kept.KYK"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sink.messages.clear();
        window.work_changed = true;
        sink.answers = {Answer::Yes};  // to the question about replacing, where asked
        dialogs.save_answers.push_back(c.typed);
        bool written;
        {
            std::optional<FileSizeLimit> limit;
            // A circuit file needs 3939 bytes, so a limit of 1000 stops the write partway and
            // gives EFBIG.
            if (c.limit_size) limit.emplace(1000);
            written = commands.save();
        }
        EXPECT_FALSE(written);
        ASSERT_FALSE(sink.messages.empty());
        // The last message, as a question about replacing may stand before it.
        const auto& report = sink.messages.back();
        EXPECT_EQ(report.text, "ΑΠΟΘΗΚΕΥΣΗ " + apply_kyk_extension(c.typed) + ": " + std::strerror(c.error));
        EXPECT_EQ(report.icon, Icon::Critical);
        EXPECT_EQ(report.buttons, Buttons::Ok);
        EXPECT_TRUE(window.work_changed);
        EXPECT_TRUE(state.circuit_solved);
    }
    EXPECT_EQ(read(path("kept.KYK")), kept);
    // The listing shows that failed saves leave no temporary files. QDir::System is needed to
    // include full.KYK, which leads to a device.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                ElementsAre("full.KYK", "kept.KYK", "not_a_folder"));
}

// ---------------------------------------------------------------- EXIT and the close box

enum class SaveOutcome { NotAsked, Written, DialogCancelled, WriteFails, ReplaceDeclined };

// One row serves both EXIT and the close box, which must decide alike; ends is the quit call for
// the first and the returned value for the second.
struct ExitCase {
    const char* label;
    bool work_changed;
    Answer answer;  // to the EXIT question
    SaveOutcome save;
    bool ends;
};

// The first row queues Cancel although no question is due. If one were asked by mistake, the
// program would stay open and the row would fail. A Yes ends the program only when the save really
// wrote the file.
const ExitCase EXIT_CASES[] = {
    {"nothing unsaved", false, Answer::Cancel, SaveOutcome::NotAsked, true},
    {"Cancel", true, Answer::Cancel, SaveOutcome::NotAsked, false},
    {"No", true, Answer::No, SaveOutcome::NotAsked, true},
    {"Yes, saved", true, Answer::Yes, SaveOutcome::Written, true},
    {"Yes, save dialog cancelled", true, Answer::Yes, SaveOutcome::DialogCancelled, false},
    {"Yes, write fails", true, Answer::Yes, SaveOutcome::WriteFails, false},
    {"Yes, replacing declined", true, Answer::Yes, SaveOutcome::ReplaceDeclined, false},
};

// Scripts the save that a Yes runs.
void script_save(FileCommandsRig& rig, SaveOutcome outcome) {
    switch (outcome) {
        case SaveOutcome::NotAsked:
            break;
        case SaveOutcome::Written:
            rig.dialogs.save_answers.push_back(rig.path("work"));
            break;
        case SaveOutcome::DialogCancelled:
            rig.dialogs.save_answers.push_back(std::nullopt);
            break;
        case SaveOutcome::WriteFails:
            // The folder "gone" is never made, so the write fails after the dialog was answered
            // normally.
            rig.dialogs.save_answers.push_back(rig.path("gone/work"));
            break;
        case SaveOutcome::ReplaceDeclined:
            // The file must be there beforehand under its final name: "work" becomes work.KYK, and
            // that brings up the question which the No below declines.
            rig.write(rig.path("work.KYK"), "older");
            rig.dialogs.save_answers.push_back(rig.path("work"));
            rig.sink.answers.push_back(Answer::No);
            break;
    }
}

void expect_exit_question(const FileCommandsRig& rig, const ExitCase& c) {
    if (!c.work_changed) {
        EXPECT_THAT(rig.sink.texts(), IsEmpty());
        return;
    }
    ASSERT_FALSE(rig.sink.messages.empty());
    // The command's question is always the first message; a question about replacing or a failure
    // report can follow it.
    EXPECT_EQ(rig.sink.messages[0].text, MSG_EXIT_QUESTION);
    EXPECT_EQ(rig.sink.messages[0].icon, Icon::Information);
    EXPECT_EQ(rig.sink.messages[0].buttons, Buttons::YesNoCancel);
}

void expect_after_exit(const FileCommandsRig& rig, const ExitCase& c, const CIRCUIT_DATA& before) {
    // The dialog is shown once for each kind of save, also for one that is then cancelled,
    // declined or fails.
    EXPECT_EQ(rig.dialogs.save_calls, c.save == SaveOutcome::NotAsked ? 0 : 1);
    EXPECT_EQ(record_difference(rig.state.circuit, before), "");
    EXPECT_TRUE(rig.state.circuit_solved);
    if (c.save == SaveOutcome::Written) {
        EXPECT_EQ(rig.read(rig.path("work.KYK")).size(), 3939);
        EXPECT_FALSE(rig.window.work_changed);
    } else {
        // Without a written file the flag stays as it was. That includes the answer No, where the
        // program ends with the work still marked unsaved.
        EXPECT_EQ(rig.window.work_changed, c.work_changed);
    }
}

TEST(FileCommandsExit, EndsOnlyWhenNothingIsLost) {
    for (const ExitCase& c : EXIT_CASES) {
        SCOPED_TRACE(c.label);
        FileCommandsRig rig;
        rig.state.circuit = typical_circuit();
        const CIRCUIT_DATA before = rig.state.circuit;
        rig.state.circuit_solved = true;
        rig.window.work_changed = c.work_changed;
        rig.sink.answers.push_back(c.answer);
        script_save(rig, c.save);

        rig.commands.exit();

        EXPECT_EQ(rig.host.count("quit"), c.ends ? 1 : 0);
        // Together with the count above this shows that quit is the sole call: EXIT neither clears
        // the result box nor redraws.
        EXPECT_EQ(rig.host.calls.size(), c.ends ? 1u : 0u);
        expect_exit_question(rig, c);
        expect_after_exit(rig, c, before);
    }
}

TEST(FileCommandsCloseBox, AsksAsExitDoesAndLeavesTheEndingToTheWindow) {
    for (const ExitCase& c : EXIT_CASES) {
        SCOPED_TRACE(c.label);
        FileCommandsRig rig;
        rig.state.circuit = typical_circuit();
        const CIRCUIT_DATA before = rig.state.circuit;
        rig.state.circuit_solved = true;
        rig.window.work_changed = c.work_changed;
        rig.sink.answers.push_back(c.answer);
        script_save(rig, c.save);

        EXPECT_EQ(rig.commands.close_requested(), c.ends);

        // The close box only gives its answer back. A quit call here would end the program a
        // second time, on top of the window's own closing.
        EXPECT_THAT(rig.host.calls, IsEmpty());
        expect_exit_question(rig, c);
        expect_after_exit(rig, c, before);
    }
}

// ---------------------------------------------------------------- Open and unsaved work

TEST(FileCommandsOpen, AnUnsavedCircuitIsOnlyReplacedOnceTheStudentHasChosen) {
    enum class Dialog { Chosen, Cancelled };
    struct Case {
        const char* label;
        bool work_changed;
        Answer answer;  // to the Open question
        SaveOutcome save;
        Dialog dialog;
        bool opened;
    };
    // Two choices can stop Open: the one about the unsaved work and the one in the file dialog.
    // After No a cancelled dialog still keeps the circuit, since answering No by itself discards
    // nothing.
    const Case cases[] = {
        {"nothing unsaved", false, Answer::No, SaveOutcome::NotAsked, Dialog::Chosen, true},
        {"nothing unsaved, dialog cancelled", false, Answer::No, SaveOutcome::NotAsked, Dialog::Cancelled, false},
        {"Cancel", true, Answer::Cancel, SaveOutcome::NotAsked, Dialog::Chosen, false},
        {"No", true, Answer::No, SaveOutcome::NotAsked, Dialog::Chosen, true},
        {"No, dialog cancelled", true, Answer::No, SaveOutcome::NotAsked, Dialog::Cancelled, false},
        {"Yes, saved", true, Answer::Yes, SaveOutcome::Written, Dialog::Chosen, true},
        {"Yes, saved, dialog cancelled", true, Answer::Yes, SaveOutcome::Written, Dialog::Cancelled, false},
        {"Yes, save dialog cancelled", true, Answer::Yes, SaveOutcome::DialogCancelled, Dialog::Chosen, false},
        {"Yes, write fails", true, Answer::Yes, SaveOutcome::WriteFails, Dialog::Chosen, false},
        {"Yes, replacing declined", true, Answer::Yes, SaveOutcome::ReplaceDeclined, Dialog::Chosen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileCommandsRig rig;
        RecordingSink quiet;
        const CIRCUIT_DATA on_disk = typical_circuit();
        // Written directly and not through the commands, so the rig's dialog counts, messages and
        // current file stay untouched before the test.
        ASSERT_TRUE(save_circuit(rig.path("other.KYK"), on_disk, quiet));

        rig.state.circuit = busy_circuit();
        const CIRCUIT_DATA before = rig.state.circuit;
        rig.state.circuit_solved = true;
        rig.window.work_changed = c.work_changed;
        rig.sink.answers.push_back(c.answer);
        script_save(rig, c.save);
        // Queued even in rows that never reach the dialog. The explicit optional is needed because
        // a string and nullopt have no common type for the conditional.
        rig.dialogs.open_answers.push_back(
            c.dialog == Dialog::Chosen ? std::optional<std::string>(rig.path("other.KYK")) : std::nullopt);

        rig.commands.open();

        if (c.work_changed) {
            ASSERT_FALSE(rig.sink.messages.empty());
            EXPECT_EQ(rig.sink.messages[0].text, MSG_OPEN_QUESTION);
            EXPECT_EQ(rig.sink.messages[0].icon, Icon::Information);
            EXPECT_EQ(rig.sink.messages[0].buttons, Buttons::YesNoCancel);
        } else {
            EXPECT_THAT(rig.sink.texts(), IsEmpty());
        }
        EXPECT_EQ(rig.dialogs.save_calls, c.save == SaveOutcome::NotAsked ? 0 : 1);
        // The open dialog must not appear once the save went wrong or the question was cancelled.
        // For "Yes, saved, dialog cancelled" this is false, so one open dialog is expected even
        // though nothing is opened.
        const bool save_stopped = (c.save != SaveOutcome::NotAsked && c.save != SaveOutcome::Written) ||
                                  (c.work_changed && c.answer == Answer::Cancel);
        EXPECT_EQ(rig.dialogs.open_calls, save_stopped ? 0 : 1);
        if (c.save == SaveOutcome::Written) {
            CIRCUIT_DATA written;
            // The saved file must hold the circuit from before Open, which shows that the save ran
            // ahead of the replacement.
            ASSERT_TRUE(load_circuit(rig.path("work.KYK"), written, quiet));
            EXPECT_EQ(file_fields_difference(written, before), "");
        }

        if (c.opened) {
            EXPECT_EQ(file_fields_difference(rig.state.circuit, on_disk), "");
            EXPECT_FALSE(rig.state.circuit_solved);
            EXPECT_FALSE(rig.window.work_changed);
            EXPECT_THAT(rig.host.calls, ElementsAre("clear_result_box", "clear_and_redraw"));
        } else {
            EXPECT_EQ(record_difference(rig.state.circuit, before), "");
            EXPECT_TRUE(rig.state.circuit_solved);
            // After a successful save the flag is down even if the open dialog is then cancelled:
            // the circuit stays on screen, but its work is on disk.
            EXPECT_EQ(rig.window.work_changed, c.work_changed && c.save != SaveOutcome::Written);
            EXPECT_THAT(rig.host.calls, IsEmpty());
        }
    }
}

// ---------------------------------------------------------------- New and unsaved work

// With unsaved work New asks EXIT's question: Yes saves and stops when
// nothing was written, No discards, Cancel goes back.
TEST(FileCommandsNew, UnsavedWorkIsSavedDiscardedOrKeptAsTheStudentSays) {
    // There is no field for unsaved work, as each row has some; New with nothing unsaved is tested
    // further up.
    struct Case {
        const char* label;
        Answer answer;
        SaveOutcome save;
        bool emptied;
    };
    const Case cases[] = {
        {"Cancel", Answer::Cancel, SaveOutcome::NotAsked, false},
        {"No", Answer::No, SaveOutcome::NotAsked, true},
        {"Yes, saved", Answer::Yes, SaveOutcome::Written, true},
        {"Yes, save dialog cancelled", Answer::Yes, SaveOutcome::DialogCancelled, false},
        {"Yes, write fails", Answer::Yes, SaveOutcome::WriteFails, false},
        {"Yes, replacing declined", Answer::Yes, SaveOutcome::ReplaceDeclined, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileCommandsRig rig;
        rig.state.circuit = busy_circuit();
        const CIRCUIT_DATA before = rig.state.circuit;
        // Raised so that the rows which keep the circuit can show that its solved look was kept
        // too.
        rig.state.circuit_solved = true;
        rig.window.work_changed = true;
        rig.sink.answers.push_back(c.answer);
        script_save(rig, c.save);

        rig.commands.new_circuit();

        ASSERT_FALSE(rig.sink.messages.empty());
        EXPECT_EQ(rig.sink.messages[0].text, MSG_EXIT_QUESTION);
        EXPECT_EQ(rig.sink.messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(rig.dialogs.save_calls, c.save == SaveOutcome::NotAsked ? 0 : 1);
        if (c.save == SaveOutcome::Written) {
            CIRCUIT_DATA written;
            RecordingSink quiet;
            // Read back after New has emptied the circuit, so the file must have been written from
            // the old one first.
            ASSERT_TRUE(load_circuit(rig.path("work.KYK"), written, quiet));
            EXPECT_EQ(file_fields_difference(written, before), "");
        }
        if (c.emptied) {
            EXPECT_EQ(record_difference(rig.state.circuit, CIRCUIT_DATA{}), "");
            EXPECT_FALSE(rig.window.work_changed);
            EXPECT_THAT(rig.host.calls, ElementsAre("clear_result_box", "clear_and_redraw"));
        } else {
            // Any outcome short of a written file or a clear No must leave the circuit, its
            // expressions and both flags as they were, with no call to the host.
            EXPECT_EQ(record_difference(rig.state.circuit, before), "");
            EXPECT_TRUE(rig.state.circuit_solved);
            EXPECT_TRUE(rig.window.work_changed);
            EXPECT_THAT(rig.host.calls, IsEmpty());
        }
    }
}

}  // namespace
}  // namespace logikon
