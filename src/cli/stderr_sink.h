// Messages for logikon-cli: each one printed as a line of its own on a
// stream (stderr in the tool, a string stream in tests). Nobody is there to
// answer, so an OK box is answered Ok and a question the default answer.
#pragma once

#include <ostream>

#include "circuit/message_sink.h"

namespace logikon {

class StderrSink : public MessageSink {
public:
    explicit StderrSink(std::ostream& out, Answer default_answer = Answer::No)
        : out_(out), default_answer_(default_answer) {}

    Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                        const std::string& caption = {}) override;

private:
    std::ostream& out_;
    Answer default_answer_;
};

}  // namespace logikon
