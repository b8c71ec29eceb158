// Game name, window titles, status, winner, preferences, help and message texts, in the
// user's language.
// Each accessor returns its text in `language` ("" = the system's language), or the English
// default given beside it when no translation has it. Nothing is cached: fetch a text again at
// each use, also for comparing a caption or a title with it.
#pragma once

#include <string>

namespace Sprachmodul {  // "language module"

std::string NameOfGameText(const std::string& language = "");  // "Plumdrop"
std::string PrefsTitleText(const std::string& language = "");  // "Plumdrop Preferences"
std::string PrefsNoPictureText(const std::string& language = "");  // "No Picture"
std::string RotGewinntText(const std::string& language = "");  // "Red has Plumdrop!"
std::string BlauGewinntText(const std::string& language = "");  // "Blue has Plumdrop!"
std::string TurnIsReadyText1(const std::string& language = "");  // "This turn is ready."
// English: "Choose 'New Game' under the File Menu to play again."
std::string TurnIsReadyText2(const std::string& language = "");
std::string Versionstring(const std::string& language = "");  // "Version 11.0"
std::string PrefsComputerPlaysRed(const std::string& language = "");  // "Computer plays red color"
std::string TurnBlueText(const std::string& language = "");  // "Blue's Turn"
std::string TurnRedText(const std::string& language = "");  // "Red's Turn"
std::string GewinnerTitel(const std::string& language = "");  // "And the winner is..."
std::string Statusfenstertitel(const std::string& language = "");  // "Number of figures on board"
std::string PrefsShowStatusText(const std::string& language = "");  // "Show game status"
std::string HideGameStatusText(const std::string& language = "");  // "Hide Game Status"
std::string HelpmenuText(const std::string& language = "");  // "&Help"
// English: "Two players act on a game board with 7 x 6 fields."
std::string Help1Text(const std::string& language = "");
// English: "The beginning player sets the blue figure, the other the red one."
std::string Help2Text(const std::string& language = "");
std::string Help3Text(const std::string& language = "");  // "Both players act by turns."
// English: "The first player who set 4 fields together wins the game, either horizontally,
// vertically or diagonally."
std::string Help4Text(const std::string& language = "");
std::string HelpTitleText(const std::string& language = "");  // "Game rules of 'Plumdrop'"
std::string GamePrefsText(const std::string& language = "");  // "Game settings"
std::string PrefsWndwText(const std::string& language = "");  // "Window size"
std::string PrefsBgPictText(const std::string& language = "");  // "Background Pict"
std::string BackgrMenuText(const std::string& language = "");  // "Background"
std::string BackgrMenuShortText(const std::string& language = "");  // "Backgr."
// English: "Orvanel 'Plumdrop' Preferences File"
std::string PrefsFileDescr(const std::string& language = "");
std::string ZtbHelpText(const std::string& language = "");  // "Plumdrop Help"
std::string PrefsMeadowText(const std::string& language = "");  // "Meadow"
std::string PrefsLakeText(const std::string& language = "");  // "Winter Lake"
// English: "Older Preferences files has been moved to the Trash. It is save to empty now."
std::string HasBeenMovedText(const std::string& language = "");
// English: "The help page could not be opened. You can open it in a web browser:"; the page's
// path follows it.
std::string HelpNotOpenedText(const std::string& language = "");

}  // namespace Sprachmodul
