// At quit: the preference files of earlier versions go to the trash, then the settings are saved.
// When the session is saved or ends, only the settings are saved.
#include <exception>
#include <iostream>

#include "app/PlumdropApp.h"
#include "framework/Files.h"
#include "framework/System.h"
#include "resources/Sprachmodul.h"

namespace {

// The maker's folder in the configuration folder, where earlier versions kept their files.
constexpr const char* kMakerFolder = "Orvanel";
constexpr const char* kOlderNames[] = {"Zentrobel.ztb_prefs", "Plumdrop.ztb_prefs", "Plumdrop Prefs.txt",
                                       "Zentrobel Prefs.txt", ".DS_Store"};
// The preference folder of the earlier identifier; removed, when empty, if nothing is saved.
constexpr const char* kOlderPrefsFolder = "com.orvanel.zentrobel";

}  // namespace

bool PlumdropApp::MoveOlderItemToTrash(const fw::FolderItem& item) {
    // Nothing in the trash is ever replaced, and a moved item keeps its name.
    if (item.TrashHoldsItsName()) return false;
    try {
        item.MoveToTrash();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "Plumdrop: " << item.Path() << " stays where it is: " << e.what() << std::endl;
        return false;
    }
}

void PlumdropApp::Event_Close() {
    bool moved = false;
    // Each item on its own: one that cannot move stays, and the others still go.
    try {
        f = fw::SpecialFolder::ApplicationData().Child(kMakerFolder);
        if (f->Exists() && f->IsFolder() && f->IsReadable()) {
            for (const char* name : kOlderNames) {
                const fw::FolderItem item = f->Child(name);
                if (item.Exists() && item.IsWriteable() && MoveOlderItemToTrash(item)) moved = true;
            }
            if (f->Count() == 0 && f->IsWriteable() && MoveOlderItemToTrash(*f)) moved = true;
        }
    } catch (const std::exception& e) {
        std::cerr << "Plumdrop: older preference files were not cleaned up: " << e.what() << std::endl;
    }

    // A failed save does not stop the quit; it is reported at the end, once, the way a failure
    // that ends an event is, and the old file stays as it was.
    std::exception_ptr saveFailure;
    try {
        SaveAtQuit();
    } catch (...) {
        saveFailure = std::current_exception();
    }

    if (moved) fw::MessageBox(Sprachmodul::HasBeenMovedText(""));
    if (saveFailure) std::rethrow_exception(saveFailure);
}

void PlumdropApp::Event_SessionSave() { SaveAtQuit(); }

void PlumdropApp::SaveAtQuit() {
    if (!DontSavePrefs()) {
        SavePrefs();
        return;
    }
    try {
        f = fw::SpecialFolder::ApplicationData().Child(kOlderPrefsFolder);
        if (f->Exists() && f->IsFolder() && f->IsWriteable() && f->Count() == 0) f->Remove();
    } catch (const std::exception& e) {
        std::cerr << "Plumdrop: " << e.what() << std::endl;
    }
}
