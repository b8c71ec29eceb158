// The preference file's document type, made once at start-up. Nothing reads or writes files
// through it, and this desktop takes no registration: the preference file itself is plain text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace FileTypes {

// A document type as the program describes it.
struct FileType {
    std::string Name;
    std::string Extensions;  // ".ztb_prefs"
    std::string MacType;
    std::string MacCreator;
    std::string ConformsTo;
    std::string Identifier;
};

// Creates and keeps the preference file type. Call once, before the application object exists.
void Initialize();

// The preference file type; null before Initialize.
FileType* PrefsFile();

// Every type of this module (the preference file type after Initialize).
const std::vector<std::shared_ptr<FileType>>& AllFileTypes();

}  // namespace FileTypes
