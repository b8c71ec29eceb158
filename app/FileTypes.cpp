/*
 * Initialize builds the preference file's type once and keeps it both in pPrefsFile, which
 * PrefsFile hands out as a raw pointer, and in the list AllFileTypes returns; both hold it until
 * the process ends.
 */
#include "app/FileTypes.h"

#include "resources/Sprachmodul.h"

namespace FileTypes {
namespace {
std::shared_ptr<FileType> pPrefsFile;                 // the preference file type
std::vector<std::shared_ptr<FileType>> pAllFileTypes;  // the module's types
}  // namespace

void Initialize() {
    pPrefsFile = std::make_shared<FileType>();
    pPrefsFile->Name = Sprachmodul::PrefsFileDescr();
    pPrefsFile->Extensions = ".ztb_prefs";
    pPrefsFile->MacType = "ztb_prefs";
    pPrefsFile->MacCreator = "ZtbA";
    pPrefsFile->ConformsTo = "public.data, public.content";
    pPrefsFile->Identifier = "com.orvanel.plumdrop.prefs";
    pAllFileTypes.push_back(pPrefsFile);
}

FileType* PrefsFile() { return pPrefsFile.get(); }

const std::vector<std::shared_ptr<FileType>>& AllFileTypes() { return pAllFileTypes; }

}  // namespace FileTypes
