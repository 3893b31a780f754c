// Qt's key and mouse events as the handlers' codes.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "editing/editing_state.h"
#include "main_window/key_codes.h"

namespace logikon {
namespace {

// One row of the table: the Qt key, modifiers and scan code that make up an event, and the number
// virtual_key_code must return for it. An expected 0 means that the key has no code.
struct KeyCodeCase {
    const char* name;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    quint32 scan_code;
    int expected;
};

// googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of KeyCodeCase. A failing row is then printed by its name and not as raw bytes.
void PrintTo(const KeyCodeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyCodesTest : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(KeyCodesTest, KeyEventGivesItsVirtualKeyCode) {
    const KeyCodeCase& c = GetParam();
    // The two zeros are the native virtual key and the native modifiers, so the code can come only
    // from the Qt key, the modifiers and the scan code of the row.
    QKeyEvent event(QEvent::KeyPress, c.qt_key, c.modifiers, c.scan_code, 0, 0);
    EXPECT_EQ(virtual_key_code(event), c.expected);
}

// Latin letters give the code of their capital, G being 71. Greek letters go by the scan code:
// Omega at 55 gives 86, the V, while Gamma gives 71 at 42 but 0 at 10. The keypad modifier
// separates equal keys: 7 is 103 with it and 55 without. The row names become test names, so they
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodesTest,
    ::testing::Values(KeyCodeCase{"LetterG", Qt::Key_G, Qt::NoModifier, 42, 71},
                      KeyCodeCase{"ShiftLetterL", Qt::Key_L, Qt::ShiftModifier, 46, 76},
                      // A Latin layout other than US names the letter it prints.
                      KeyCodeCase{"AzertyA", Qt::Key_A, Qt::NoModifier, 24, 65},
                      KeyCodeCase{"GreekGamma", 0x0393, Qt::NoModifier, 42, 71},
                      KeyCodeCase{"GreekLambda", 0x039B, Qt::ShiftModifier, 46, 76},
                      KeyCodeCase{"GreekOmega", 0x03A9, Qt::NoModifier, 55, 86},
                      KeyCodeCase{"GreekLetterOffTheLetterKeys", 0x0393, Qt::NoModifier, 10, 0},
                      KeyCodeCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 119, 46},
                      KeyCodeCase{"KeypadDelete", Qt::Key_Delete, Qt::KeypadModifier, 91, 46},
                      KeyCodeCase{"Return", Qt::Key_Return, Qt::ControlModifier, 36, 13},
                      KeyCodeCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 104, 13},
                      KeyCodeCase{"Keypad7", Qt::Key_7, Qt::KeypadModifier, 79, 103},
                      KeyCodeCase{"Keypad0", Qt::Key_0, Qt::KeypadModifier, 90, 96},
                      KeyCodeCase{"KeypadSlash", Qt::Key_Slash, Qt::KeypadModifier, 106, 111},
                      KeyCodeCase{"KeypadStar", Qt::Key_Asterisk, Qt::KeypadModifier, 63, 106},
                      KeyCodeCase{"KeypadHomeWithoutNumLock", Qt::Key_Home, Qt::KeypadModifier, 79, 36},
                      KeyCodeCase{"Digit7", Qt::Key_7, Qt::NoModifier, 16, 55},
                      KeyCodeCase{"F12", Qt::Key_F12, Qt::NoModifier, 96, 123},
                      KeyCodeCase{"Punctuation", Qt::Key_Semicolon, Qt::NoModifier, 47, 0}),
    [](const ::testing::TestParamInfo<KeyCodeCase>& info) { return std::string(info.param.name); });

TEST(KeyCodesModifierTest, ShiftStateIsTheBitSetOfShiftCtrlAndAlt) {
    EXPECT_EQ(shift_state(Qt::NoModifier), 0);
    EXPECT_EQ(shift_state(Qt::ShiftModifier), SHIFT_MASK);
    EXPECT_EQ(shift_state(Qt::ControlModifier), CTRL_MASK);
    EXPECT_EQ(shift_state(Qt::AltModifier), ALT_MASK);
    // The bits add up: Shift and Ctrl together make 3, and Alt brings 4 more for the 7 below.
    EXPECT_EQ(shift_state(Qt::ControlModifier | Qt::ShiftModifier), 3);
    EXPECT_EQ(shift_state(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    // The keypad and the Windows key are not part of the state.
    EXPECT_EQ(shift_state(Qt::ControlModifier | Qt::KeypadModifier | Qt::MetaModifier), CTRL_MASK);
}

TEST(KeyCodesModifierTest, MouseButtonsAreOneLeftAndTwoRight) {
    EXPECT_EQ(mouse_button_code(Qt::LeftButton), BUTTON_LEFT);
    EXPECT_EQ(mouse_button_code(Qt::RightButton), BUTTON_RIGHT);
    // A button that is neither left nor right has no code and gives 0.
    EXPECT_EQ(mouse_button_code(Qt::MiddleButton), 0);
}

}  // namespace
}  // namespace logikon
