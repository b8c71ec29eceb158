// The preference file: seven lines of decimal integers in the user's configuration folder.
//   1 "1" (ignored when read)   2 background 0..2   3 computer plays red 1/0
//   4 status window shown 1/0   5 window size 1..3   6 last preferences page 0..2
//   7 data window text size
#include <array>
#include <cctype>
#include <cstddef>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/PlumdropApp.h"
#include "framework/Core.h"
#include "framework/Files.h"

namespace {

constexpr const char* kPrefsFolder = "com.orvanel.plumdrop";
constexpr const char* kCurrentFile = "Ztb10 Prefs.txt";
constexpr const char* kOlderFile = "Ztb9 Prefs.txt";
constexpr int kLines = 7;

// Whether Val finds a number at the start of the text: blanks, an optional sign, then a digit,
// or a point and a digit.
bool HasLeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// The seven values of a preference file; none for a missing line or one without a number.
// Reads all seven lines before any value is used, so a failure part-way changes nothing. Line 1
// is passed over whatever its length (it is never used); a value that lies beyond the stream's
// limit after it counts as absent, and the file, as it was read, is noted as not read whole.
struct FileValues {
    std::array<std::optional<int64_t>, kLines> values;
    bool unread = false;
    // The file read, when values were left unread and the system could tell which file it was.
    std::optional<fw::FileIdentity> identity;
};
FileValues ReadLines(const fw::FolderItem& file) {
    FileValues read;
    auto in = fw::TextInputStream::Open(file);
    if (in->SkipLine()) {
        for (size_t i = 1; i < read.values.size(); ++i) {
            std::optional<std::string> line = in->ReadLine();
            if (!line) break;
            if (HasLeadingNumber(*line)) read.values[i] = fw::Val(*line);
        }
    }
    read.unread = in->StoppedAtLimit();
    if (read.unread) {
        try {
            read.identity = in->Identity();
        } catch (const fw::IOException&) {
            // The values read stand, and without its identity the file is kept for the whole run.
        }
    }
    in->Close();
    return read;
}

// A file a reader may take: a plain readable file, after following links. A pipe, socket or
// device in its place counts as no file (reading a pipe would wait for a writer).
bool IsReadableFile(const fw::FolderItem& item) { return item.IsRegularFile() && item.IsReadable(); }

// Throws when the file cannot be read: the player's values in it were never read, so the
// defaults must not replace them.
void ExpectReadable(const fw::FolderItem& file) {
    try {
        file.CheckReadable();
    } catch (const fw::IOException& e) {
        throw fw::IOException(std::string(e.what()) + "; a file that cannot be read is not replaced");
    }
}

}  // namespace

void PlumdropApp::SavePrefs() {
    // Named in a failure report, also when the folder could not be made.
    std::string target = kCurrentFile;
    try {
        f = fw::SpecialFolder::ApplicationData().Child(kPrefsFolder);
        target = f->Child(kCurrentFile).Path();
        if (!f->Exists()) f->CreateFolder();
        f_prefs = f->Child(kCurrentFile);
        if (f_prefs->IsRegularFile()) ExpectReadable(*f_prefs);
        if (unreadPrefs_) {
            const std::optional<fw::FileIdentity> now = f_prefs->Identity();
            if (now && (!unreadPrefs_->identity || *now == *unreadPrefs_->identity))
                throw fw::IOException("not every value in " + target +
                                      " was read, so the file is kept as it is; mend or remove it to have the "
                                      "settings saved");
            // That file is gone, or another has taken its place: this one may be replaced.
            unreadPrefs_.reset();
        }
        // Replaces the old file only once every line is written.
        auto out = fw::TextOutputStream::Create(*f_prefs);
        out->WriteLine("1");
        for (int64_t pref : Prefs) out->WriteLine(fw::Str(pref));
        out->WriteLine(fw::Str(Wndwsize));
        out->WriteLine(fw::Str(LastPrefsTbVar));
        out->WriteLine(fw::Str(ShTSize));
        out->Close();
    } catch (const fw::NotAPlainFileException& e) {
        // A link to a device is the player's own way to discard the settings: no failure.
        std::cerr << "Plumdrop: the preferences were not saved: " << e.what() << std::endl;
    } catch (const std::exception& e) {
        // The old file, if any, stays as it was; the caller reports the failure.
        const std::string what = e.what();
        throw fw::IOException("the preferences could not be saved" +
                              (what.find(target) == std::string::npos ? " to " + target : std::string()) + ": " + what);
    }
}

void PlumdropApp::ReadPrefsPre() {
    try {
        f = fw::SpecialFolder::ApplicationData().Child(kPrefsFolder);
        // The files are opened by name: a folder that cannot be listed still lets them be read.
        if (f->IsFolder()) {
            // The current file wins when both are there.
            if (f_prefs = f->Child(kCurrentFile); IsReadableFile(*f_prefs)) {
                ReadPrefs100();
            } else if (f_prefs = f->Child(kOlderFile); IsReadableFile(*f_prefs)) {
                ReadPrefs90();
            }
        }
    } catch (const std::exception& e) {
        // A damaged or unreadable file never stops the start: the defaults stay.
        std::cerr << "Plumdrop: the preferences could not be read: " << e.what() << std::endl;
    }

    if (Prefs[0] > 2) Prefs[0] = 2;  // a negative choice becomes 0 when the background is shown
    ShTSize = 12;
    GuiFontSize = 12;
    if (LastPrefsTbVar < 0 || LastPrefsTbVar > 2) LastPrefsTbVar = 0;
    if (Wndwsize < 1 || Wndwsize > 3) Wndwsize = 1;
    // A size 3 that does not fit becomes 1, even where size 2 would fit.
    if (Wndwsize == 3 && !WndwSizeAvailableVar[3]) Wndwsize = 1;
    else if (Wndwsize == 2 && !WndwSizeAvailableVar[2]) Wndwsize = 1;
}

void PlumdropApp::ReadPrefs100() {
    // Until its values are all read (a failure part-way leaves it so), the file is one that no
    // save may replace: known by what its path names until the reading knows the file it read,
    // and by nothing where the system cannot tell (the look throws), so that it is kept.
    unreadPrefs_.emplace();
    const fw::FolderItem file = fw::SpecialFolder::ApplicationData().Child(kPrefsFolder).Child(kCurrentFile);
    unreadPrefs_->identity = file.Identity();
    unreadPrefs_ = ReadPrefsFile(kCurrentFile);
}

void PlumdropApp::ReadPrefs90() { ReadPrefsFile(kOlderFile); }

std::optional<PlumdropApp::UnreadFile> PlumdropApp::ReadPrefsFile(const char* fileName) {
    f = fw::SpecialFolder::ApplicationData().Child(kPrefsFolder);
    if (!f->Exists()) return std::nullopt;
    f_prefs = f->Child(fileName);
    if (!f_prefs->Exists()) return std::nullopt;

    const auto [values, unread, identity] = ReadLines(*f_prefs);
    // Line 1 is not used; a line that holds no number keeps its setting.
    if (values[1]) Prefs[0] = *values[1];
    if (values[2]) Prefs[1] = *values[2];
    if (values[3]) Prefs[2] = *values[3];
    if (values[4]) Wndwsize = *values[4];
    if (values[5]) LastPrefsTbVar = *values[5];
    if (values[6]) ShTSize = *values[6];
    if (!unread) return std::nullopt;
    return UnreadFile{identity};
}
