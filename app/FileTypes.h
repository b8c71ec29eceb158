// The preference file's document type, registered once at start-up. Nothing reads or writes
// files through it; the preference file itself is plain text.
#pragma once

#include <memory>
#include <vector>

#include "framework/Files.h"

namespace FileTypes {

// Creates, keeps and registers the preference file type. Call once, before the application
// object exists.
void Initialize();

// The preference file type; null before Initialize.
fw::FileType* PrefsFile();

// Every type of this module (the preference file type after Initialize).
const std::vector<std::shared_ptr<fw::FileType>>& AllFileTypes();

}  // namespace FileTypes
