// The seam through which the engine, the file code and the windows talk to
// the user: a message with an icon and buttons, answered by the button pressed.
#pragma once

#include <deque>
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

// Records every message and answers from a script; when the script is empty
// it answers Ok for an OK box and the given default otherwise.
class RecordingSink : public MessageSink {
public:
    struct Message {
        std::string text;
        Icon icon;
        Buttons buttons;
        std::string caption;
    };

    Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                        const std::string& caption = {}) override;

    std::vector<Message> messages;
    std::deque<Answer> answers;
    Answer default_answer = Answer::No;

    // Texts of all messages, in order.
    std::vector<std::string> texts() const;
    void clear() { messages.clear(); }
};

}  // namespace logikon
