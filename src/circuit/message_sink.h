// The seam through which the engine, the file code and the windows talk to
// the user: a message with an icon and buttons, answered by the button pressed.
#pragma once

#include <string>
#include <vector>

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

// Keeps the texts of the messages a run reports, to be shown elsewhere (a
// window's own label, a line of a report); answers Ok to an OK box and No to
// a question.
class MessageLog : public MessageSink {
public:
    Answer show_message(const std::string& text, Icon /*icon*/, Buttons buttons = Buttons::Ok,
                        const std::string& /*caption*/ = {}) override {
        texts.push_back(text);
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::vector<std::string> texts;
};

}  // namespace logikon
