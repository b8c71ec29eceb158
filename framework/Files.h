// Files and folders, the freedesktop trash, text streams and special folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// What tells one file from another that took its name: device and inode, and with them size and
// last modification (to the nanosecond), so that a file changed in place differs too.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A path in the file system; the item need not exist. Paths are the system's file-name bytes,
// taken as they are (a folder name need not be UTF-8).
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(std::string path);

    const std::string& Path() const { return path_; }
    std::string Name() const;
    FolderItem Child(const std::string& name) const;
    // None at the top of the file system.
    std::optional<FolderItem> Parent() const;

    bool Exists() const;
    bool IsFolder() const;
    // A plain file (after following links): not a folder, pipe, socket or device.
    bool IsRegularFile() const;
    bool IsReadable() const;
    bool IsWriteable() const;
    // Throws IOException, with the system's reason, when the item cannot be read.
    void CheckReadable() const;
    // The item the path names after following links (the one a save replaces); none when
    // nothing is there. Throws IOException when the system cannot tell.
    std::optional<FileIdentity> Identity() const;
    // The root of a mounted file system.
    bool IsVolumeRoot() const;
    // Entries of a folder (hidden ones included); 0 for no folder. Throws IOException when
    // the folder cannot be listed.
    int Count() const;

    // Each throws IOException on failure.
    void CreateFolder() const;   // also creates missing parents
    // To the freedesktop trash of the item's own file system where there is one, so that the
    // move is a rename; otherwise a copy into the user's trash under a temporary name, which
    // takes its name in the trash only once it is complete and on disk, and only then the
    // original is removed. Refuses a name the trash already holds. The item keeps its name,
    // unless the trash holds a note of that name that another move may still be using (one at
    // work, or one of another item left less than a minute ago): then it takes the next free
    // name, "<stem>.2<ext>" and so on. Before it moves, it removes what moves of this program
    // that were stopped left in that trash. On failure the item stays where it is, except that a
    // copy is kept once any part of the original is gone.
    void MoveToTrash() const;
    // Whether the trash this item would go to holds an item of its name (a note left
    // without its item does not count).
    bool TrashHoldsItsName() const;
    void Remove() const;         // a file or an empty folder

private:
    std::string path_;
};

// Makes a copy into the trash that is at work stop at its next block, and every later move into
// the trash fail at once, as a failed copy does: the original stays where it is, and neither the
// cut copy nor its note is left. For a program that is ending; safe in a signal handler.
void StopTrashCopies() noexcept;

namespace SpecialFolder {
// $XDG_CONFIG_HOME, else ~/.config.
FolderItem ApplicationData();
// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
FolderItem Trash();
// The folder the program runs from.
FolderItem ApplicationFolder();
}  // namespace SpecialFolder

// Reads a file line by line as it goes, the file open until Close.
class TextInputStream {
public:
    // ReadLine takes at most `maxBytes` of the file (SkipLine's lines do not count); what lies
    // beyond counts as absent, and so does a line that the limit cuts. Throws IOException when
    // the item is not a plain file (after following links) or cannot be opened for reading;
    // never waits for a writer.
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file, size_t maxBytes = 1 << 20);
    ~TextInputStream();
    // Next line without its line end (LF, CR LF or CR alone); nullopt at the end of the file or
    // at the limit. Throws IOException when the file cannot be read.
    std::optional<std::string> ReadLine();
    // Passes over the next line whatever its length, holding no more than a block of it in
    // memory at a time; false at the end of the file, or once ReadLine has stopped at the limit.
    // Throws IOException when the file cannot be read.
    bool SkipLine();
    // Whether ReadLine has stopped at the limit with more of the file after it, left unread.
    bool StoppedAtLimit() const;
    // The file being read as it is now, by the open file (another that took its name since does
    // not count). Throws IOException once closed.
    FileIdentity Identity() const;
    void Close();

    struct Impl;

private:
    explicit TextInputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// Writes a file atomically: nothing replaces the old file until Close succeeds, so a crash or
// a full disk never leaves a half-written file. Missing parent folders are created. A file that
// is a link is followed, and the link's target is replaced. Only a plain file is ever replaced:
// a device, pipe or socket in its place (or behind the link) stays as it is. The new file is
// written beside the old one as "<name>.saving-XXXXXX"; a successful Close also removes such
// leftovers of earlier runs (not those of a save still at work).
class TextOutputStream {
public:
    // Throws IOException when the file cannot be created, or is there and not writeable, and
    // NotAPlainFileException when a device, pipe or socket is in its place.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
    ~TextOutputStream();  // without Close, the old file stays untouched
    void WriteLine(const std::string& line);
    // Commits; throws IOException when any write, sync or the replacement failed (and
    // NotAPlainFileException when a device, pipe or socket has taken the file's place since
    // Create), and then the old file is as it was and no temporary file is left.
    void Close();

    struct Impl;

private:
    explicit TextOutputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

}  // namespace fw
