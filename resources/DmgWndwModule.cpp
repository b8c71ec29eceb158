#include "resources/DmgWndwModule.h"

#include "resources/TextTable.h"

namespace {

// The translator sees the key; the //: comment gives the English text.
constexpr res::TextEntry kTexts[] = {
    //: Started from a disk image
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwTitleText"), "Started from a disk image"},
    //: Currently, this program was started from a disk image. If you want to use it regularly,
    //: please consider copying it into a folder on your computer.
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwDescrText"),
     "Currently, this program was started from a disk image. If you want to use it "
     "regularly, please consider copying it into a folder on your computer."},
    //: While running from the disk image:
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWhileRunningText"), "While running from the disk image:"},
    //: Don't save preferences
    {TRANSLATE_NOOP("DmgWndwModule", "DmgWndwChbText"), "Don't save preferences"},
};

}  // namespace

res::TextModule res::DmgWndwModuleTexts() { return {"DmgWndwModule", kTexts}; }

PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwTitleText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwDescrText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWhileRunningText)
PLUMDROP_TEXT_ACCESSOR(DmgWndwModule, kTexts, DmgWndwChbText)
