/*
 * Implements the one lookup every text accessor goes through, handing it on to fw::Localized, and
 * lists the module tables.
 */
#include <array>

#include "framework/System.h"
#include "resources/TextTable.h"

namespace res {

std::string LocalizedText(const char* module, const TextEntry& entry, const std::string& language) {
    return fw::Localized(module, entry.key, entry.english, language);
}

std::span<const TextModule> TextModules() {
    // Built on the first call, in the order Languages, Sprachmodul, DmgWndwModule.
    static const std::array<TextModule, 3> modules{LanguagesTexts(), SprachmodulTexts(),
                                                   DmgWndwModuleTexts()};
    return modules;
}

}  // namespace res
