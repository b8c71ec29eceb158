#include "resources/Sprachmodul.h"

#include "resources/TextTable.h"

namespace {

// The translator sees the key; the //: comment gives the English text.
constexpr res::TextEntry kTexts[] = {
    //: Plumdrop
    {TRANSLATE_NOOP("Sprachmodul", "NameOfGameText"), "Plumdrop"},
    //: Plumdrop Preferences
    {TRANSLATE_NOOP("Sprachmodul", "PrefsTitleText"), "Plumdrop Preferences"},
    //: No Picture
    {TRANSLATE_NOOP("Sprachmodul", "PrefsNoPictureText"), "No Picture"},
    //: Red has Plumdrop!
    {TRANSLATE_NOOP("Sprachmodul", "RotGewinntText"), "Red has Plumdrop!"},
    //: Blue has Plumdrop!
    {TRANSLATE_NOOP("Sprachmodul", "BlauGewinntText"), "Blue has Plumdrop!"},
    //: This turn is ready.
    {TRANSLATE_NOOP("Sprachmodul", "TurnIsReadyText1"), "This turn is ready."},
    //: Choose 'New Game' under the File Menu to play again.
    {TRANSLATE_NOOP("Sprachmodul", "TurnIsReadyText2"),
     "Choose 'New Game' under the File Menu to play again."},
    //: Version 11.0
    {TRANSLATE_NOOP("Sprachmodul", "Versionstring"), "Version 11.0"},
    //: Computer plays red color
    {TRANSLATE_NOOP("Sprachmodul", "PrefsComputerPlaysRed"), "Computer plays red color"},
    //: Blue's Turn
    {TRANSLATE_NOOP("Sprachmodul", "TurnBlueText"), "Blue's Turn"},
    //: Red's Turn
    {TRANSLATE_NOOP("Sprachmodul", "TurnRedText"), "Red's Turn"},
    //: And the winner is...
    {TRANSLATE_NOOP("Sprachmodul", "GewinnerTitel"), "And the winner is..."},
    //: Number of figures on board
    {TRANSLATE_NOOP("Sprachmodul", "Statusfenstertitel"), "Number of figures on board"},
    //: Show game status
    {TRANSLATE_NOOP("Sprachmodul", "PrefsShowStatusText"), "Show game status"},
    //: Hide Game Status
    {TRANSLATE_NOOP("Sprachmodul", "HideGameStatusText"), "Hide Game Status"},
    //: &Help
    {TRANSLATE_NOOP("Sprachmodul", "HelpmenuText"), "&Help"},
    //: Two players act on a game board with 7 x 6 fields.
    {TRANSLATE_NOOP("Sprachmodul", "Help1Text"),
     "Two players act on a game board with 7 x 6 fields."},
    //: The beginning player sets the blue figure, the other the red one.
    {TRANSLATE_NOOP("Sprachmodul", "Help2Text"),
     "The beginning player sets the blue figure, the other the red one."},
    //: Both players act by turns.
    {TRANSLATE_NOOP("Sprachmodul", "Help3Text"), "Both players act by turns."},
    //: The first player who set 4 fields together wins the game, either horizontally, vertically or
    //: diagonally.
    {TRANSLATE_NOOP("Sprachmodul", "Help4Text"),
     "The first player who set 4 fields together wins the game, either horizontally, "
     "vertically or diagonally."},
    //: Game rules of 'Plumdrop'
    {TRANSLATE_NOOP("Sprachmodul", "HelpTitleText"), "Game rules of 'Plumdrop'"},
    //: Game settings
    {TRANSLATE_NOOP("Sprachmodul", "GamePrefsText"), "Game settings"},
    //: Window size
    {TRANSLATE_NOOP("Sprachmodul", "PrefsWndwText"), "Window size"},
    //: Background Pict
    {TRANSLATE_NOOP("Sprachmodul", "PrefsBgPictText"), "Background Pict"},
    //: Background
    {TRANSLATE_NOOP("Sprachmodul", "BackgrMenuText"), "Background"},
    //: Backgr.
    {TRANSLATE_NOOP("Sprachmodul", "BackgrMenuShortText"), "Backgr."},
    //: Orvanel 'Plumdrop' Preferences File
    {TRANSLATE_NOOP("Sprachmodul", "PrefsFileDescr"), "Orvanel 'Plumdrop' Preferences File"},
    //: Plumdrop Help
    {TRANSLATE_NOOP("Sprachmodul", "ZtbHelpText"), "Plumdrop Help"},
    //: Meadow
    {TRANSLATE_NOOP("Sprachmodul", "PrefsMeadowText"), "Meadow"},
    //: Winter Lake
    {TRANSLATE_NOOP("Sprachmodul", "PrefsLakeText"), "Winter Lake"},
    //: Older Preferences files has been moved to the Trash. It is save to empty now.
    {TRANSLATE_NOOP("Sprachmodul", "HasBeenMovedText"),
     "Older Preferences files has been moved to the Trash. It is save to empty now."},
    //: The help page could not be opened. You can open it in a web browser:
    {TRANSLATE_NOOP("Sprachmodul", "HelpNotOpenedText"),
     "The help page could not be opened. You can open it in a web browser:"},
};

}  // namespace

res::TextModule res::SprachmodulTexts() { return {"Sprachmodul", kTexts}; }

PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, NameOfGameText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsTitleText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsNoPictureText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, RotGewinntText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, BlauGewinntText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, TurnIsReadyText1)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, TurnIsReadyText2)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Versionstring)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsComputerPlaysRed)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, TurnBlueText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, TurnRedText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, GewinnerTitel)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Statusfenstertitel)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsShowStatusText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, HideGameStatusText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, HelpmenuText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Help1Text)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Help2Text)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Help3Text)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, Help4Text)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, HelpTitleText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, GamePrefsText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsWndwText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsBgPictText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, BackgrMenuText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, BackgrMenuShortText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsFileDescr)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, ZtbHelpText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsMeadowText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, PrefsLakeText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, HasBeenMovedText)
PLUMDROP_TEXT_ACCESSOR(Sprachmodul, kTexts, HelpNotOpenedText)
