/*
 * Stores the message before choosing a reply, so a test can check what was shown whichever way it
 * was answered.
 */
#include "support/recording_sink.h"

namespace logikon {

Answer RecordingSink::show_message(const std::string& text, Icon icon, Buttons buttons, const std::string& caption) {
    messages.push_back({text, icon, buttons, caption});
    // Returns before the script is touched, so an OK box uses up no scripted answer.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return default_answer;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> RecordingSink::texts() const {
    std::vector<std::string> result;
    result.reserve(messages.size());
    for (const auto& m : messages) result.push_back(m.text);
    return result;
}

}  // namespace logikon
