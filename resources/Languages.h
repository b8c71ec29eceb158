// Menu captions and a few button captions, in the user's language.
// Each accessor returns its text in `language` ("" = the system's language), or the English
// default given beside it when no translation has it. Nothing is cached: fetch a text again at
// each use, also for comparing a caption or a title with it.
#pragma once

#include <string>

namespace Languages {

std::string Cancelbutton(const std::string& language = "");  // "Cancel"
std::string FileMenuText(const std::string& language = "");  // "&File"
std::string FileNewText(const std::string& language = "");  // "New Game"
std::string FileQuitText(const std::string& language = "");  // "Quit"
std::string EditUndoText(const std::string& language = "");  // "&Undo"
std::string EditCutText(const std::string& language = "");  // "&Cut"
std::string EditCopyText(const std::string& language = "");  // "&Copy"
std::string EditPasteText(const std::string& language = "");  // "&Paste"
std::string EditDeleteText(const std::string& language = "");  // "&Delete"
std::string AppleAboutText(const std::string& language = "");  // "About 'Plumdrop'"
std::string EditMenuText(const std::string& language = "");  // "&Edit"
std::string EditPrefsText(const std::string& language = "");  // "Preferences..."
std::string EditMenuShortText(const std::string& language = "");  // "&Edit"
std::string ViewMenuText(const std::string& language = "");  // "&View"
std::string ViewMenuShortText(const std::string& language = "");  // "&View"
std::string ViewLargeWndwText(const std::string& language = "");  // "Large window"
std::string ViewMiddleWndwText(const std::string& language = "");  // "Middle size"
std::string ViewSmallWndwText(const std::string& language = "");  // "Small window"
std::string WndwMenuText(const std::string& language = "");  // "Window"
std::string WndwMainText(const std::string& language = "");  // "Main window"

}  // namespace Languages
