// Texts of the notice shown when the program runs from its disk image, in the user's language.
// Each accessor returns its text in `language` ("" = the system's language), or the English
// default given beside it when no translation has it. Nothing is cached: fetch a text again at
// each use, also for comparing a caption or a title with it.
#pragma once

#include <string>

namespace DmgWndwModule {  // disk-image window module

std::string DmgWndwTitleText(const std::string& language = "");  // "Started from a disk image"
// English: "Currently, this program was started from a disk image. If you want to use it
// regularly, please consider copying it into a folder on your computer."
std::string DmgWndwDescrText(const std::string& language = "");
// English: "While running from the disk image:"
std::string DmgWhileRunningText(const std::string& language = "");
std::string DmgWndwChbText(const std::string& language = "");  // "Don't save preferences"

}  // namespace DmgWndwModule
