// The seam through which the engine, the file code and the windows talk to
// the user: a message with an icon and buttons, answered by the button pressed.
#pragma once

#include <string>

namespace logikon {

enum class Icon { Information, Warning, Critical };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Caption of every message box that names none of its own.
inline constexpr const char* PROGRAM_TITLE = "LOGIKON";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text modally; an empty caption means the program's title.
    virtual Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                                const std::string& caption = {}) = 0;
};

}  // namespace logikon
