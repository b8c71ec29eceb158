// The text accessors: English defaults, the German catalogue, and the texts that other parts of
// the program compare with each other.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CaseFolding.h"
#include "framework/Core.h"
#include "framework/System.h"
#include "framework/Testing.h"
#include "resources/DmgWndwModule.h"
#include "resources/Languages.h"
#include "resources/Sprachmodul.h"
#include "resources/TextTable.h"

namespace {

// A language the program carries no catalogue for: every text is its English default.
const std::string kNoCatalogue = "fr";

using Accessor = std::string (*)(const std::string&);

// One accessor together with the module and key it must look up under and its English default. The
// (module, key, english) triple is also what gets compared with res::TextModules().
struct TextRow {
    Accessor get;
    const char* module;
    const char* key;
    const char* english;
};

// Every accessor with its key and its English text, character for character.
const TextRow kTexts[] = {
    {Languages::Cancelbutton, "Languages", "Cancelbutton", "Cancel"},
    {Languages::FileMenuText, "Languages", "FileMenuText", "&File"},
    {Languages::FileNewText, "Languages", "FileNewText", "New Game"},
    {Languages::FileQuitText, "Languages", "FileQuitText", "Quit"},
    {Languages::EditUndoText, "Languages", "EditUndoText", "&Undo"},
    {Languages::EditCutText, "Languages", "EditCutText", "&Cut"},
    {Languages::EditCopyText, "Languages", "EditCopyText", "&Copy"},
    {Languages::EditPasteText, "Languages", "EditPasteText", "&Paste"},
    {Languages::EditDeleteText, "Languages", "EditDeleteText", "&Delete"},
    {Languages::AppleAboutText, "Languages", "AppleAboutText", "About 'Plumdrop'"},
    {Languages::EditMenuText, "Languages", "EditMenuText", "&Edit"},
    {Languages::EditPrefsText, "Languages", "EditPrefsText", "Preferences..."},
    {Languages::EditMenuShortText, "Languages", "EditMenuShortText", "&Edit"},
    {Languages::ViewMenuText, "Languages", "ViewMenuText", "&View"},
    {Languages::ViewMenuShortText, "Languages", "ViewMenuShortText", "&View"},
    {Languages::ViewLargeWndwText, "Languages", "ViewLargeWndwText", "Large window"},
    {Languages::ViewMiddleWndwText, "Languages", "ViewMiddleWndwText", "Middle size"},
    {Languages::ViewSmallWndwText, "Languages", "ViewSmallWndwText", "Small window"},
    {Languages::WndwMenuText, "Languages", "WndwMenuText", "Window"},
    {Languages::WndwMainText, "Languages", "WndwMainText", "Main window"},
    {Sprachmodul::NameOfGameText, "Sprachmodul", "NameOfGameText", "Plumdrop"},
    {Sprachmodul::PrefsTitleText, "Sprachmodul", "PrefsTitleText", "Plumdrop Preferences"},
    {Sprachmodul::PrefsNoPictureText, "Sprachmodul", "PrefsNoPictureText", "No Picture"},
    {Sprachmodul::RotGewinntText, "Sprachmodul", "RotGewinntText", "Red has Plumdrop!"},
    {Sprachmodul::BlauGewinntText, "Sprachmodul", "BlauGewinntText", "Blue has Plumdrop!"},
    {Sprachmodul::TurnIsReadyText1, "Sprachmodul", "TurnIsReadyText1", "This turn is ready."},
    {Sprachmodul::TurnIsReadyText2, "Sprachmodul", "TurnIsReadyText2",
     "Choose 'New Game' under the File Menu to play again."},
    {Sprachmodul::Versionstring, "Sprachmodul", "Versionstring", "Version 11.0"},
    {Sprachmodul::PrefsComputerPlaysRed, "Sprachmodul", "PrefsComputerPlaysRed",
     "Computer plays red color"},
    {Sprachmodul::TurnBlueText, "Sprachmodul", "TurnBlueText", "Blue's Turn"},
    {Sprachmodul::TurnRedText, "Sprachmodul", "TurnRedText", "Red's Turn"},
    {Sprachmodul::GewinnerTitel, "Sprachmodul", "GewinnerTitel", "And the winner is..."},
    {Sprachmodul::Statusfenstertitel, "Sprachmodul", "Statusfenstertitel",
     "Number of figures on board"},
    {Sprachmodul::PrefsShowStatusText, "Sprachmodul", "PrefsShowStatusText", "Show game status"},
    {Sprachmodul::HideGameStatusText, "Sprachmodul", "HideGameStatusText", "Hide Game Status"},
    {Sprachmodul::HelpmenuText, "Sprachmodul", "HelpmenuText", "&Help"},
    {Sprachmodul::Help1Text, "Sprachmodul", "Help1Text",
     "Two players act on a game board with 7 x 6 fields."},
    {Sprachmodul::Help2Text, "Sprachmodul", "Help2Text",
     "The beginning player sets the blue figure, the other the red one."},
    {Sprachmodul::Help3Text, "Sprachmodul", "Help3Text", "Both players act by turns."},
    {Sprachmodul::Help4Text, "Sprachmodul", "Help4Text",
     "The first player who set 4 fields together wins the game, either horizontally, "
     "vertically or diagonally."},
    {Sprachmodul::HelpTitleText, "Sprachmodul", "HelpTitleText", "Game rules of 'Plumdrop'"},
    {Sprachmodul::GamePrefsText, "Sprachmodul", "GamePrefsText", "Game settings"},
    {Sprachmodul::PrefsWndwText, "Sprachmodul", "PrefsWndwText", "Window size"},
    {Sprachmodul::PrefsBgPictText, "Sprachmodul", "PrefsBgPictText", "Background Pict"},
    {Sprachmodul::BackgrMenuText, "Sprachmodul", "BackgrMenuText", "Background"},
    {Sprachmodul::BackgrMenuShortText, "Sprachmodul", "BackgrMenuShortText", "Backgr."},
    {Sprachmodul::PrefsFileDescr, "Sprachmodul", "PrefsFileDescr",
     "Orvanel 'Plumdrop' Preferences File"},
    {Sprachmodul::ZtbHelpText, "Sprachmodul", "ZtbHelpText", "Plumdrop Help"},
    {Sprachmodul::PrefsMeadowText, "Sprachmodul", "PrefsMeadowText", "Meadow"},
    {Sprachmodul::PrefsLakeText, "Sprachmodul", "PrefsLakeText", "Winter Lake"},
    {Sprachmodul::HasBeenMovedText, "Sprachmodul", "HasBeenMovedText",
     "Older Preferences files has been moved to the Trash. It is save to empty now."},
    {Sprachmodul::HelpNotOpenedText, "Sprachmodul", "HelpNotOpenedText",
     "The help page could not be opened. You can open it in a web browser:"},
    {DmgWndwModule::DmgWndwTitleText, "DmgWndwModule", "DmgWndwTitleText", "Started from a disk image"},
    {DmgWndwModule::DmgWndwDescrText, "DmgWndwModule", "DmgWndwDescrText",
     "Currently, this program was started from a disk image. If you want to use it "
     "regularly, please consider copying it into a folder on your computer."},
    {DmgWndwModule::DmgWhileRunningText, "DmgWndwModule", "DmgWhileRunningText",
     "While running from the disk image:"},
    {DmgWndwModule::DmgWndwChbText, "DmgWndwModule", "DmgWndwChbText", "Don't save preferences"},
};

class Texts : public ::testing::Test {
protected:
    // Sets the system language back to "" after every test, so a language chosen by one test does
    // not carry into the next.
    void TearDown() override { fw::testing::SetSystemLanguage(""); }
};

// Counts UTF-8 characters, not bytes. For example, "ü" is the two bytes 0xC3 0xBC and only 0xC3 is
// counted, so "Rückgängig" is 10 characters but 12 bytes.
size_t CharacterCount(const std::string& utf8) {
    // Every byte that does not continue a sequence starts a character.
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // The byte is cast to unsigned before masking. Continuation bytes have 10 as their top two
        // bits, so byte & 0xC0 equals 0x80 exactly for them.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TEST_F(Texts, TableHoldsExactlyTheseTexts) {
    // Comparing sets of triples catches a row missing on either side, a text filed under the wrong
    // module, and a changed English text. A set would hide duplicates, so those are checked while
    // filling.
    std::set<std::tuple<std::string, std::string, std::string>> expected, table;
    for (const auto& row : kTexts) expected.emplace(row.module, row.key, row.english);
    for (const auto& module : res::TextModules()) {
        for (const auto& text : module.texts) {
            // The `.second` of emplace is false when the triple was already present, which reports
            // a text listed twice in the table.
            EXPECT_TRUE(table.emplace(module.name, text.key, text.english).second)
                << module.name << "." << text.key << " appears twice";
        }
    }
    EXPECT_EQ(table, expected);
}

// Falls back to English by two routes: first with the catalogue-less language passed explicitly,
// then with "" passed after that language is made the system language.
TEST_F(Texts, WithoutCatalogueEveryAccessorGivesItsEnglishText) {
    for (const auto& row : kTexts) {
        EXPECT_EQ(row.get(kNoCatalogue), row.english) << row.module << "." << row.key;
    }
    fw::testing::SetSystemLanguage(kNoCatalogue);
    for (const auto& row : kTexts) {
        EXPECT_EQ(row.get(""), row.english) << row.module << "." << row.key;
    }
}

// The lookup with a default no text has tells whether the catalogue holds the key; the accessor
// must give that same translation, which also shows it asks under its own module and key.
TEST_F(Texts, GermanCatalogueTranslatesEveryTextUnderItsOwnKey) {
    const std::string missing = "<no translation>";
    for (const auto& row : kTexts) {
        const std::string german = fw::Localized(row.module, row.key, missing, "de");
        EXPECT_NE(german, missing) << row.module << "." << row.key;
        EXPECT_EQ(row.get("de"), german) << row.module << "." << row.key;
    }
}

// With no argument, the accessors follow the system language. Under "de" the short edit menu text
// ("&Bearb.") differs from the long one ("&Bearbeiten"). Without a catalogue both are "&Edit".
TEST_F(Texts, SystemLanguageChoosesTheCatalogue) {
    fw::testing::SetSystemLanguage("de");
    EXPECT_EQ(Sprachmodul::TurnBlueText(), "Blau ist am Zug");
    EXPECT_EQ(Languages::EditUndoText(), "&Rückgängig");
    EXPECT_EQ(Languages::EditMenuText(), "&Bearbeiten");
    EXPECT_EQ(Languages::EditMenuShortText(), "&Bearb.");

    fw::testing::SetSystemLanguage(kNoCatalogue);
    EXPECT_EQ(Sprachmodul::TurnBlueText(), "Blue's Turn");
    EXPECT_EQ(Languages::EditMenuText(), "&Edit");
    EXPECT_EQ(Languages::EditMenuShortText(), "&Edit");
}

// An explicit language wins in both directions: German is asked for while the system language has
// no catalogue, and the English default is asked for while the system language is German.
TEST_F(Texts, ExplicitLanguageOverridesTheSystemLanguage) {
    fw::testing::SetSystemLanguage(kNoCatalogue);
    EXPECT_EQ(Sprachmodul::TurnRedText("de"), "Rot ist am Zug");
    EXPECT_EQ(DmgWndwModule::DmgWndwChbText("de"), "Einstellungen nicht speichern");

    fw::testing::SetSystemLanguage("de");
    EXPECT_EQ(Sprachmodul::TurnRedText(kNoCatalogue), "Red's Turn");
    EXPECT_EQ(DmgWndwModule::DmgWndwChbText(kNoCatalogue), "Don't save preferences");
}

// What the window menu, the toolbar and the preferences item rely on, in English and German.
class TextInvariants : public ::testing::TestWithParam<std::string> {
protected:
    // Each parameter, the catalogue-less language and then "de", becomes the system language
    // before the test runs. TearDown restores "" just as the Texts fixture does.
    void SetUp() override { fw::testing::SetSystemLanguage(GetParam()); }
    void TearDown() override { fw::testing::SetSystemLanguage(""); }
};

TEST_P(TextInvariants, WindowTitlesDifferIgnoringCase) {
    // "Data Window" is a fixed title that the translated titles must also not collide with. Six
    // titles give 15 pairs, each compared ignoring case.
    const std::vector<std::string> titles = {
        Sprachmodul::NameOfGameText(), Languages::AppleAboutText(),  Sprachmodul::GewinnerTitel(),
        Sprachmodul::Statusfenstertitel(), Sprachmodul::PrefsTitleText(), "Data Window"};
    for (size_t i = 0; i < titles.size(); ++i) {
        for (size_t j = i + 1; j < titles.size(); ++j) {
            EXPECT_FALSE(engine::EqualsIgnoreCase(titles[i], titles[j]))
                << "\"" << titles[i] << "\" vs \"" << titles[j] << "\"";
        }
    }
    // The game's name may be at most 15 characters. They are counted as UTF-8 characters, so a
    // German umlaut counts once and not twice.
    EXPECT_LE(CharacterCount(Sprachmodul::NameOfGameText()), 15u);
}

// The show and hide status captions must differ even when case is ignored.
TEST_P(TextInvariants, StatusButtonCaptionsDifferIgnoringCase) {
    EXPECT_FALSE(engine::EqualsIgnoreCase(Sprachmodul::PrefsShowStatusText(),
                                      Sprachmodul::HideGameStatusText()));
}

TEST_P(TextInvariants, PreferencesItemEndsInThreeDroppableDots) {
    const std::string prefs = Languages::EditPrefsText();
    // Asserting first keeps substr from starting past the end. A text that is exactly "..." also
    // fails, because at least one character must come before the dots. Sizes here are in bytes.
    ASSERT_GT(prefs.size(), 3u);
    EXPECT_EQ(prefs.substr(prefs.size() - 3), "...");
}

TEST_P(TextInvariants, NoTextHasStrayBlanks) {
    for (const auto& module : res::TextModules()) {
        for (const auto& text : module.texts) {
            // Covers every text of every module, not only the rows in kTexts. It passes "" while
            // the fixture has set the system language to the suite's parameter.
            const std::string s = res::LocalizedText(module.name, text, "");
            // ASSERT stops the test on an empty text, since calling front() or back() on an empty
            // string would be undefined.
            ASSERT_FALSE(s.empty()) << module.name << "." << text.key;
            EXPECT_NE(s.front(), ' ') << module.name << "." << text.key;
            EXPECT_NE(s.back(), ' ') << module.name << "." << text.key;
            // Catches two blanks in a row anywhere inside the text.
            EXPECT_EQ(s.find("  "), std::string::npos) << module.name << "." << text.key;
        }
    }
}

// Each invariant runs once with the catalogue-less language, where every text is its English
// default, and once more in German.
INSTANTIATE_TEST_SUITE_P(English, TextInvariants, ::testing::Values(kNoCatalogue));
INSTANTIATE_TEST_SUITE_P(German, TextInvariants, ::testing::Values("de"));

}  // namespace
