// Translation of Qt's input events into the codes the window's handlers
// work with: Windows virtual-key codes, the shift bit set and button numbers.
#pragma once

#include <QtCore/Qt>

class QKeyEvent;

namespace logikon {

inline constexpr int VK_ENTER = 13;
inline constexpr int VK_DELETE = 46;

// The virtual-key code of a key press; 0 for keys that have none here.
// Letters give 65 to 90 by the physical key when the layout is not Latin
// (a Greek layout reports Γ where the G key is).
int virtual_key_code(const QKeyEvent& event);
// For a letter of a non-Latin layout, the Latin letter 65 to 90 of the
// physical key (a Greek layout reports Ν where the N key is); 0 otherwise.
int non_latin_letter_key(const QKeyEvent& event);
// Virtual-key code of a Qt key; the keypad flag selects the keypad codes
// 96 to 111 for digits and operators. 0 when there is none.
int virtual_key_code(int qt_key, bool keypad);
// Latin letter code 65 to 90 of an X keycode on the standard evdev keymap; 0
// for any other key.
int letter_from_scan_code(quint32 scan_code);
// SHIFT_MASK, CTRL_MASK and ALT_MASK of the modifiers held.
int shift_state(Qt::KeyboardModifiers modifiers);
// BUTTON_LEFT, BUTTON_RIGHT; 0 for any other button.
int mouse_button_code(Qt::MouseButton button);

}  // namespace logikon
