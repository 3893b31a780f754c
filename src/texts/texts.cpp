/*
 * Turns Greek source texts into the current language and works out which language that is. A
 * lookup goes from the process-wide choice to that language's table, then through a binary search
 * to the entry. A miss hands the Greek text back, so a missing translation still shows something
 * readable. Filling in arguments comes after translation, so a translation may reorder or repeat
 * the placeholders. Choosing a language from a code, a locale name or the environment only returns
 * a value; set_language has to be called for it to take effect.
 */
#include "texts/texts.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "texts/catalogue_tables.h"

namespace logikon {

namespace {

// Relaxed loads and stores are enough because no other data is published through this value; a
// reader sees either the old or the new language.
std::atomic<Language> chosen_language{Language::greek};

const catalogue::Table* table_of(Language language) {
    for (std::size_t i = 0; i < catalogue::TABLE_COUNT; ++i) {
        if (catalogue::TABLES[i].language == language) {
            return &catalogue::TABLES[i];
        }
    }
    return nullptr;
}

// The search compares with strcmp, so the entries must be sorted by byte value, not by any
// locale's alphabet. The fallback covers both a language without a table and a key without an
// entry.
const char* look_up(Language language, const char* key, const char* fallback) {
    const catalogue::Table* table = table_of(language);
    if (table == nullptr) {
        return fallback;
    }
    const catalogue::Entry* end = table->entries + table->size;
    const catalogue::Entry* found = std::lower_bound(
        table->entries, end, key, [](const catalogue::Entry& e, const char* k) { return std::strcmp(e.key, k) < 0; });
    if (found == end || std::strcmp(found->key, key) != 0) {
        return fallback;
    }
    return found->translation;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

Language current_language() {
    return chosen_language.load(std::memory_order_relaxed);
}

void set_language(Language language) {
    chosen_language.store(language, std::memory_order_relaxed);
}

const char* tr_text_in(Language language, const char* greek) {
    if (greek == nullptr || language == Language::greek) {
        return greek;
    }
    return look_up(language, greek, greek);
}

const char* tr_text(const char* greek) {
    return tr_text_in(current_language(), greek);
}

const char* tr_ctx(const char* context, const char* greek) {
    const Language language = current_language();
    if (greek == nullptr || language == Language::greek) {
        return greek;
    }
    // gettext's form of a key with a context: the context, EOT, the source.
    std::string key = std::string(context) + '\x04' + greek;
    // The null fallback tells a missing context entry from a found one, so the plain key can be
    // tried next. A hit points into the table, not into the local key.
    const char* found = look_up(language, key.c_str(), nullptr);
    return found != nullptr ? found : look_up(language, greek, greek);
}

// One pass over the text, so a % inside an argument is copied as it is. With the single argument
// "3", "%1/%2" becomes "3/%2": a placeholder without an argument stays.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const auto index = static_cast<std::size_t>(next - '1');
                if (index < args.size()) {
                    out += *(args.begin() + index);
                    ++i;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string tr_fill(const char* greek, std::initializer_list<std::string_view> args) {
    return fill_text(tr_text(greek), args);
}

std::optional<Language> language_from_code(std::string_view code) {
    for (const LanguageInfo& info : LANGUAGES) {
        if (equal_ignoring_case(code, info.code)) {
            return info.language;
        }
    }
    return std::nullopt;
}

const LanguageInfo& language_info(Language language) {
    for (const LanguageInfo& info : LANGUAGES) {
        if (info.language == language) {
            return info;
        }
    }
    return LANGUAGES[0];
}

const char* language_code(Language language) {
    return language_info(language).code;
}

Language language_for_locale(std::string_view locale) {
    // "el_GR.UTF-8@euro": the language is what comes before '_', '.' or '@'.
    const std::size_t end = locale.find_first_of("_.@");
    // Without a separator end is npos, and substr takes the whole name.
    const std::string_view name = locale.substr(0, end);
    if (name.empty() || name == "C" || name == "POSIX" || equal_ignoring_case(name, "el")) {
        return Language::greek;
    }
    return Language::english;
}

Language language_from_environment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return language_for_locale(value);
        }
    }
    return Language::greek;
}

}  // namespace logikon
