// The recording message sink of the tests: every message kept, answers
// taken from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "circuit/message_sink.h"

namespace logikon {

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
