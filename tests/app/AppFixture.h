// Shared set-up of the application tests: the user's folders point into a temporary folder of
// this test program (set before anything asks for them), emptied before every test; a large
// screen; a fresh application object started as the program starts it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/PlumdropApp.h"
#include "tests/support/TextFiles.h"

namespace apptest {

std::string ConfigHome();    // $XDG_CONFIG_HOME
std::string DataHome();      // $XDG_DATA_HOME
std::string PrefsFolder();   // the preference folder in ConfigHome()
std::string CurrentPrefs();  // ".../Ztb10 Prefs.txt"
std::string OlderPrefs();    // ".../Ztb9 Prefs.txt"
std::string MakerFolder();   // ConfigHome()/Orvanel
std::string TrashFiles();    // DataHome()/Trash/files
std::string TrashInfo();     // DataHome()/Trash/info

using testfiles::ReadFile;
using testfiles::WriteFile;
bool Exists(const std::string& path);

// Empties ConfigHome() and DataHome().
void ResetFolders();

// Closes every open window, the main window last, and lets the framework release them.
void CloseAllWindows();

// The move of the player to move in `column`, as pointing at the column and clicking makes it.
void Play(App& a, int column);

}  // namespace apptest

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The early start-up of the program: the application object (version data, menu bar)
    // and the binding of the menu commands. The preference file type is registered once per
    // test program, before the first application object.
    template <class T = PlumdropApp>
    T& Start() {
        auto app = std::make_unique<T>();
        T& ref = *app;
        app_ = std::move(app);
        ApplicationAddMenuHandlers();
        return ref;
    }
    // Start() and the open event.
    template <class T = PlumdropApp>
    T& Open() {
        T& app = Start<T>();
        app.Event_Open();
        return app;
    }

    PlumdropApp& app() { return *app_; }

    // Sets the screen as the framework reports it (width, available height).
    static void Screen(int width, int availableHeight);

private:
    std::unique_ptr<PlumdropApp> app_;
};
