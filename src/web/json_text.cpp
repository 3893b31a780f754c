/*
 * Builds JSON texts by appending to strings; a value handed to field must be finished JSON, since
 * only the name is escaped there.
 */
#include "web/json_text.h"

#include <cstdio>

namespace logikon {

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A signed char would make UTF-8 bytes negative, hence below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::field(const char* name, const std::string& raw) {
    // Size 1 is the lone opening brace.
    text_ += text_.size() > 1 ? "," : "";
    text_ += json_string(name) + ":" + raw;
    return *this;
}

}  // namespace logikon
