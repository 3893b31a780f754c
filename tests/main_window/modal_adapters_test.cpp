// The toolkit adapters themselves: a real QMessageBox from QtMessageSink and
// the real chooser through ExecModalRunner, each answered by a timer that
// gives up after a bounded wait.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window/value_dialog.h"
#include "support/modal_answerer.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_message_sink.h"

namespace logikon {
namespace {

// Runs real modal dialogs and checks what they show and what they return. The calls that open them
// block until the dialog closes, so each test first sets up an answerer whose callback inspects
// the dialog and presses its buttons from inside that wait. What the callback saw is kept in
// locals and compared after the call returns, once answered() has shown that the callback ran.
TEST(ModalAdaptersTest, MessageBoxShowsCaptionIconButtonsAndReturnsThePressedButton) {
    QWidget parent;
    QtMessageSink sink(&parent);
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    ModalAnswerer answerer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // A failed ASSERT here leaves only the callback, not the test, and no button is then
        // pressed.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    // The carriage return in the text must come out as a line feed, and with no caption given the
    // title is LOGIKON.
    const Answer answer = sink.show_message("ΔΙΑΓΡΑΦΗ ?\rΝΑΙ", Icon::Warning, Buttons::YesNo);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(title, QStringLiteral("LOGIKON"));
    EXPECT_EQ(text, QStringLiteral("ΔΙΑΓΡΑΦΗ ?\nΝΑΙ"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST(ModalAdaptersTest, MessageBoxTakesAGivenCaptionAndAnswersCancel) {
    QtMessageSink sink;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalAnswerer answerer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        // An EXPECT, so that a wrong set of buttons is reported and the callback still goes on to
        // press Cancel.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->click();
    });
    const Answer answer = sink.show_message("?", Icon::Information, Buttons::YesNoCancel, "ABOUT ...");
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(answer, Answer::Cancel);
    EXPECT_EQ(title, QStringLiteral("ABOUT ..."));
    EXPECT_EQ(icon, QMessageBox::Information);
}

// The Greek buttons answer their mnemonics by the physical key: under a
// Latin layout the N key (Ν of Ναι) and the X key (Χ of Όχι); under a Greek
// one the Ν key as before. (Άκυρο has no mnemonic: Escape is its key.)
TEST(ModalAdaptersTest, MessageBoxMnemonicsAnswerThePhysicalKeys) {
    struct Case {
        Qt::Key key;
        Answer answer;
    };
    for (const Case& c :
         {Case{Qt::Key_N, Answer::Yes}, Case{Qt::Key_X, Answer::No}, Case{static_cast<Qt::Key>(0x039D), Answer::Yes}}) {
        SCOPED_TRACE(c.key);
        QtMessageSink sink;
        QStringList texts;
        ModalAnswerer answerer([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            // As a key press reaches the box: at its focused button first.
            QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QTest::qWait(300);  // the click's animation
            // Not answered by the key: a button that is not the one expected.
            if (box->isVisible()) {
                box->button(c.answer == Answer::Cancel ? QMessageBox::Yes : QMessageBox::Cancel)->click();
            }
        });
        const Answer answer = sink.show_message("?", Icon::Information, Buttons::YesNoCancel);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(answer, c.answer) << texts.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(ModalAdaptersTest, ChooserRunsModallyAndOkConfirmsTheChoice) {
    AppState state;
    state.dialog_var_name = "Y";
    // Starts at 0, so the 1 found at the end can only come from the choice made in the dialog.
    state.dialog_value = 0;
    ValueDialog dialog(state);
    ExecModalRunner runner;
    QString title;
    ModalAnswerer answerer([&](QWidget& modal) {
        title = modal.windowTitle();
        // The buttons are found by their object names, which must stay as they are for this test
        // to reach them.
        auto* one = modal.findChild<QRadioButton*>(QStringLiteral("Option1_1"));
        auto* ok = modal.findChild<QPushButton*>(QStringLiteral("OKButton"));
        ASSERT_NE(one, nullptr);
        ASSERT_NE(ok, nullptr);
        // The choice comes before OK, since OK ends the dialog with whatever is chosen by then.
        one->click();
        ok->click();
    });
    const int result = runner.run_modal(dialog);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(title, dialog.windowTitle());
    EXPECT_TRUE(title.endsWith(QStringLiteral(" Y")));
    EXPECT_EQ(state.dialog_value, 1);
    EXPECT_TRUE(state.dialog_confirmed);
}

}  // namespace
}  // namespace logikon
