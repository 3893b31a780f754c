// The catalogue of the program's texts. The Greek text is the source and the
// key: code marks it with N_("...") where it is written and turns it into the
// current language with tr_text() where it is shown. The translations come
// from the .po files of this folder, compiled into tables at build time, so
// that nothing is read at run time and no locale needs to be installed.
// HACKING.md ("Adding a text", "Adding a language") says how to extend it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace logikon {

enum class Language { greek, english };

struct LanguageInfo {
    Language language;
    const char* code;  // "el", "en": the .po file's name, --language, LOGIKON_LANGUAGE
    const char* name;  // the language's name in itself, as the language menu shows it
};

// Every language the program speaks, the source (Greek) first.
inline constexpr LanguageInfo LANGUAGES[] = {
    {Language::greek, "el", "Ελληνικά"},  // not translated
    {Language::english, "en", "English"},
};

// Marks a source text for the catalogue where it is written (a constant, a
// table); the text is turned into the current language where it is shown.
constexpr const char* N_(const char* greek) {
    return greek;
}
// The same with a context, for one Greek text that needs two translations.
constexpr const char* NC_(const char* /*context*/, const char* greek) {
    return greek;
}

// The language texts are shown in; Greek until set. One choice for the whole
// process, as the C library's locale is; safe to read from any thread.
Language current_language();
void set_language(Language language);

// The text in the current language: the source itself in Greek, else its
// translation (the source when the catalogue has none; the completeness test
// keeps that from happening). The pointer stays valid for the whole run.
const char* tr_text(const char* greek);
const char* tr_text_in(Language language, const char* greek);
// The translation of a text marked with a context (NC_).
const char* tr_ctx(const char* context, const char* greek);

// tr_text(greek) with %1 … %9 replaced by args[0] … args[8]; "%%" is a %.
std::string tr_fill(const char* greek, std::initializer_list<std::string_view> args);
// The same filling on a text already in its language.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args);

// "el", "en" (any case) → its language; nothing for any other name.
std::optional<Language> language_from_code(std::string_view code);
const char* language_code(Language language);
const LanguageInfo& language_info(Language language);

// The default for a locale name such as LANG holds it: Greek for a Greek
// locale ("el_GR.UTF-8"), for "C", "POSIX" ("C.UTF-8") and for none; English
// for any other.
Language language_for_locale(std::string_view locale);
// language_for_locale of the first of LC_ALL, LC_MESSAGES, LANG that is set
// and not empty.
Language language_from_environment();

// Sets a language for as long as it lives, then the one before (tests).
class ScopedLanguage {
public:
    explicit ScopedLanguage(Language language) : before_(current_language()) { set_language(language); }
    ~ScopedLanguage() { set_language(before_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    Language before_;
};

}  // namespace logikon
