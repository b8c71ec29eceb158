// Folder items, the freedesktop trash and the atomic text file writer, in temporary folders.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/Core.h"
#include "framework/Files.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = fw::FolderItem(tmp.path().toStdString());
        setenv("XDG_DATA_HOME", (tmp.path() + "/data").toUtf8().constData(), 1);
        setenv("XDG_CONFIG_HOME", (tmp.path() + "/config").toUtf8().constData(), 1);
    }
    QTemporaryDir tmp;
    fw::FolderItem root;
};

TEST_F(FilesTest, SpecialFoldersFollowTheXdgVariables) {
    EXPECT_EQ(fw::SpecialFolder::ApplicationData().Path(), root.Path() + "/config");
    EXPECT_EQ(fw::SpecialFolder::Trash().Path(), root.Path() + "/data/Trash");
    EXPECT_TRUE(fw::SpecialFolder::ApplicationFolder().IsFolder());
}

TEST_F(FilesTest, FolderItemsNameTheirPartsAndCreateParents) {
    fw::FolderItem deep = root.Child("a").Child("b").Child("c");
    EXPECT_EQ(deep.Name(), "c");
    EXPECT_EQ(deep.Parent()->Path(), root.Path() + "/a/b");
    EXPECT_FALSE(deep.Exists());
    deep.CreateFolder();
    EXPECT_TRUE(deep.IsFolder());
    EXPECT_TRUE(deep.IsWriteable());
    EXPECT_EQ(root.Child("a").Count(), 1);
    EXPECT_FALSE(fw::FolderItem("/").Parent().has_value());
    EXPECT_TRUE(fw::FolderItem("/").IsVolumeRoot());
    EXPECT_FALSE(deep.IsVolumeRoot());
    EXPECT_FALSE(root.Owner().empty());
    // A non-empty folder is not removed; an empty one is.
    EXPECT_THROW(root.Child("a").Remove(), fw::IOException);
    deep.Remove();
    EXPECT_FALSE(deep.Exists());
    EXPECT_THROW(deep.Remove(), fw::IOException);
    // A file where a folder should go.
    WriteAll(root.Child("file").Path(), "x");
    EXPECT_THROW(root.Child("file").Child("sub").CreateFolder(), fw::IOException);
}

TEST_F(FilesTest, TextStreamsReadLinesAndWriteAtomically) {
    const fw::FolderItem file = root.Child("prefs").Child("Ztb10 Prefs.txt");
    {
        auto out = fw::TextOutputStream::Create(file);  // makes the missing folder
        out->WriteLine("1");
        out->WriteLine("2");
        out->Close();
    }
    EXPECT_EQ(ReadAll(file.Path()), "1\n2\n");

    // Until Close nothing replaces the old file; without Close it stays as it was.
    {
        auto out = fw::TextOutputStream::Create(file);
        out->WriteLine("half");
        EXPECT_EQ(ReadAll(file.Path()), "1\n2\n");
    }
    EXPECT_EQ(ReadAll(file.Path()), "1\n2\n");
    EXPECT_EQ(root.Child("prefs").Count(), 1);  // no temporary left behind

    WriteAll(file.Path(), "7\r\n\r\nlast");
    auto in = fw::TextInputStream::Open(file);
    std::vector<std::string> lines;
    while (auto line = in->ReadLine()) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"7", "", "last"}));
    EXPECT_TRUE(in->EndOfFile());

    EXPECT_THROW(fw::TextInputStream::Open(root.Child("missing.txt")), fw::IOException);
    EXPECT_THROW(fw::TextInputStream::Open(root.Child("prefs")), fw::IOException);
}

TEST_F(FilesTest, AFailedWriteThrowsAndLeavesTheOldFile) {
    // A folder in the file's place, and a file in a folder's place.
    root.Child("taken").CreateFolder();
    EXPECT_THROW(fw::TextOutputStream::Create(root.Child("taken")), fw::IOException);
    WriteAll(root.Child("plain").Path(), "old");
    EXPECT_THROW(fw::TextOutputStream::Create(root.Child("plain").Child("x.txt")), fw::IOException);
    EXPECT_EQ(ReadAll(root.Child("plain").Path()), "old");
}

// Runs `body` in a child process as the unprivileged user "nobody" (root writes anywhere);
// true when it returned true there.
bool AsNobody(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FilesTest, AnUnwritableFolderThrowsAndLeavesTheOldFile) {
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    fw::FolderItem locked = root.Child("locked");
    locked.CreateFolder();
    const fw::FolderItem file = locked.Child("prefs.txt");
    WriteAll(file.Path(), "old");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                        QFile::ReadGroup | QFile::ExeGroup;
    QFile::setPermissions(QString::fromStdString(locked.Path()), readOnly);
    const bool threw = AsNobody([&] {
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("new");
            out->Close();
        } catch (const fw::IOException&) {
            return true;
        }
        return false;
    });
    QFile::setPermissions(QString::fromStdString(locked.Path()), readOnly | QFile::WriteOwner);
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadAll(file.Path()), "old");
    EXPECT_EQ(locked.Count(), 1);
}

TEST_F(FilesTest, MoveToTrashRecordsWhereItCameFromAndRefusesANameClash) {
    fw::FolderItem folder = root.Child("Orvanel");
    folder.CreateFolder();
    const fw::FolderItem file = folder.Child("Plumdrop Prefs.txt");
    WriteAll(file.Path(), "first");
    file.MoveToTrash();
    EXPECT_FALSE(file.Exists());
    const fw::FolderItem trash = fw::SpecialFolder::Trash();
    EXPECT_EQ(ReadAll(trash.Child("files").Child("Plumdrop Prefs.txt").Path()), "first");
    const std::string info = ReadAll(trash.Child("info").Child("Plumdrop Prefs.txt.trashinfo").Path());
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("Orvanel/Plumdrop%20Prefs.txt\n"), std::string::npos) << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos) << info;

    // The same name again: refused, and the item stays where it is.
    WriteAll(file.Path(), "second");
    EXPECT_THROW(file.MoveToTrash(), fw::IOException);
    EXPECT_EQ(ReadAll(file.Path()), "second");
    EXPECT_EQ(ReadAll(trash.Child("files").Child("Plumdrop Prefs.txt").Path()), "first");

    // An emptied folder follows.
    file.Remove();
    folder.MoveToTrash();
    EXPECT_FALSE(folder.Exists());
    EXPECT_TRUE(trash.Child("files").Child("Orvanel").IsFolder());
    EXPECT_THROW(folder.MoveToTrash(), fw::IOException);  // nothing there any more
}

// The info file as the freedesktop trash has it: the original absolute path URL-encoded (UTF-8,
// "/" kept) and the local deletion time without a zone.
TEST_F(FilesTest, TrashInfoEncodesThePathAndDatesTheDeletion) {
    const std::pair<const char*, const char*> names[] = {
        {"Ztb9 Prefs.txt", "Ztb9%20Prefs.txt"},
        {"Größe 100%.txt", "Gr%C3%B6%C3%9Fe%20100%25.txt"},
        {"a#b?c&d=e+f.txt", "a%23b%3Fc%26d%3De%2Bf.txt"},
        {"plain-name_1.txt", "plain-name_1.txt"},
    };
    const fw::FolderItem folder = root.Child("Orvanel Ä");
    folder.CreateFolder();
    const std::string encodedFolder = QUrl::toPercentEncoding(QString::fromStdString(folder.Path()), "/").toStdString();
    ASSERT_NE(encodedFolder.find("Orvanel%20%C3%84"), std::string::npos);
    const QRegularExpression date("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$");
    for (const auto& [name, encoded] : names) {
        SCOPED_TRACE(name);
        const fw::FolderItem file = folder.Child(name);
        WriteAll(file.Path(), "x");
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        file.MoveToTrash();
        const fw::FolderItem trash = fw::SpecialFolder::Trash();
        EXPECT_EQ(ReadAll(trash.Child("files").Child(name).Path()), "x");
        const QStringList lines =
            QString::fromStdString(ReadAll(trash.Child("info").Child(std::string(name) + ".trashinfo").Path()))
                .split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "[Trash Info]");
        EXPECT_EQ(lines[1].toStdString(), "Path=" + encodedFolder + "/" + encoded);
        EXPECT_TRUE(date.match(lines[2]).hasMatch()) << lines[2].toStdString();
        const QDateTime when = QDateTime::fromString(lines[2].mid(13), Qt::ISODate);
        EXPECT_GE(when, before);
        EXPECT_LE(when, QDateTime::currentDateTime());
    }
}

TEST(FileTypes, RegistrationKeepsOneEntryPerIdentifier) {
    fw::FileType t{"Plumdrop Prefs", ".ztb_prefs", "ztb_prefs", "ZtbA", "public.text", "com.orvanel.plumdrop.prefs"};
    fw::RegisterFileType(t);
    const size_t count = fw::RegisteredFileTypes().size();
    t.Name = "Prefs";
    fw::RegisterFileType(t);
    EXPECT_EQ(fw::RegisteredFileTypes().size(), count);
    int found = 0;
    for (const auto& r : fw::RegisteredFileTypes()) {
        if (r.Identifier == t.Identifier) {
            ++found;
            EXPECT_EQ(r.Name, "Prefs");
            EXPECT_EQ(r.Extensions, ".ztb_prefs");
        }
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
