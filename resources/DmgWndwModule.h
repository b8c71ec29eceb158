// Texts of the notice shown when the program runs from its disk image, in the user's language.
// Each accessor returns its text in `language` ("" = the system's language), or the English
// default given beside it when no translation has it. Nothing is cached: fetch a text again at
// each use, also for comparing a caption or a title with it.
#pragma once

#include <string>

namespace DmgWndwModule {  // disk-image window module

std::string DmgWndwTitleText(const std::string& language = "");  // "Started from DMG image file"
// English: "Currently, This program was started from DMG image file. If you want to use it
// regularly, please consider to copy it into your Applications folder."
std::string DmgWndwDescrText(const std::string& language = "");
// English: "While running from Disk image file:"
std::string DmgWhileRunningText(const std::string& language = "");
std::string DmgWndwChbText(const std::string& language = "");  // "Don't save preferences"

}  // namespace DmgWndwModule
