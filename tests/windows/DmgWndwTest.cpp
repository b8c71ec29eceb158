// The disk-image check and its notice: which program folders count as the mounted disk image
// (the file system's answers injected), the notice's design, and what its answer leaves for
// the quit.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Files.h"
#include "framework/Picture.h"
#include "framework/Testing.h"
#include "tests/support/WidgetProbe.h"
#include "windows/DmgWndw.h"

namespace fs = std::filesystem;

namespace {

// This is the exact entry the check leaves in the modal log when it shows the notice. The tables
// compare the whole log against it or against an empty list, so any other modal shown in the same
// call also fails.
const std::string kNoticeShown = "window: Started from a disk image";

// Each test gets its own temporary folder tree, and the module's static state is put back
// afterwards. DmgWndwVar, the injected folder facts and DmgFldritem are statics, so they would
// otherwise carry over into the next test.
class DmgWndwTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // mkdtemp fills in the trailing XXXXXX in place, so the string's buffer is passed writable
        // and then read as the created path. A null result means no folder was made, and the test
        // stops.
        std::string pattern = (fs::temp_directory_path() / "plumdrop-dmg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Both flags start false, so a test sees only what its own call to CheckForDmgMethod sets.
        DmgWndwModule::DmgWndwVar = {false, false};
    }
    void TearDown() override {
        // The injected facts are cleared so that the next test does not run with this test's
        // lambdas.
        DmgWndwModule::SetFolderFacts(std::nullopt);
        DmgWndwModule::DmgWndwVar = {false, false};
        WindowsTest::TearDown();
        // The error_code overload does not throw, so a leftover folder cannot turn teardown into a
        // failure.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The program runs from `folder`; `mountRoots` are the folders the file system calls the
    // root of a mounted volume.
    void RunFrom(std::optional<fw::FolderItem> folder, std::vector<std::string> mountRoots) {
        // Both lambdas capture by value and stay valid after RunFrom returns. The mount test is
        // true only for an exact path, so injecting ".../media/player/Plumdrop" makes that folder
        // a mount root but not its parent.
        DmgWndwModule::SetFolderFacts(DmgWndwModule::FolderFacts{
            [folder] { return folder; },
            [mountRoots](const fw::FolderItem& f) {
                for (const auto& m : mountRoots)
                    if (f.Path() == m) return true;
                return false;
            }});
    }

    std::string Make(const std::string& relative) {
        // create_directories also makes missing parents, and it does nothing for a folder that
        // already exists.
        fs::create_directories(root / relative);
        return (root / relative).string();
    }

    fs::path root;
};

// One row: where the program runs from, whether that folder is created, whether it is injected as
// a mount root, and whether the notice is expected.
struct Where {
    const char* what;
    std::string folder;  // below the test's temporary root
    bool exists;
    bool mountRoot;
    bool notice;
};

TEST_F(DmgWndwTest, NoticeOnlyForAFolderOfTheProductsNameAtAMountRoot) {
    const std::vector<Where> cases = {
        {"named Plumdrop at a mount root", "media/player/Plumdrop", true, true, true},
        {"named in another case", "run/media/player/plumDROP", true, true, true},
        {"an ordinary install under /opt", "opt/Plumdrop", true, false, false},
        {"in the home folder", "home/player/Plumdrop", true, false, false},
        {"another name at a mount root", "media/player/Games", true, true, false},
        {"a name that only begins with Plumdrop", "media/player/Plumdrop 11", true, true, false},
        {"a folder that cannot be read", "media/player/gone/Plumdrop", false, true, false},
    };
    // A notice needs the folder to exist, to be a mount root, and to be named Plumdrop in any
    // case. "plumDROP" counts, but "Plumdrop 11" and "Games" do not, even at a mount root.
    for (const Where& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (root / c.folder).string();
        if (c.exists) Make(c.folder);
        // The mount root is exactly the row's own path, and an empty list makes the folder
        // ordinary.
        RunFrom(fw::FolderItem(path), c.mountRoot ? std::vector<std::string>{path} : std::vector<std::string>{});
        // The log is cleared per row so one row's notice cannot satisfy the next row.
        fw::testing::ClearModalLog();
        DmgWndwModule::CheckForDmgMethod();
        EXPECT_EQ(fw::testing::ModalLog(), c.notice ? std::vector<std::string>{kNoticeShown} : std::vector<std::string>{});
        // The program folder is stored in every row, including rows without a notice and the row
        // whose folder does not exist.
        ASSERT_TRUE(DmgWndwModule::DmgFldritem.has_value());
        EXPECT_EQ(DmgWndwModule::DmgFldritem->Path(), path);
        // No handler ticks the box here, so the don't-save flag stays false even where the notice
        // was logged.
        EXPECT_FALSE(DmgWndwModule::DmgWndwVar[1]);
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::FindOpenWindow<DmgWndw>(), nullptr);
    }
}

// A cosmetic check never stops the start: what cannot be determined shows nothing.
TEST_F(DmgWndwTest, WhatCannotBeDeterminedShowsNothing) {
    const std::string plumdrop = Make("media/player/Plumdrop");
    // There is no program folder and no mount test, and the check must still return without
    // throwing.
    DmgWndwModule::SetFolderFacts(DmgWndwModule::FolderFacts{[] { return std::optional<fw::FolderItem>(); }, nullptr});
    EXPECT_NO_THROW(DmgWndwModule::CheckForDmgMethod());
    // A mount test that throws must also be absorbed inside the check.
    DmgWndwModule::SetFolderFacts(DmgWndwModule::FolderFacts{
        [plumdrop] { return std::optional<fw::FolderItem>(fw::FolderItem(plumdrop)); },
        [](const fw::FolderItem&) -> bool { throw std::runtime_error("no mount table"); }});
    EXPECT_NO_THROW(DmgWndwModule::CheckForDmgMethod());
    // The real file system: a folder of that name that is no mount root.
    DmgWndwModule::SetFolderFacts(
        DmgWndwModule::FolderFacts{[plumdrop] { return std::optional<fw::FolderItem>(fw::FolderItem(plumdrop)); }, nullptr});
    DmgWndwModule::CheckForDmgMethod();
    // The log was cleared only in SetUp, so this one comparison covers all three calls above.
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
}

TEST_F(DmgWndwTest, NoticeShowsItsDesign) {
    DmgWndw& w = DmgWndw::Instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Title(), "Started from a disk image");
    EXPECT_EQ(w.Width(), 539);
    EXPECT_EQ(w.Height(), 184);
    const std::vector<std::string> order = {"PushButton1", "DmgLabel", "AppiconCanvas", "Label1", "CheckBox1"};
    ASSERT_EQ(w.ControlCount(), int(order.size()));
    for (int i = 0; i < w.ControlCount(); ++i) EXPECT_EQ(w.ControlAt(i).Name(), order[size_t(i)]);
    EXPECT_EQ(Bounds(w.PushButton1()), "439 144 80 20");
    EXPECT_EQ(w.PushButton1().Caption(), "OK");
    EXPECT_EQ(Bounds(w.DmgLabel()), "64 20 450 54");
    EXPECT_EQ(w.DmgLabel().Text(),
              "Currently, this program was started from a disk image. If you want to use it regularly, please "
              "consider copying it into a folder on your computer.");
    // The long text fits the 450 by 54 box only because the QLabel wraps it.
    auto* description = qobject_cast<QLabel*>(WidgetOf(w.DmgLabel()));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->wordWrap());
    EXPECT_EQ(Bounds(w.AppiconCanvas()), "20 20 32 32");
    ASSERT_NE(w.AppiconCanvas().Backdrop(), nullptr);
    EXPECT_EQ(w.AppiconCanvas().Backdrop()->Name(), "appicon32");
    EXPECT_EQ(Bounds(w.Label1()), "64 72 450 20");
    EXPECT_EQ(w.Label1().Text(), "While running from the disk image:");
    EXPECT_EQ(Bounds(w.CheckBox1()), "64 104 363 20");
    EXPECT_EQ(w.CheckBox1().Caption(), "Don't save preferences");
    // The box starts unticked, so a player who only presses OK keeps saving preferences.
    EXPECT_FALSE(w.CheckBox1().Value());
}

// The answer reaches DmgWndwVar(1) through OK (or Return, or Escape) only; the title bar's
// close button leaves it false.
TEST_F(DmgWndwTest, OnlyOkTakesTheCheckBox) {
    enum class How { Ok, Return, Escape, CloseButton };
    struct Case {
        const char* what;
        bool tick;
        How how;
        bool dontSave;
    };
    const std::vector<Case> cases = {
        {"unticked, OK", false, How::Ok, false},     {"ticked, OK", true, How::Ok, true},
        {"ticked, Return", true, How::Return, true}, {"ticked, Escape", true, How::Escape, true},
        {"ticked, closed", true, How::CloseButton, false},
    };
    // One Plumdrop folder at a mount root serves every row, so every call shows the notice and
    // reaches the handler.
    const std::string plumdrop = Make("media/player/Plumdrop");
    RunFrom(fw::FolderItem(plumdrop), {plumdrop});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are reset per row, or the previous row's answer would remain.
        DmgWndwModule::DmgWndwVar = {false, false};
        bool closedInside = false;
        // The handler runs while the notice is shown modally inside CheckForDmgMethod, so every
        // player action below happens before that call returns.
        fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
            auto* w = dynamic_cast<DmgWndw*>(e.window);
            ASSERT_NE(w, nullptr);
            // Modal: the board takes no input while the notice waits.
            EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(*w));
            if (c.tick) {
                auto* box = qobject_cast<QCheckBox*>(WidgetOf(w->CheckBox1()));
                ASSERT_NE(box, nullptr);
                // A real click on the widget is used rather than setting Value, and the assert
                // confirms that the click toggled the box.
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
                ASSERT_TRUE(w->CheckBox1().Value());
            }
            switch (c.how) {
            case How::Ok: w->PushButton1().Push(); break;
            case How::Return: PressKey(*w, Qt::Key_Return); break;
            case How::Escape: PressKey(*w, Qt::Key_Escape); break;
            case How::CloseButton: ASSERT_TRUE(CloseLikeTheWindowManager(*w)); break;
            }
            // This is read inside the handler, which shows the window closed while the modal show
            // was still running.
            closedInside = !w->IsOpen();
        });
        DmgWndwModule::CheckForDmgMethod();
        EXPECT_TRUE(closedInside);
        // OK, Return and Escape each carry the tick into DmgWndwVar(1), while the window manager's
        // close drops it. A ticked box closed that way therefore leaves false.
        EXPECT_EQ(DmgWndwModule::DmgWndwVar[1], c.dontSave);
        // This path never sets the first flag, whatever the answer.
        EXPECT_FALSE(DmgWndwModule::DmgWndwVar[0]);
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::FindOpenWindow<DmgWndw>(), nullptr);
    }
}

}  // namespace
