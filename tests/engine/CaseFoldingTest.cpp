// The program's one comparison of texts without regard to letter case.
#include <gtest/gtest.h>

#include <string>

#include "engine/CaseFolding.h"

namespace {

TEST(EqualsIgnoreCase, ComparesLettersWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Blau", "BLAU", true},
        {"", "", true},
        {"Blau", "Blau ", false},
        {"Rot", "Rut", false},
        {"Status", "Stat", false},
        {"A1-b", "a1-B", true},
        {"Größe ändern", "GRÖSSE ÄNDERN", false},  // ß is no capital of SS
        {"Spielstand für Rot", "SPIELSTAND FÜR ROT", true},
        {"Ä", "ä", true},
        {"Ä", "A", false},
        {"é", "e", false},
        {"ÖL", "öl", true},
        {"ÜBER", "über", true},
        {"ẞ", "ß", true},                 // the capital sharp s
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},     // final sigma folds as sigma
        {"ДОБРО", "добро", true},
        {"\xE2\x84\xAA", "k", true},      // the Kelvin sign folds into ASCII
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},  // beyond the 16-bit range
        {"Rot\xFF", "ROT\xFF", true},     // a byte that is no UTF-8 compares as itself
        {"Rot\xFF", "Rot\xFE", false},
        {"\xC3", "\xC3\xA4", false},      // a cut-off character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(engine::EqualsIgnoreCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
        EXPECT_EQ(engine::FoldCase(c.a) == engine::FoldCase(c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(FoldCase, FoldsEachCharacterToOne) {
    EXPECT_EQ(engine::FoldCase("Größe ÄNDERN"), "größe ändern");
    EXPECT_EQ(engine::FoldCase("BlauX"), "blaux");
    EXPECT_EQ(engine::FoldCase("ß"), "ß");
    // Overlong forms and encoded surrogates are no characters: their bytes stay.
    EXPECT_EQ(engine::FoldCase("\xC1\x81" "A"), "\xC1\x81" "a");
    EXPECT_EQ(engine::FoldCase("\xED\xA0\x80"), "\xED\xA0\x80");
}

}  // namespace
