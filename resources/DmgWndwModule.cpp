#include "resources/DmgWndwModule.h"

#include "resources/TextTable.h"

namespace {

// The translator sees the key; the //: comment gives the English text.
constexpr res::TextEntry kTexts[] = {
    //: Started from DMG image file
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwTitleText"), "Started from DMG image file"},
    //: Currently, This program was started from DMG image file. If you want to use it regularly,
    //: please consider to copy it into your Applications folder.
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwDescrText"),
     "Currently, This program was started from DMG image file. If you want to use it "
     "regularly, please consider to copy it into your Applications folder."},
    //: While running from Disk image file:
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWhileRunningText"), "While running from Disk image file:"},
    //: Don't save preferences
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwChbText"), "Don't save preferences"},
};

}  // namespace

res::TextModule res::DmgWndwModuleTexts() { return {"DmgWndwModule", kTexts}; }

PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwTitleText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwDescrText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWhileRunningText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwChbText)
