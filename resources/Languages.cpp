/*
 * Keeps the program's shared menu, button and window texts, each under its own key with an English
 * text beside it, and turns every key into an accessor function. Keys with the same English text,
 * such as EditMenuText and EditMenuShortText or ViewMenuText and ViewMenuShortText, are separate
 * entries, so a translation can word each of them differently.
 */
#include "resources/Languages.h"

#include "resources/TextTable.h"

namespace {

// The translator sees the key; the //: comment gives the English text.
constexpr res::TextEntry kTexts[] = {
    //: Cancel
    {TRANSLATE_NOOP("Languages", "Cancelbutton"), "Cancel"},
    //: &File
    {TRANSLATE_NOOP("Languages", "FileMenuText"), "&File"},
    //: New Game
    {TRANSLATE_NOOP("Languages", "FileNewText"), "New Game"},
    //: Quit
    {TRANSLATE_NOOP("Languages", "FileQuitText"), "Quit"},
    //: &Undo
    {TRANSLATE_NOOP("Languages", "EditUndoText"), "&Undo"},
    //: &Cut
    {TRANSLATE_NOOP("Languages", "EditCutText"), "&Cut"},
    //: &Copy
    {TRANSLATE_NOOP("Languages", "EditCopyText"), "&Copy"},
    //: &Paste
    {TRANSLATE_NOOP("Languages", "EditPasteText"), "&Paste"},
    //: &Delete
    {TRANSLATE_NOOP("Languages", "EditDeleteText"), "&Delete"},
    //: About 'Plumdrop'
    {TRANSLATE_NOOP("Languages", "AppleAboutText"), "About 'Plumdrop'"},
    //: &Edit
    {TRANSLATE_NOOP("Languages", "EditMenuText"), "&Edit"},
    //: Preferences...
    {TRANSLATE_NOOP("Languages", "EditPrefsText"), "Preferences..."},
    //: &Edit
    {TRANSLATE_NOOP("Languages", "EditMenuShortText"), "&Edit"},
    //: &View
    {TRANSLATE_NOOP("Languages", "ViewMenuText"), "&View"},
    //: &View
    {TRANSLATE_NOOP("Languages", "ViewMenuShortText"), "&View"},
    //: Large window
    {TRANSLATE_NOOP("Languages", "ViewLargeWndwText"), "Large window"},
    //: Middle size
    {TRANSLATE_NOOP("Languages", "ViewMiddleWndwText"), "Middle size"},
    //: Small window
    {TRANSLATE_NOOP("Languages", "ViewSmallWndwText"), "Small window"},
    //: Window
    {TRANSLATE_NOOP("Languages", "WndwMenuText"), "Window"},
    //: Main window
    {TRANSLATE_NOOP("Languages", "WndwMainText"), "Main window"},
};

}  // namespace

// Hands the table out under the module name "Languages", the same context string that every
// TRANSLATE_NOOP mark above uses.
res::TextModule res::LanguagesTexts() { return {"Languages", kTexts}; }

// Each line defines the accessor named by its key in namespace Languages, such as
// Languages::FileNewText, which gives Toolbar1 its new-game caption. A key here must also have its
// entry in kTexts, and a text added to kTexts has no accessor until its line is added here.
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, Cancelbutton)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, FileMenuText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, FileNewText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, FileQuitText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditUndoText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditCutText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditCopyText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditPasteText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditDeleteText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, AppleAboutText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditMenuText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditPrefsText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, EditMenuShortText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, ViewMenuText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, ViewMenuShortText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, ViewLargeWndwText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, ViewMiddleWndwText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, ViewSmallWndwText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, WndwMenuText)
PLUMDROP_TEXT_ACCESSOR(Languages, kTexts, WndwMainText)
