// The menu commands, their binding by item name, and menu enabling with the Window menu.
#include <functional>
#include <string>
#include <vector>

#include "engine/CaseFolding.h"
#include "app/PlumdropApp.h"
#include "framework/Core.h"
#include "framework/Menu.h"
#include "framework/System.h"
#include "framework/Window.h"
#include "mainwindow/Fenster1.h"
#include "resources/Languages.h"
#include "resources/Sprachmodul.h"
#include "windows/AboutWindow.h"
#include "windows/DataWindow.h"
#include "windows/Gewinnerfenster.h"
#include "windows/PrefsWindow.h"
#include "windows/StatusWindow.h"

namespace {

// The first `count` characters (not bytes) of UTF-8 text; "" for a count below 1.
std::string LeftChars(const std::string& text, int64_t count) {
    size_t end = 0;
    for (int64_t n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

int64_t LengthChars(const std::string& text) {
    int64_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The open windows, from the back to the front, taken before any action can reorder them.
std::vector<fw::Window*> OpenWindowsBackToFront() {
    std::vector<fw::Window*> windows;
    for (int i = fw::WindowCount() - 1; i >= 0; --i) {
        if (fw::Window* w = fw::WindowAt(i)) windows.push_back(w);
    }
    return windows;
}

// Runs `action` for every open window whose title matches; the walk does not stop at a match.
void ForEachWindowTitled(const std::function<bool(const std::string&)>& matches,
                         const std::function<void(fw::Window&)>& action) {
    for (fw::Window* window : OpenWindowsBackToFront()) {
        if (matches(window->Title())) action(*window);
        fw::YieldToFramework();
    }
}

// The Window menu: each item, the title of the window it stands for, and how it brings that
// window forward. Every window class has one instance, so its accessor returns the window that
// matched and opens nothing new.
struct WindowMenuEntry {
    const char* item;
    std::string (*title)();
    void (*bringForward)();
};
const WindowMenuEntry kWindowMenu[] = {
    {"WndwMainItem", [] { return Sprachmodul::NameOfGameText(""); }, [] { Fenster1::Instance().SetWndwSize(); }},
    {"WndwAboutItem", [] { return Languages::AppleAboutText(""); }, [] { AboutWindow::Instance().Show(); }},
    {"WndwWinnerItem", [] { return Sprachmodul::GewinnerTitel(""); }, [] { Gewinnerfenster::Instance().Show(); }},
    {"WndwStatusItem", [] { return Sprachmodul::Statusfenstertitel(""); }, [] { StatusWindow::Instance().Show(); }},
    {"WndwDataItem", [] { return std::string(DataWindow::kTitle); }, [] { DataWindow::Instance().Show(); }},
    {"WndwPrefsItem", [] { return Sprachmodul::PrefsTitleText(""); }, [] { PrefsWindow::Instance().Show(); }},
};

const WindowMenuEntry& WindowMenuEntryOf(const std::string& item) {
    for (const WindowMenuEntry& entry : kWindowMenu)
        if (item == entry.item) return entry;
    throw fw::NilObjectException("menu item " + item);
}

// Brings forward every open window that carries the item's title; answers whether one did.
// `matches` compares the title; the default compares it whole.
bool BringForward(const char* item,
                  const std::function<bool(const std::string& title, const std::string& key)>& matches =
                      [](const std::string& title, const std::string& key) { return engine::EqualsIgnoreCase(title, key); }) {
    const WindowMenuEntry& entry = WindowMenuEntryOf(item);
    const std::string key = entry.title();
    bool found = false;
    ForEachWindowTitled([&](const std::string& title) { return matches(title, key); },
                        [&](fw::Window&) {
                            found = true;
                            entry.bringForward();
                        });
    return found;
}

fw::MenuItem& Item(fw::MenuBar& bar, const char* name, int index = -1) {
    fw::MenuItem* item = bar.Find(name, index);
    if (!item) throw fw::NilObjectException(std::string("menu item ") + name);
    return *item;
}

PlumdropApp& ThePlumdropApp() {
    auto* app = dynamic_cast<PlumdropApp*>(&App::Instance());
    if (!app) throw fw::NilObjectException("The application object is not Plumdrop's.");
    return *app;
}

}  // namespace

void ApplicationAddMenuHandlers() {
    PlumdropApp& app = ThePlumdropApp();
    auto bind = [&app](const char* name, bool (PlumdropApp::*command)()) {
        app.AddMenuHandler(name, [&app, command](fw::MenuItem&) { return (app.*command)(); });
    };
    auto bindIndexed = [&app](const char* name, bool (PlumdropApp::*command)(int64_t)) {
        app.AddMenuHandler(name, [&app, command](fw::MenuItem& item) { return (app.*command)(item.Index()); });
    };
    bind("AboutKvt", &PlumdropApp::AboutKvt_Action);
    bind("EditPreferences", &PlumdropApp::EditPreferences_Action);
    bind("HelpmenuItem", &PlumdropApp::HelpmenuItem_Action);
    bind("NewGame", &PlumdropApp::NewGame_Action);
    bindIndexed("WndwsizeMenuitem", &PlumdropApp::WndwsizeMenuitem_Action);
    bindIndexed("SelectBgPict", &PlumdropApp::SelectBgPict_Action);
    bind("WndwAboutItem", &PlumdropApp::WndwAboutItem_Action);
    bind("WndwDataItem", &PlumdropApp::WndwDataItem_Action);
    bind("WndwMainItem", &PlumdropApp::WndwMainItem_Action);
    bind("WndwPrefsItem", &PlumdropApp::WndwPrefsItem_Action);
    bind("WndwStatusItem", &PlumdropApp::WndwStatusItem_Action);
    bind("WndwWinnerItem", &PlumdropApp::WndwWinnerItem_Action);
}

// --- simple commands ----------------------------------------------------------------------------

bool PlumdropApp::AboutKvt_Action() {
    AboutWindow::Instance().Show();
    return false;
}

bool PlumdropApp::EditPreferences_Action() {
    ShowPrefsWndw();
    return false;
}

// Where no program opens the page, the player learns its path and can open it by hand.
bool PlumdropApp::HelpmenuItem_Action() {
    const std::string page = HelpPagePath();
    auto tellWhere = [page] { fw::MessageBox(Sprachmodul::HelpNotOpenedText("") + "\n\n" + page); };
    if (fw::OpenWithDesktop(page, tellWhere)) return true;
    tellWhere();
    return false;
}

bool PlumdropApp::NewGame_Action() {
    RundeFertig = false;
    NeuesZentrobel();
    return false;
}

bool PlumdropApp::WndwsizeMenuitem_Action(int64_t index) {
    // Menu enabling keeps the sizes that do not fit, and the current one, out of reach.
    Wndwsize = index;
    WechsleFenster();
    return false;
}

bool PlumdropApp::SelectBgPict_Action(int64_t index) {
    Prefs[0] = index;
    ZeigeHintergrundbild();
    return false;
}

// --- the Window menu: bring an open window forward ----------------------------------------------

bool PlumdropApp::WndwMainItem_Action() {
    // Only the first 15 characters of a title count here.
    BringForward("WndwMainItem", [](const std::string& title, const std::string& name) {
        return engine::EqualsIgnoreCase(LeftChars(title, 15), name);
    });
    return false;
}

bool PlumdropApp::WndwAboutItem_Action() {
    BringForward("WndwAboutItem");
    return false;
}

bool PlumdropApp::WndwWinnerItem_Action() {
    BringForward("WndwWinnerItem");
    return false;
}

bool PlumdropApp::WndwStatusItem_Action() {
    BringForward("WndwStatusItem");
    return false;
}

// Nothing else opens the data window, so this item does while it is closed.
bool PlumdropApp::WndwDataItem_Action() {
    if (!BringForward("WndwDataItem")) DataWindow::Instance();
    return false;
}

bool PlumdropApp::WndwPrefsItem_Action() {
    BringForward("WndwPrefsItem");
    return false;
}

// --- menu enabling ------------------------------------------------------------------------------

void PlumdropApp::Event_EnableMenuItems() {
    if (!GetMenuBar()) throw fw::NilObjectException("no menu bar");
    fw::MenuBar& bar = *GetMenuBar();
    WndwSizeAvailableMethod();

    Item(bar, "AboutKvt").SetEnabled(true);
    Item(bar, "EditPreferences").SetEnabled(true);
    Item(bar, "NewGame").SetEnabled(true);
    Item(bar, "WndwsizeMenuitem", 1).SetEnabled(true);
    Item(bar, "WndwsizeMenuitem", 2).SetEnabled(WndwSizeAvailableVar[2]);
    Item(bar, "WndwsizeMenuitem", 3).SetEnabled(WndwSizeAvailableVar[3]);
    if (Wndwsize >= 1 && Wndwsize <= 3) Item(bar, "WndwsizeMenuitem", int(Wndwsize)).SetEnabled(false);
    for (int index = 0; index <= 2; ++index) {
        Item(bar, "SelectBgPict", index).SetEnabled(true);
        fw::YieldToFramework();
    }

    // "Preferences..." without its last three characters.
    const std::string prefs = Languages::EditPrefsText("");
    Item(bar, "WndwPrefsItem").SetText(LeftChars(prefs, LengthChars(prefs) - 3));

    // The Window menu lists the open windows only, each recognised by its title (the first
    // entry of the table that matches).
    for (const WindowMenuEntry& entry : kWindowMenu) Item(bar, entry.item).SetEnabled(false);
    for (const WindowMenuEntry& entry : kWindowMenu) Item(bar, entry.item).SetVisible(false);

    for (fw::Window* window : OpenWindowsBackToFront()) {
        const std::string title = window->Title();
        for (const WindowMenuEntry& entry : kWindowMenu) {
            if (engine::EqualsIgnoreCase(title, entry.title())) {
                fw::MenuItem& item = Item(bar, entry.item);
                item.SetEnabled(true);
                item.SetVisible(true);
                break;
            }
        }
        fw::YieldToFramework();
    }
    // The data window's item is the way to open it, so it stays offered while it is closed.
    fw::MenuItem& data = Item(bar, "WndwDataItem");
    data.SetEnabled(true);
    data.SetVisible(true);
}
