/*
 * Translates Qt's key, modifier and mouse button values into the numeric codes that the window's
 * handlers use. A key event is first looked up by its Qt key; only if that gives 0 is it tried as
 * a non-Latin letter, by its position on the keyboard. Throughout, 0 means that there is no code.
 */
#include "main_window/key_codes.h"

#include <QChar>
#include <QKeyEvent>
#include <array>

#include "editing/editing_state.h"

namespace logikon {

namespace {

// X keycodes (evdev code + 8) of the letter keys, in the order A to Z.
constexpr std::array<quint32, 26> LETTER_SCAN_CODES = {
    38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,  // A B C D E F G H I J K L M
    57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52,  // N O P Q R S T U V W X Y Z
};

}  // namespace

// The place in the table gives the letter: scan code 54 is at index 2, so the result is 'A' + 2,
// which is 'C'. A scan code not in the table gives 0.
int letter_from_scan_code(quint32 scan_code) {
    for (std::size_t i = 0; i < LETTER_SCAN_CODES.size(); ++i) {
        if (LETTER_SCAN_CODES[i] == scan_code) return 'A' + static_cast<int>(i);
    }
    return 0;
}

// Keypad digits and operators have codes of their own, so they are tried first: Key_7 gives 103 on
// the keypad and 55 on the main row. Other keypad keys, such as Enter or the arrows, fall through
// to the common table.
int virtual_key_code(int qt_key, bool keypad) {
    if (keypad) {
        if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return 96 + (qt_key - Qt::Key_0);
        switch (qt_key) {
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Plus:
                return 107;
            case Qt::Key_Minus:
                return 109;
            // The keypad's decimal key yields a period or a comma depending on the layout, and
            // both mean the same key.
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return 110;
            case Qt::Key_Slash:
                return 111;
            default:
                break;
        }
    }
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    // Relies on Qt numbering the function keys in sequence: F5 gives 112 + 4 = 116.
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Key_Backtab, so both must give the code of the one Tab key.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_ENTER;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        default:
            return 0;
    }
}

int non_latin_letter_key(const QKeyEvent& event) {
    const int key = event.key();
    // The lower bound leaves out ASCII, which the main table deals with. The upper bound leaves
    // out Qt's special keys, which lie above 0xFFFF and would be cut to an unrelated character by
    // the 16-bit cast. A Greek alpha (0x0391) with scan code 38 gives 'A'.
    if (key > 0x7F && key <= 0xFFFF && QChar(static_cast<char16_t>(key)).isLetter()) {
        return letter_from_scan_code(event.nativeScanCode());
    }
    return 0;
}

int virtual_key_code(const QKeyEvent& event) {
    const int code = virtual_key_code(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    if (code != 0) return code;
    // A letter of a non-Latin layout: Windows names the key by its place on
    // the keyboard, so do the same.
    return non_latin_letter_key(event);
}

// Each modifier has its own bit, so held keys combine: Shift with Ctrl gives 1 + 2 = 3.
int shift_state(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= SHIFT_MASK;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= CTRL_MASK;
    if (modifiers.testFlag(Qt::AltModifier)) state |= ALT_MASK;
    return state;
}

int mouse_button_code(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return BUTTON_LEFT;
        case Qt::RightButton:
            return BUTTON_RIGHT;
        // Other buttons give 0, which Editor::press treats as neither left nor right.
        default:
            return 0;
    }
}

}  // namespace logikon
