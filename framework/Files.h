// Files and folders, text streams, special folders and file-type registration.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// A path in the file system; the item need not exist.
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
    bool IsReadable() const;
    bool IsWriteable() const;
    // The root of a mounted file system.
    bool IsVolumeRoot() const;
    std::string Owner() const;  // user name of the owner, "" when unknown
    int Count() const;          // entries of a folder (hidden ones included)

    // Each throws IOException on failure.
    void CreateFolder() const;   // also creates missing parents
    void MoveToTrash() const;    // freedesktop trash; refuses a name the trash already holds
    void Remove() const;         // a file or an empty folder

private:
    std::string path_;
};

namespace SpecialFolder {
// $XDG_CONFIG_HOME, else ~/.config.
FolderItem ApplicationData();
// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
FolderItem Trash();
// The folder the program runs from.
FolderItem ApplicationFolder();
}  // namespace SpecialFolder

class TextInputStream {
public:
    // Throws IOException when the file cannot be opened for reading.
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
    ~TextInputStream();
    // Next line without its line end; nullopt at the end of the file.
    std::optional<std::string> ReadLine();
    bool EndOfFile() const;
    void Close();

    struct Impl;

private:
    explicit TextInputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// Writes a file atomically: nothing replaces the old file until Close succeeds, so a crash or
// a full disk never leaves a half-written file. Missing parent folders are created.
class TextOutputStream {
public:
    // Throws IOException when the file cannot be created.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
    ~TextOutputStream();  // without Close, the old file stays untouched
    void WriteLine(const std::string& line);
    // Commits; throws IOException when anything failed.
    void Close();

    struct Impl;

private:
    explicit TextOutputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// A registered document type (kept in a process-wide list; the desktop needs nothing more).
struct FileType {
    std::string Name;
    std::string Extensions;  // ".ztb_prefs"
    std::string MacType;
    std::string MacCreator;
    std::string ConformsTo;
    std::string Identifier;
};
void RegisterFileType(const FileType& type);
const std::vector<FileType>& RegisteredFileTypes();

}  // namespace fw
