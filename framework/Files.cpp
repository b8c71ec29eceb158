// Files and folders, the freedesktop trash, text streams and file-type registration.
#include "framework/Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include "framework/Core.h"
#include "framework/QtSide.h"

namespace fw {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw IOException(what + ": " + path);
}

bool CopyTree(const QString& from, const QString& to) {
    QFileInfo info(from);
    if (info.isSymLink() || !info.isDir()) return QFile::copy(from, to);
    if (!QDir().mkpath(to)) return false;
    QDir dir(from);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!CopyTree(dir.filePath(name), QDir(to).filePath(name))) return false;
    }
    return true;
}

}  // namespace

FolderItem::FolderItem(std::string path) {
    QString p = Q(path);
    path_ = p.isEmpty() ? std::string() : QDir::cleanPath(p).toStdString();
}

std::string FolderItem::Name() const {
    if (path_ == "/") return "/";
    return QFileInfo(Q(path_)).fileName().toStdString();
}

FolderItem FolderItem::Child(const std::string& name) const {
    return FolderItem(QDir(Q(path_)).filePath(Q(name)).toStdString());
}

std::optional<FolderItem> FolderItem::Parent() const {
    if (path_.empty() || path_ == "/") return std::nullopt;
    QString abs = QFileInfo(Q(path_)).absoluteFilePath();
    if (abs == "/") return std::nullopt;
    return FolderItem(QFileInfo(abs).absolutePath().toStdString());
}

bool FolderItem::Exists() const {
    if (path_.empty()) return false;
    QFileInfo info(Q(path_));
    return info.exists() || info.isSymLink();
}
bool FolderItem::IsFolder() const { return !path_.empty() && QFileInfo(Q(path_)).isDir(); }
bool FolderItem::IsReadable() const { return !path_.empty() && QFileInfo(Q(path_)).isReadable(); }
bool FolderItem::IsWriteable() const { return !path_.empty() && QFileInfo(Q(path_)).isWritable(); }

bool FolderItem::IsVolumeRoot() const {
    if (!IsFolder()) return false;
    QString canonical = QFileInfo(Q(path_)).canonicalFilePath();
    QStorageInfo storage(canonical);
    return storage.isValid() && QDir::cleanPath(storage.rootPath()) == canonical;
}

std::string FolderItem::Owner() const {
    if (!Exists()) return "";
    return QFileInfo(Q(path_)).owner().toStdString();
}

int FolderItem::Count() const {
    if (!IsFolder()) return 0;
    return int(QDir(Q(path_)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

void FolderItem::CreateFolder() const {
    if (path_.empty()) Fail("cannot create a folder without a name", path_);
    if (IsFolder()) return;
    if (Exists()) Fail("a file is in the folder's place", path_);
    if (!QDir().mkpath(Q(path_))) Fail("cannot create folder", path_);
}

void FolderItem::MoveToTrash() const {
    if (!Exists()) Fail("nothing to move to the trash", path_);
    const QString source = QFileInfo(Q(path_)).absoluteFilePath();
    const QString name = QFileInfo(source).fileName();
    const QString trash = Q(SpecialFolder::Trash().Path());
    const QString filesDir = trash + "/files";
    const QString infoDir = trash + "/info";
    if (!QDir().mkpath(filesDir) || !QDir().mkpath(infoDir)) Fail("cannot create the trash", trash.toStdString());

    const QString target = filesDir + "/" + name;
    const QString infoPath = infoDir + "/" + name + ".trashinfo";
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() || QFileInfo::exists(infoPath))
        Fail("the trash already holds an item of that name", path_);

    // The info file is made first and exclusively, so two moves of one name cannot both win.
    QFile info(infoPath);
    if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) Fail("cannot write the trash info", path_);
    const QByteArray text = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source, "/") +
                            "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + "\n";
    const bool written = info.write(text) == text.size();
    info.close();
    if (!written) {
        QFile::remove(infoPath);
        Fail("cannot write the trash info", path_);
    }

    if (QDir().rename(source, target)) return;
    // Another file system: copy, then remove the original.
    const bool isDir = QFileInfo(source).isDir() && !QFileInfo(source).isSymLink();
    bool moved = false;
    if (!isDir) {
        moved = QFile::copy(source, target) && QFile::remove(source);
    } else if (CopyTree(source, target)) {
        moved = QDir(source).removeRecursively();
    }
    if (!moved) {
        if (!QFileInfo::exists(source)) return;  // the copy is the only one left: keep it
        if (isDir)
            QDir(target).removeRecursively();
        else
            QFile::remove(target);
        QFile::remove(infoPath);
        Fail("cannot move to the trash", path_);
    }
}

void FolderItem::Remove() const {
    if (!Exists()) Fail("nothing to remove", path_);
    QFileInfo info(Q(path_));
    bool ok = info.isDir() && !info.isSymLink() ? QDir().rmdir(Q(path_)) : QFile::remove(Q(path_));
    if (!ok) Fail("cannot remove", path_);
}

namespace SpecialFolder {

FolderItem ApplicationData() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (path.isEmpty()) path = QDir::homePath() + "/.config";
    return FolderItem(path.toStdString());
}

FolderItem Trash() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
    return FolderItem((data + "/Trash").toStdString());
}

FolderItem ApplicationFolder() {
    if (QCoreApplication::instance()) return FolderItem(QCoreApplication::applicationDirPath().toStdString());
    return FolderItem(QDir::currentPath().toStdString());
}

}  // namespace SpecialFolder

// --- text streams ---------------------------------------------------------------------------------

struct TextInputStream::Impl {
    QFile file;
};

TextInputStream::TextInputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    auto impl = std::make_unique<Impl>();
    impl->file.setFileName(Q(file.Path()));
    if (file.Path().empty() || QFileInfo(impl->file.fileName()).isDir() || !impl->file.open(QIODevice::ReadOnly))
        Fail("cannot open for reading", file.Path());
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(impl)));
}

std::optional<std::string> TextInputStream::ReadLine() {
    if (!d_->file.isOpen() || d_->file.atEnd()) return std::nullopt;
    QByteArray line = d_->file.readLine();
    if (line.isEmpty() && d_->file.error() != QFileDevice::NoError) return std::nullopt;
    while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r'))) line.chop(1);
    return line.toStdString();
}

bool TextInputStream::EndOfFile() const { return !d_->file.isOpen() || d_->file.atEnd(); }
void TextInputStream::Close() { d_->file.close(); }

struct TextOutputStream::Impl {
    QSaveFile file;
    bool failed = false;
    bool closed = false;
    std::string path;
};

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() {
    if (!d_->closed && d_->file.isOpen()) d_->file.cancelWriting();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    if (file.Path().empty()) Fail("cannot create a file without a name", file.Path());
    if (QFileInfo(Q(file.Path())).isDir()) Fail("a folder is in the file's place", file.Path());
    if (auto parent = file.Parent()) {
        if (!parent->IsFolder()) {
            try {
                parent->CreateFolder();
            } catch (const IOException&) {
                Fail("cannot create the file's folder", file.Path());
            }
        }
    }
    auto impl = std::make_unique<Impl>();
    impl->path = file.Path();
    impl->file.setFileName(Q(file.Path()));
    impl->file.setDirectWriteFallback(false);
    if (!impl->file.open(QIODevice::WriteOnly)) Fail("cannot create", file.Path());
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

void TextOutputStream::WriteLine(const std::string& line) {
    if (d_->closed) throw IOException("stream already closed: " + d_->path);
    QByteArray bytes = QByteArray::fromStdString(line);
    bytes.append('\n');
    if (d_->file.write(bytes) != bytes.size()) d_->failed = true;
}

void TextOutputStream::Close() {
    if (d_->closed) return;
    d_->closed = true;
    if (d_->failed) {
        d_->file.cancelWriting();
        d_->file.commit();
        Fail("cannot write", d_->path);
    }
    if (!d_->file.commit()) Fail("cannot write", d_->path);
}

// --- file types -------------------------------------------------------------------------------------

namespace {
std::vector<FileType>& Types() {
    static std::vector<FileType> types;
    return types;
}
}  // namespace

void RegisterFileType(const FileType& type) {
    for (auto& t : Types()) {
        if (!type.Identifier.empty() && t.Identifier == type.Identifier) {
            t = type;
            return;
        }
    }
    Types().push_back(type);
}

const std::vector<FileType>& RegisteredFileTypes() { return Types(); }

}  // namespace fw
