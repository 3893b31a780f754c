// The 0/1 chooser on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "main_window/value_dialog.h"

namespace logikon {
namespace {

TEST(ValueDialogTest, CaptionNamesTheVariableAndTheControlsStandInTheirPlaces) {
    AppState state;
    // The name goes into the state before the dialog is built, because the caption is read
    // straight after construction, with nothing called in between.
    state.dialog_var_name = "W";
    ValueDialog dialog(state);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "ΔΥΑΔΙΚΗ ΤΙΜΗ ΤΗΣ ΜΕΤΑΒΛΗΤΗΣ W");
    // At least the classic 305 x 115, and wide enough that the title bar
    // shows the whole caption beside the window manager's buttons.
    EXPECT_EQ(dialog.height(), 115);
    EXPECT_GE(dialog.width(), 305);
    EXPECT_GE(dialog.width(), QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle()) + 100);
    // Equal minimum and maximum sizes fix the dialog's size. They are compared with each other,
    // not with a number, since the width depends on the font and the caption.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    auto* frame = dialog.findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(20, 15, 141, 81));
    EXPECT_EQ(dialog.option(0)->text().toStdString(), " 0");
    EXPECT_EQ(dialog.option(1)->text().toStdString(), " 1");
    EXPECT_EQ(dialog.option(0)->parentWidget(), frame);
    // Geometry is relative to the parent, which is the frame. An option at (40, 50) and 56 x 26
    // ends at 96 across and 76 down, inside the frame's 141 x 81.
    EXPECT_EQ(dialog.option(0)->geometry(), QRect(40, 10, 56, 26));
    EXPECT_EQ(dialog.option(1)->geometry(), QRect(40, 50, 56, 26));
    EXPECT_TRUE(dialog.option(0)->font().bold());
    EXPECT_EQ(dialog.option(0)->font().pointSize(), 12);
    EXPECT_EQ(dialog.ok_button()->text().toStdString(), "OK");
    EXPECT_EQ(dialog.cancel_button()->text().toStdString(), "Cancel");
    // The buttons keep their place against the right edge.
    EXPECT_EQ(dialog.ok_button()->geometry(), QRect(dialog.width() - 95, 40, 81, 25));
    EXPECT_EQ(dialog.cancel_button()->geometry(), QRect(dialog.width() - 95, 75, 81, 25));
}

TEST(ValueDialogTest, PreselectsTheCurrentValueAndFallsBackToZero) {
    struct Case {
        int16_t value;
        bool one_selected;
    };
    // Only 1 selects the second option; -1 and 7 stand for values outside the pair and must still
    // leave exactly one option checked.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-1, false}, Case{7, false}}) {
        SCOPED_TRACE(c.value);
        AppState state;
        state.dialog_value = c.value;
        ValueDialog dialog(state);
        EXPECT_EQ(dialog.option(1)->isChecked(), c.one_selected);
        EXPECT_EQ(dialog.option(0)->isChecked(), !c.one_selected);
    }
}

TEST(ValueDialogTest, OkStoresTheChoiceAndConfirms) {
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        AppState state;
        // Starts from the opposite value (choice 0 from 1, choice 1 from 0), so the final value
        // can only come from OK storing the choice.
        state.dialog_value = static_cast<int16_t>(1 - choice);
        ValueDialog dialog(state);
        dialog.option(choice)->setChecked(true);
        dialog.ok_button()->click();
        EXPECT_EQ(state.dialog_value, choice);
        EXPECT_TRUE(state.dialog_confirmed);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(ValueDialogTest, CancelAndClosingLeaveTheExchangeUntouched) {
    for (bool by_cancel : {true, false}) {
        SCOPED_TRACE(by_cancel);
        AppState state;
        // The stored value is 1 and the option then chosen is 0, so a choice written too early
        // would show as 0 after the dialog is dismissed.
        state.dialog_value = 1;
        ValueDialog dialog(state);
        dialog.option(0)->setChecked(true);
        if (by_cancel) {
            dialog.cancel_button()->click();
        } else {
            // QDialog turns Escape and the closing of a visible dialog into reject(), so this call
            // stands for both.
            dialog.reject();
        }
        EXPECT_EQ(state.dialog_value, 1);
        EXPECT_FALSE(state.dialog_confirmed);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(ValueDialogTest, KeysZeroAndOneChooseAndConfirmOtherKeysDoNot) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool confirmed;
        int16_t value;
    };
    // Keypad digits arrive with KeypadModifier and must count like plain ones, while Ctrl+1 and
    // the digit 2 must change nothing.
    const Case cases[] = {
        {Qt::Key_1, Qt::NoModifier, true, 1},       {Qt::Key_0, Qt::NoModifier, true, 0},
        {Qt::Key_1, Qt::KeypadModifier, true, 1},   {Qt::Key_0, Qt::KeypadModifier, true, 0},
        {Qt::Key_1, Qt::ControlModifier, false, 7}, {Qt::Key_2, Qt::NoModifier, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        AppState state;
        // 7 is neither choice, so an untouched value can be told from a stored 0, even though the
        // dialog preselects 0 for it.
        state.dialog_value = 7;
        ValueDialog dialog(state);
        dialog.show();
        dialog.activateWindow();
        // The key goes where a real one goes: to the focused option.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog;
        EXPECT_TRUE(dialog.isAncestorOf(target) || target == &dialog);
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(state.dialog_confirmed, c.confirmed);
        EXPECT_EQ(state.dialog_value, c.value);
        // Rejected is 0, which is also the result of a dialog that has not finished. The
        // visibility check below tells a dialog still open from one that was dismissed.
        EXPECT_EQ(dialog.result(), c.confirmed ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.isVisible(), !c.confirmed);
    }
}

}  // namespace
}  // namespace logikon
