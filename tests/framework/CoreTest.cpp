// Text helpers, random numbers and translations of the desktop layer.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <limits>
#include <vector>

#include "engine/CaseFolding.h"
#include "framework/Core.h"
#include "framework/System.h"
#include "framework/Testing.h"

namespace {

struct ValCase {
    const char* text;
    int64_t expected;
};

TEST(Val, ReadsTheLeadingNumberTruncatedTowardZero) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const ValCase cases[] = {
        {"2.9", 2},
        {"-2.9", -2},
        {"12abc", 12},
        {"", 0},
        {"  7", 7},
        {"1e3", 1000},
        {"1.5e1", 15},
        {"1e-1", 0},
        {"1e", 1},
        {"+5", 5},
        {" -0.5", 0},
        {".5", 0},
        {"-", 0},
        {"abc", 0},
        {"3 4", 3},
        {"0012", 12},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"99999999999999999999999", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999999", kMin},
        {"1e400", kMax},
        {"-1e400", kMin},
        {"1e-400", 0},
        {".5e1", 5},
        {"2.5E+1", 25},
        {"-7.9e0x", -7},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Str, WritesDecimalAndReadsBackThroughVal) {
    const int64_t values[] = {0, 7, -12, 1000, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    const char* texts[] = {"0", "7", "-12", "1000", "9223372036854775807", "-9223372036854775808"};
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(fw::Str(values[i]), texts[i]);
        EXPECT_EQ(fw::Val(fw::Str(values[i])), values[i]);
    }
}

// The comparison lives in the game core, without Qt; it must fold every character as Qt does,
// which the translated captions were written against.
TEST(EqualsIgnoreCase, FoldsEveryCharacterAsQtDoes) {
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString text = QString::fromUcs4(&c, 1);
        if (engine::FoldCase(text.toStdString()) != text.toCaseFolded().toStdString()) {
            if (++differences <= 10) ADD_FAILURE() << "U+" << std::hex << uint32_t(c);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(engine::EqualsIgnoreCase("Spielstand für Rot", "SPIELSTAND FÜR ROT"));
}

TEST(Random, FixedSeedRepeatsTheDrawsAndStaysInRange) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 200; ++i) out.push_back(fw::Random().InRange(1, 7));
        return out;
    };
    fw::testing::SetRandomSeed(42);
    const auto first = draw();
    fw::testing::SetRandomSeed(42);
    EXPECT_EQ(draw(), first);
    std::vector<int> seen(8, 0);
    for (int v : first) {
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 7);
        ++seen[size_t(v)];
    }
    for (int v = 1; v <= 7; ++v) EXPECT_GT(seen[size_t(v)], 0) << v;
    EXPECT_EQ(fw::Random().InRange(3, 3), 3);
}

TEST(Localized, FallsBackToTheEnglishDefault) {
    // This test program carries no translations, so every language falls back.
    for (const char* language : {"", "de", "en", "xx"}) {
        EXPECT_EQ(fw::Localized("Sprachmodul", "TurnBlueText", "Blue's Turn", language), "Blue's Turn") << language;
    }
    fw::testing::SetSystemLanguage("de");
    EXPECT_EQ(fw::Localized("Languages", "FileMenuText", "&File"), "&File");
    fw::testing::SetSystemLanguage("");
}

// The desktop's opener runs apart from the program and reports a failure only in its own output,
// so a file that is not there must not be handed to it as if it would open.
TEST(OpenWithDesktop, AFileThatIsNotThereDoesNotOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath("index.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    // Stands in for the desktop's opener: every file URL goes to the browser.
    QTextBrowser opener;
    QDesktopServices::setUrlHandler("file", &opener, "setSource");
    fw::testing::RecordDesktopOpens(false);

    EXPECT_FALSE(fw::OpenWithDesktop(folder.filePath("missing.html").toStdString()));
    EXPECT_TRUE(opener.source().isEmpty());
    EXPECT_TRUE(fw::OpenWithDesktop(page.toStdString()));
    EXPECT_EQ(opener.source(), QUrl::fromLocalFile(page));
    QDesktopServices::unsetUrlHandler("file");
}

}  // namespace
