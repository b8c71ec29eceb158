// The fixture of the file layer's tests: a temporary folder of their own, which also holds the
// user's configuration and data folders (and so the trash), and a run as an ordinary user.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "framework/Files.h"

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = fw::FolderItem(tmp.path().toStdString());
        setenv("XDG_DATA_HOME", (tmp.path() + "/data").toUtf8().constData(), 1);
        setenv("XDG_CONFIG_HOME", (tmp.path() + "/config").toUtf8().constData(), 1);
    }
    void TearDown() override {
        // By the path's bytes: QTemporaryDir leaves names behind that are not UTF-8.
        std::error_code ignored;
        std::filesystem::remove_all(root.Path(), ignored);
    }
    QTemporaryDir tmp;
    fw::FolderItem root;
};

// Runs `body` in a child process as the unprivileged user "nobody" (root writes anywhere);
// true when it returned true there.
inline bool AsNobody(const std::function<bool()>& body) {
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
