// JSON texts for the page, built member by member.
#pragma once

#include <string>
#include <vector>

namespace logikon {

// JSON string literal of UTF-8 text.
std::string json_string(const std::string& text);

class JsonObject {
public:
    // name with a value that is JSON already.
    JsonObject& field(const char* name, const std::string& raw);
    JsonObject& text(const char* name, const std::string& value) { return field(name, json_string(value)); }
    JsonObject& flag(const char* name, bool value) { return field(name, value ? "true" : "false"); }
    JsonObject& number(const char* name, long value) { return field(name, std::to_string(value)); }
    std::string done() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

// [item_text(items[0]), ...].
template <typename T, typename F>
std::string json_array(const std::vector<T>& items, F item_text) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ",";
        out += item_text(items[i]);
    }
    return out + "]";
}

inline std::string json_strings(const std::vector<std::string>& items) {
    return json_array(items, json_string);
}

}  // namespace logikon
