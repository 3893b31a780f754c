/*
 * Checks placeholder filling, the choice of language from a locale or a code, and lookup in the
 * compiled catalogue. The lookup tests share one piece of state, the current language:
 * ScopedLanguage changes it for a block and the previous one returns when the block ends. They
 * therefore count on Greek being current when they start.
 */
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "texts/catalogue_tables.h"

namespace logikon {
namespace {

TEST(Texts, FillsNumberedPlaceholders) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // A placeholder is one digit long, so "%10" is argument 1 followed by a plain 0 and gives
    // "X0". A number with no argument stays as written, and "%%" gives a single percent sign.
    const Case cases[] = {
        {"ΤΟ ΑΡΧΕΙΟ %1 ΥΠΑΡΧΕΙ", "ΤΟ ΑΡΧΕΙΟ X ΥΠΑΡΧΕΙ"},
        {"%2 before %1", "Y before X"},
        {"%1%1", "XX"},
        {"100%% of %1", "100% of X"},
        {"%3 stays: no third argument", "%3 stays: no third argument"},
        {"%10", "X0"},
        {"%2 keeps %1 as given", "%1 keeps X as given"},
        {"a lone % and a final %", "a lone % and a final %"},
    };
    for (const Case& c : cases) {
        // Only this case passes "%1" as the second argument: it must come out literally, which
        // shows that inserted text is not scanned again.
        const bool placeholder_argument = std::strcmp(c.text, "%2 keeps %1 as given") == 0;
        EXPECT_EQ(fill_text(c.text, {"X", placeholder_argument ? "%1" : "Y"}), c.expected) << c.text;
    }
}

TEST(Texts, DefaultLanguageFollowsTheLocale) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // The language part must match whole: "el_CY" is Greek, but "ell" is English although it
    // starts with "el". An empty, C or POSIX locale names no language and falls to Greek.
    const Case cases[] = {
        {"", Language::greek},
        {"C", Language::greek},
        {"POSIX", Language::greek},
        {"C.UTF-8", Language::greek},
        {"el_GR.UTF-8", Language::greek},
        {"el", Language::greek},
        {"el_CY", Language::greek},
        {"en_US.UTF-8", Language::english},
        {"de_DE@euro", Language::english},
        {"ell", Language::english},
        {"fr", Language::english},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language_for_locale(c.locale), c.expected) << c.locale;
    }
}

TEST(Texts, LanguageCodes) {
    EXPECT_EQ(language_from_code("el"), Language::greek);
    EXPECT_EQ(language_from_code("EN"), Language::english);
    EXPECT_EQ(language_from_code("fr"), std::nullopt);
    EXPECT_EQ(language_from_code(""), std::nullopt);
    for (const LanguageInfo& info : LANGUAGES) {
        EXPECT_EQ(language_from_code(language_code(info.language)), info.language);
    }
}

// Greek is the source: the very text given comes back, whatever it is; in
// English every compiled entry is found (the tables are sorted as the lookup
// searches them), and a text the catalogue lacks shows as its source.
TEST(Texts, LooksUpEveryEntryOfEveryTable) {
    const char* unknown = "ΚΑΝΕΝΑ ΤΕΤΟΙΟ ΚΕΙΜΕΝΟ";
    {
        ScopedLanguage greek(Language::greek);
        // Compares pointers, not characters: the caller's own string must come back.
        EXPECT_EQ(tr_text(unknown), unknown);
    }
    ASSERT_GE(catalogue::TABLE_COUNT, 1U);
    for (std::size_t t = 0; t < catalogue::TABLE_COUNT; ++t) {
        const catalogue::Table& table = catalogue::TABLES[t];
        ScopedLanguage language(table.language);
        EXPECT_GT(table.size, 0U);
        for (std::size_t i = 0; i < table.size; ++i) {
            const catalogue::Entry& e = table.entries[i];
            // Keys holding this separator byte are not looked up by the plain call; their
            // translations must still be non-empty.
            if (std::strchr(e.key, '\x04') == nullptr) {
                EXPECT_STREQ(tr_text(e.key), e.translation) << e.key;
            }
            EXPECT_STRNE(e.translation, "");
        }
        EXPECT_EQ(tr_text(unknown), unknown);
    }
    EXPECT_EQ(current_language(), Language::greek);
}

TEST(Texts, TranslatesToTheCurrentLanguage) {
    const char* wrong_link = "ΛΑΘΟΣ ΣΥΝΔΕΣΗ !";
    const char* correct_loop = "Σωστός βρόχος: %1";
    EXPECT_EQ(tr_text(wrong_link), wrong_link);
    EXPECT_EQ(tr_fill(correct_loop, {"XY'"}), "Σωστός βρόχος: XY'");
    {
        ScopedLanguage english(Language::english);
        EXPECT_STREQ(tr_text(wrong_link), "WRONG CONNECTION!");
        // An explicit language overrides the current one, here English.
        EXPECT_EQ(tr_text_in(Language::greek, wrong_link), wrong_link);
        EXPECT_EQ(tr_fill(correct_loop, {"XY'"}), "A correct loop: XY'");
    }
    EXPECT_EQ(tr_text(wrong_link), wrong_link);
}

}  // namespace
}  // namespace logikon
