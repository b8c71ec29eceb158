// Text helpers, random numbers and translations of the desktop layer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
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

// Where the desktop's opener is, as the program finds it through PATH; restored afterwards.
class OpenWithDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin_.isValid() && folder_.isValid());
        qputenv("PATH", bin_.path().toLocal8Bit());
        fw::testing::RecordDesktopOpens(false);
        page_ = folder_.filePath("index.html");
        QFile file(page_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }
    void TearDown() override {
        qputenv("PATH", path_);
        fw::testing::RecordDesktopOpens(true);
    }
    // An xdg-open that notes the address it was given, then ends with `exitCode`.
    void InstallOpener(int exitCode) {
        QFile script(bin_.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho \"$1\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\nexit %2\n")
                         .arg(Noted(), QString::number(exitCode))
                         .toLocal8Bit());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    QString Noted() const { return folder_.filePath("opened"); }

    const QByteArray path_ = qgetenv("PATH");
    QTemporaryDir bin_, folder_;
    QString page_;
};

// The desktop's opener runs apart from the program and reports a failure only in its own output,
// so a file that is not there must not be handed to it as if it would open.
TEST_F(OpenWithDesktop, AFileThatIsNotThereDoesNotOpen) {
    // Stands in for the desktop's opener: every file URL goes to the browser.
    QTextBrowser opener;
    QDesktopServices::setUrlHandler("file", &opener, "setSource");

    EXPECT_FALSE(fw::OpenWithDesktop(folder_.filePath("missing.html").toStdString()));
    EXPECT_TRUE(opener.source().isEmpty());
    EXPECT_TRUE(fw::OpenWithDesktop(page_.toStdString()));
    EXPECT_EQ(opener.source(), QUrl::fromLocalFile(page_));
    QDesktopServices::unsetUrlHandler("file");
}

// xdg-open finds out only after it has started that no program shows the file, and says so in
// its exit code alone.
TEST_F(OpenWithDesktop, AnOpenerThatGivesUpIsReportedLater) {
    for (const int exitCode : {0, 3}) {
        SCOPED_TRACE(exitCode);
        QFile::remove(Noted());
        InstallOpener(exitCode);
        int failures = 0;
        ASSERT_TRUE(fw::OpenWithDesktop(page_.toStdString(), [&] { ++failures; }));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(Noted()) && clock.elapsed() < 10000) QCoreApplication::processEvents();
        // Then until the end is seen, or long enough that a success has surely been seen too.
        const qint64 noted = clock.elapsed();
        while (failures == 0 && clock.elapsed() < noted + (exitCode ? 10000 : 500))
            QCoreApplication::processEvents();
        QFile note(Noted());
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        EXPECT_EQ(note.readAll().trimmed(), QUrl::fromLocalFile(page_).toEncoded());
        EXPECT_EQ(failures, exitCode ? 1 : 0);
    }
}

// The opener reads the address as a URL: a space or a letter beyond ASCII in a folder's name
// reaches it percent-encoded, and decodes back to the very bytes of the path.
TEST_F(OpenWithDesktop, TheOpenerGetsThePagesAddressEncoded) {
    InstallOpener(0);
    const QString folder = folder_.filePath(QStringLiteral("Spiel Hilfe \u00dcbersicht"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString page = folder + QStringLiteral("/index.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray path = QFile::encodeName(page);

    ASSERT_TRUE(fw::OpenWithDesktop(path.toStdString()));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(Noted()) && clock.elapsed() < 10000) QCoreApplication::processEvents();
    QFile note(Noted());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QByteArray address = note.readAll().chopped(1);  // echo's line end
    ASSERT_TRUE(address.startsWith("file:///")) << address.constData();
    EXPECT_TRUE(std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7f; }))
        << address.constData();
    EXPECT_EQ(QByteArray::fromPercentEncoding(address.mid(7)), path) << address.constData();
}

}  // namespace
