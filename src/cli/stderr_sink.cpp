/*
 * Prints message text without its icon or caption, flushing before it returns the answer.
 */
#include "cli/stderr_sink.h"

namespace logikon {

Answer StderrSink::show_message(const std::string& text, Icon, Buttons buttons, const std::string&) {
    out_ << text << '\n';
    out_.flush();
    return buttons == Buttons::Ok ? Answer::Ok : default_answer_;
}

}  // namespace logikon
