/*
 * Checks the help window and the About box, mostly through what the user would see. The window
 * tests put a help file of their own into a temporary folder, open the real window on it, and look
 * at the widgets and at the messages left in a recording sink. The decoding tests feed bytes
 * straight to the decoders, and the tests of the shipped help read the texts the build put beside
 * the program and compare them with the messages the program can show. Since one owner keeps one
 * window, openings within a test meet the same window again, so what an earlier opening left can
 * matter to a later one.
 */
#include "side_windows/help_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "circuit/truth_table.h"
#include "editing/editor.h"
#include "editing/file_commands.h"
#include "files/kyk_file.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"
#include "support/test_fifo.h"
#include "texts/texts.h"

namespace logikon {
namespace {

// Each test gets a new folder, sink and owner, so no window or message carries over from one test
// to the next.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with a path in
        // a folder that was not made.
        ASSERT_TRUE(folder.isValid());
        // Only the name is set; no file exists until write() is called. The missing file test
        // depends on that, and the directory and FIFO tests need the name free.
        path = folder.filePath("HELP.TXT");
    }

    // Replaces the whole file, so a shorter second text leaves no tail of the first. The
    // assertions leave only this helper when they fail; the calling test carries on.
    void write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Opens the window of owner on path and returns what its text box held.
    std::string open(const std::function<void(HelpDialog&)>& inspect = {}, int section = 0) {
        HelpDialog* window = show_help_window(&owner, path, sink, section);
        EXPECT_NE(window, nullptr);
        // A function that returns a value cannot use ASSERT, so the failure is noted above and
        // this marker is returned. No test expects the marker, so a comparison with it fails as
        // well.
        if (window == nullptr) return "<no window>";
        EXPECT_TRUE(window->isVisible());
        if (inspect) inspect(*window);
        // Read after inspect has run, so the result shows whatever inspect did to the box. One
        // test closes the window in inspect, so closing must hide the window and not delete it.
        return window->text_box()->toPlainText().toStdString();
    }

    QTemporaryDir folder;
    QString path;
    RecordingSink sink;
    // Declared last and therefore destroyed first: the windows, being its children, go while the
    // sink they were given and the folder still exist.
    QWidget owner;
};

// Another dialog of the same owner is not taken for the help window.
TEST_F(HelpWindow, AnotherDialogOfTheOwnerIsNotTheHelpWindow) {
    write("line\n");
    // Made before the help window, so that a search among the owner's children for just a QDialog
    // would come upon this one first.
    auto* other = new QDialog(&owner);
    open([other](HelpDialog& window) { EXPECT_NE(static_cast<QDialog*>(&window), other); });
    EXPECT_EQ(owner.findChildren<HelpDialog*>().size(), 1);
}

TEST_F(HelpWindow, WindowAndTextBox) {
    write("line\n");
    open([](HelpDialog& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "ΒΟΗΘΕΙΑ ΓΙΑ ΤΟΝ ΧΡΗΣΤΗ");
        EXPECT_FALSE(window.isModal()) << "beside the work";
        EXPECT_EQ(window.size(), QSize(712, 523));
        EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

        QPlainTextEdit* text_box = window.findChild<QPlainTextEdit*>("Text1");
        // An assertion inside the lambda leaves only the lambda; open() then still reads the text
        // and the test continues after it.
        ASSERT_EQ(text_box, window.text_box());
        EXPECT_EQ(text_box->geometry(), QRect(20, 25, 671, 431));
        EXPECT_TRUE(text_box->isReadOnly());
        EXPECT_EQ(text_box->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(text_box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(text_box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_TRUE(text_box->textInteractionFlags() & Qt::TextSelectableByMouse) << "the user can select and copy";

        auto* ok = window.findChild<QPushButton*>("OKButton");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(ok->geometry(), QRect(610, 480, 81, 25));
        // The text box grows with the window; OK keeps to the lower right.
        window.resize(1000, 800);
        // The margins stay as they were at 712 by 523: 712 - 671 = 41 and 523 - 431 = 92, so at
        // 1000 by 800 the box is 959 by 708. The button keeps its size and its distance from the
        // lower right corner: 712 - 610 = 102 and 523 - 480 = 43, which puts it at 898, 757.
        EXPECT_EQ(text_box->geometry(), QRect(20, 25, 1000 - 41, 800 - 92));
        EXPECT_EQ(ok->geometry(), QRect(1000 - 102, 800 - 43, 81, 25));
        ok->click();
        EXPECT_FALSE(window.isVisible());
    });
    // One window per main window, shown again by the next call.
    HelpDialog* first = show_help_window(&owner, path, sink);
    // The first window was closed with OK above, so this also shows that a closed window is used
    // again and not replaced.
    EXPECT_EQ(show_help_window(&owner, path, sink), first);
}

TEST_F(HelpWindow, FindsTextAndOpensAtASection) {
    // Number 12 occurs twice, indented in the contents and at the start of a line as the heading,
    // so a search for the number alone would stop too early. The 200 lines before the heading put
    // it out of view at first, and the 200 after it leave enough text below for it to scroll up to
    // the top.
    write("ΠΕΡΙΕΧΟΜΕΝΑ\n   1. Αρχή\n  12. Ο πίνακας αληθείας\n\n1. ΑΡΧΗ\nline\n" + QByteArray("x\n").repeated(200) +
          "12. Ο ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ\nΚάθε γραμμή\n" + QByteArray("y\n").repeated(200));
    const std::string text = open();
    EXPECT_EQ(help_section_position(QString::fromStdString(text), 12),
              QString::fromStdString(text).indexOf(QStringLiteral("12. Ο ΠΙΝΑΚΑΣ")));
    // A number without a heading gives -1, which sections() further down uses to tell which
    // sections exist.
    EXPECT_EQ(help_section_position(QString::fromStdString(text), 7), -1);

    open(
        [](HelpDialog& window) {
            // The heading is the first line in view.
            QPlainTextEdit* box = window.text_box();
            // The position is in the viewport's coordinates, so a point just inside its top left
            // corner gives the first visible line.
            const QTextCursor top = box->cursorForPosition(QPoint(2, 2));
            EXPECT_EQ(top.block().text().toStdString(), "12. Ο ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ");

            // Ctrl+F goes to the find box; Enter finds, case aside, and wraps.
            window.activateWindow();
            // Keyboard focus is only given within an active window, and activation may come later
            // from the window system, so the test waits before it sends keys.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
            EXPECT_TRUE(window.find_box()->hasFocus() || QApplication::focusWidget() == window.find_box());
            window.find_box()->setText(QStringLiteral("κάθε"));
            QTest::keyClick(window.find_box(), Qt::Key_Return);
            EXPECT_EQ(box->textCursor().selectedText().toStdString(), "Κάθε");
            EXPECT_TRUE(window.isVisible()) << "Enter finds and does not close";
            // The cursor now stands in section 12 and only filler follows, so the match has to be
            // found by wrapping to the start. The contents line "1. Αρχή" comes first there but
            // must not match: case is ignored, yet ή with its accent is a different letter from Η.
            window.find_box()->setText(QStringLiteral("ΑΡΧΗ"));
            EXPECT_TRUE(window.find_next());
            EXPECT_EQ(box->textCursor().block().text().toStdString(), "1. ΑΡΧΗ");
            window.find_box()->setText(QStringLiteral("absent"));
            EXPECT_FALSE(window.find_next());
        },
        12);
}

// One file content and the text the box must show for it. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    std::string shown;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of DecodeCase. Without
// it a failure would print the raw bytes of the object.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpWindowDecoding : public HelpWindow, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(HelpWindowDecoding, ShowsTheFileAsText) {
    write(GetParam().bytes);
    EXPECT_EQ(open(), GetParam().shown);
    // Falling back to Windows-1253 is an ordinary way to read the file and is not reported.
    EXPECT_TRUE(sink.messages.empty());
}

// The Greek bytes are not valid UTF-8, which is what brings the other decoding in: 0xC5 opens a
// two-byte sequence and 0xD5 cannot continue one. Line ends come back from the box as a single
// newline whatever the file used.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWindowDecoding,
    ::testing::Values(DecodeCase{"utf8", QByteArray("ΕΥΡΕΣΗ λογικών\nX'Y + XY'"), "ΕΥΡΕΣΗ λογικών\nX'Y + XY'"},
                      DecodeCase{"windows_1253", QByteArray("\xC5\xD5\xD1\xC5\xD3\xC7"), "ΕΥΡΕΣΗ"},
                      DecodeCase{"windows_1253_crlf_accents",
                                 QByteArray("\xA2\xED\xEF\xE9\xE3\xEC\xE1\r\n\xB8\xF7\xE5\xE9"), "Άνοιγμα\nΈχει"},
                      DecodeCase{"utf8_byte_order_mark_dropped", QByteArray("\xEF\xBB\xBFOK"), "OK"},
                      DecodeCase{"crlf_lines", QByteArray("one\r\ntwo\r\n"), "one\ntwo\n"},
                      DecodeCase{"empty", QByteArray(), ""}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST_F(HelpWindow, LongLinesScrollInsteadOfWrapping) {
    QByteArray text;
    for (int i = 0; i < 200; ++i) text += QByteArray(300, 'A') + "\n";
    write(text);
    open([](HelpDialog& window) {
        window.show();
        QPlainTextEdit* text_box = window.text_box();
        // Each of the 200 lines ends in a newline, and the empty text after the last one counts as
        // a block too, hence 201.
        EXPECT_EQ(text_box->document()->blockCount(), 201);
        EXPECT_GT(text_box->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(text_box->verticalScrollBar()->maximum(), 0);
    });
}

TEST_F(HelpWindow, MissingFileGivesAnEmptyBoxAndNoMessage) {
    EXPECT_EQ(open(), "");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(QFile::exists(path)) << "no file is created";
}

// What is not a regular file is reported with the file's name, and a FIFO
// in its place does not hold the window up.
TEST_F(HelpWindow, UnreadableFileIsReportedAndTheWindowStillOpens) {
    // A directory under the help file's name stands for something that exists but cannot be read
    // as a file. Unlike a missing file, it must produce a message.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_EQ(open(), "");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "ΒΟΗΘΕΙΑ " + path.toStdString() + ": " + std::strerror(EISDIR));
    EXPECT_EQ(sink.messages[0].icon, Icon::Critical);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);

    // The directory must go first, as the FIFO is made under the same name.
    ASSERT_TRUE(QDir().rmdir(path));
    TestFifo fifo(path.toStdString());
    sink.messages.clear();
    // Calls the reader without a window, so the failure comes back in the error field and not
    // through the sink. Its wording has the same form as the message above: the heading, the path
    // and the system's text for the error.
    const HelpFile file = fifo.returns_without_waiting([&] { return read_help_file(path); });
    EXPECT_EQ(file.text, "");
    EXPECT_EQ(file.error, "ΒΟΗΘΕΙΑ " + path.toStdString() + ": " + std::strerror(ENXIO));
}

TEST_F(HelpWindow, ReadFailureAfterOpeningIsReported) {
    // Reading a process's memory from offset 0 fails although the file opens.
    path = "/proc/self/mem";
    // The path exists only on systems with a Linux-like /proc; elsewhere there is nothing to
    // provoke the error with.
    if (!QFile::exists(path)) GTEST_SKIP() << "no /proc here";
    EXPECT_EQ(open(), "");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, std::string("ΒΟΗΘΕΙΑ /proc/self/mem: ") + std::strerror(EIO));
    EXPECT_EQ(sink.messages[0].icon, Icon::Critical);
}

TEST_F(HelpWindow, EveryOpeningReadsTheFileAgain) {
    write("first");
    EXPECT_EQ(open(), "first");
    write("second");
    EXPECT_EQ(open(), "second");
    ASSERT_TRUE(QFile::remove(path));
    // The window still held "second", so an opening that finds no file has to empty the box and
    // not merely leave it alone.
    EXPECT_EQ(open(), "");
}

TEST(HelpDecoding, OwnWindows1253TableAgreesWithTheCodec) {
    QStringDecoder codec("windows-1253");
    // Which codecs Qt offers beyond the Unicode ones and Latin-1 depends on how it was built, so
    // their absence is no failure.
    if (!codec.isValid()) GTEST_SKIP() << "this Qt has no windows-1253 codec";
    for (int b = 0; b < 256; ++b) {
        // Built from a count and a character, so that byte 0 also gives an array of length one; a
        // C string would end there and be empty.
        const QByteArray byte(1, static_cast<char>(b));
        const QString ours = decode_windows_1253_table(byte);
        if (ours == QString(QChar(0xFFFD))) continue;  // undefined in the code page
        EXPECT_EQ(ours, codec.decode(byte)) << "byte " << b;
    }
    EXPECT_EQ(decode_windows_1253_table("\xC5\xD5\xD1\xC5\xD3\xC7").toStdString(), "ΕΥΡΕΣΗ");
}

TEST(HelpDecoding, InvalidUtf8FallsBackToWindows1253) {
    // Valid UTF-8 except one stray Greek byte: the whole file is Windows-1253.
    const QByteArray bytes = QByteArray("\xCE\x91") + "\xC1";
    // 0xCE 0x91 alone would be the UTF-8 letter Α. As the stray byte makes the whole file
    // Windows-1253, the pair becomes two characters, Ξ and ‘, and 0xC1 becomes Α. Decoding only
    // the bad part differently would give "ΑΑ".
    EXPECT_EQ(decode_help_text(bytes).toStdString(), "Ξ‘Α");
}

// ---------------------------------------------------------------- the shipped help

TEST(ShippedHelp, LiesBesideTheProgramInGreekUtf8AndExplainsEveryMessage) {
    // The build keeps a copy next to the logikon executable, which this test
    // binary's folder (tests/side_windows) mirrors from src/app.
    QFile file(QCoreApplication::applicationDirPath() + "/../../src/app/HELP.TXT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringConverter::Utf8);
    // decode() returns a lazy object, and the work is done on conversion to QString. With auto
    // here, hasError() below would be asked before anything had been decoded.
    const QString text = utf8.decode(bytes);
    ASSERT_FALSE(utf8.hasError());
    EXPECT_GT(text.size(), 2000);
    const std::string help = text.toStdString();
    const std::vector<std::string> messages = {MSG_NO_INPUTS_OUTPUTS,
                                               "ΠΡΟΒΛΗΜΑ ΣΤΗΝ",
                                               MSG_NOT_COMBINATIONAL,
                                               MSG_EXPRESSION_TOO_LONG_PREFIX,
                                               MSG_EXPRESSION_TOO_LONG_SUFFIX,
                                               MSG_FILE_UNREADABLE,
                                               MSG_MEMORY_FULL,
                                               MSG_DELETE_QUESTION,
                                               MSG_WRONG_LINK,
                                               MSG_PORT_TAKEN,
                                               MSG_NEW_QUESTION,
                                               MSG_OPEN_QUESTION,
                                               MSG_REPLACE_QUESTION,
                                               "ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?",
                                               HINT_TOOLTIP,
                                               MSG_OVERWRITE_TAIL,
                                               MSG_INTERNAL_678};
    // Every piece is looked up by itself, so the help may put words of its own between a message's
    // prefix and its suffix.
    for (const std::string& message : messages) {
        EXPECT_NE(help.find(message), std::string::npos) << message;
    }
}

// The English help: beside the Greek one, the same numbered sections (F1
// in the truth table goes to section 12 in either), no Greek letter but the
// language menu's own names and the notation Σm/ΠM, and every message in the
// English the program shows.
TEST(ShippedHelp, TheEnglishHelpHasTheSameSectionsAndExplainsEveryMessageInEnglish) {
    // Uses EXPECT since the lambda returns a value. A file that does not open yields an empty
    // text, which then fails the count of sections below.
    auto read = [](const char* name) {
        QFile file(QCoreApplication::applicationDirPath() + "/../../src/app/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(file.readAll());
        EXPECT_FALSE(utf8.hasError()) << name;
        return text;
    };
    const QString greek = read("HELP.TXT");
    const QString english = read("HELP.en.TXT");
    // Asks for each number from 1 to 99 with the same function that finds a section's heading in
    // the window test, so a heading counts only if that function can find it.
    auto sections = [](const QString& text) {
        std::vector<int> numbers;
        for (int n = 1; n < 100; ++n) {
            if (help_section_position(text, n) >= 0) numbers.push_back(n);
        }
        return numbers;
    };
    EXPECT_EQ(sections(english), sections(greek));
    // Two texts without any recognised heading would also have equal lists; the minimum rules that
    // out.
    EXPECT_GE(sections(english).size(), 20u);

    QString rest = english;
    // Removes every occurrence of the permitted Greek, so that whatever Greek letter is still
    // found afterwards is untranslated text.
    for (const char* same : {"ΓΛΩΣΣΑ / LANGUAGE", "Ελληνικά", "Σm(", "ΠM("}) rest.remove(QString::fromUtf8(same));
    const QRegularExpression greek_letter(QStringLiteral("[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"));
    const QRegularExpressionMatch found = greek_letter.match(rest);
    // On failure 80 characters are printed, starting 40 before the letter found. The start is held
    // at 0, as a letter near the beginning would otherwise give a negative position.
    EXPECT_FALSE(found.hasMatch())
        << rest.mid(std::max(0, static_cast<int>(found.capturedStart()) - 40), 80).toStdString();

    const std::string help = english.toStdString();
    for (const char* message :
         {MSG_NO_INPUTS_OUTPUTS, MSG_PROBLEM_AT, MSG_NOT_COMBINATIONAL, MSG_EXPRESSION_TOO_LONG_PREFIX,
          MSG_EXPRESSION_TOO_LONG_SUFFIX, MSG_FILE_UNREADABLE, MSG_MEMORY_FULL, MSG_DELETE_QUESTION, MSG_WRONG_LINK,
          MSG_PORT_TAKEN, MSG_NEW_QUESTION, MSG_OPEN_QUESTION, MSG_EXIT_QUESTION, HINT_TOOLTIP, MSG_OVERWRITE_TAIL,
          MSG_INTERNAL_678}) {
        std::string text = tr_text_in(Language::english, message);
        // Spaces at either end of a message are not required in the help. A text of spaces alone
        // would pass through without an exception: the first erase empties it, and npos + 1 wraps
        // to 0 in the second.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

// English reads HELP.en.TXT, and the Greek help while there is none.
TEST(ShippedHelp, EachLanguageReadsItsOwnHelpFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString greek = dir.filePath(QStringLiteral("HELP.TXT"));
    const QString english = dir.filePath(QStringLiteral("HELP.en.TXT"));
    // Neither file exists yet: the Greek path is returned without regard to whether the file is
    // there.
    EXPECT_EQ(help_file_path(dir.path()), greek);
    {
        const ScopedLanguage in_english(Language::english);
        EXPECT_EQ(help_file_path(dir.path()), greek);
        QFile file(english);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Left empty on purpose, for the choice rests on the file's existence and not on its
        // content.
        file.close();
        EXPECT_EQ(help_file_path(dir.path()), english);
    }
    // The English file exists now, but the scoped language has ended, so Greek applies again and
    // the presence of the other file must not matter.
    EXPECT_EQ(help_file_path(dir.path()), greek);
}

// ---------------------------------------------------------------- About

std::vector<std::string> split_lines(const std::string& text) {
    // Starts with one line so that n carriage returns give n + 1 lines, empty ones included:
    // "a\r\rb" gives "a", "" and "b", and an empty text gives one empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

TEST(AboutBox, EightLinesWithEmptySecondAndFourth) {
    const std::string text = about_text();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "lines are joined by carriage returns alone";
    const std::vector<std::string> lines = split_lines(text);
    // Must be fatal, because the checks below index lines up to 7.
    ASSERT_EQ(lines.size(), 8u);
    for (int i : {0, 2, 4, 5, 6, 7}) EXPECT_FALSE(lines[i].empty()) << "line " << i + 1;
    EXPECT_TRUE(lines[1].empty());
    EXPECT_TRUE(lines[3].empty());
    EXPECT_NE(lines[0].find("LOGIKON"), std::string::npos);
    EXPECT_NE(lines[0].find("GNU GPL v3"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this requires the line to begin
    // with the spaced name.
    EXPECT_EQ(lines[4].rfind("L O G I K O N", 0), 0u);
    // Telephone and e-mail lines hold placeholders, not invented contacts.
    for (int i : {6, 7}) {
        EXPECT_EQ(lines[i].find('@'), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find_first_of("0123456789"), std::string::npos) << lines[i];
    }
}

TEST(AboutBox, ShowsItsOwnCaptionAndTheInformationIcon) {
    RecordingSink sink;
    show_about_box(sink);
    // The box is shown through the sink, like the error reports, so the test needs no window;
    // exactly one message must arrive.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, about_text());
    EXPECT_EQ(sink.messages[0].caption, "ABOUT ...");
    EXPECT_EQ(sink.messages[0].icon, Icon::Information);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
}

}  // namespace
}  // namespace logikon
