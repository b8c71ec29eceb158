/*
 * Builds the program's single menu bar. The constructor runs one routine per top menu, and each
 * routine first appends its top menu with AddTopMenu, then its items with AddItem, which finds
 * that menu in the bar by name. Items that share a name but differ in index, such as the three
 * window sizes, form a set whose index reaches the bound command. Menu binding and enabling find
 * items by these names, so a renamed item must be renamed there too.
 */
#include "app/Menu.h"

#include <memory>
#include <optional>
#include <string>

#include "framework/Core.h"
#include "resources/Languages.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"

namespace {

using Kind = fw::MenuItem::Kind;

// Appends a top menu to the bar before any of its items exists.
void AddTopMenu(fw::MenuBar& bar, const std::string& name, bool autoEnabled, const std::string& text) {
    auto menu = std::make_unique<fw::MenuItem>(name);
    menu->SetAutoEnabled(autoEnabled);
    menu->SetText(text);
    menu->SetVisible(true);
    // Every top menu gets an explicit empty shortcut, as items with `.shortcut = ""` do.
    menu->SetShortcut("");
    bar.Append(std::move(menu));
}

// Every call site fills this with C++20 designated initializers, which must name the fields in
// declaration order, so reordering the fields breaks those calls.
struct ItemDesign {
    const char* name;
    Kind kind = Kind::Normal;
    int index = -1;                        // member of an item set, else -1
    bool autoEnabled = false;
    std::string text;
    std::optional<std::string> shortcut = std::nullopt;  // separators get none at all
    fw::PicturePtr icon = nullptr;
};

// Builds one item and appends it to the bar's menu `menuName`, looked up by name.
void AddItem(fw::MenuBar& bar, const char* menuName, ItemDesign design) {
    auto item = std::make_unique<fw::MenuItem>(design.name, design.kind, design.index);
    item->SetAutoEnabled(design.autoEnabled);
    item->SetText(design.text);
    item->SetVisible(true);
    // An empty string still sets an empty shortcut; only an absent one, as from Separator, skips
    // the call.
    if (design.shortcut) item->SetShortcut(*design.shortcut);
    if (design.icon) item->SetIcon(design.icon);
    // The lookup comes after the item is built: if the top menu was not appended first, for
    // example AddItem called before AddTopMenu, this throws and the unique_ptr discards the
    // finished item.
    fw::MenuItem* menu = bar.Find(menuName);
    if (!menu) throw fw::NilObjectException(std::string("menu ") + menuName);
    menu->Append(std::move(item));
}

// Separators carry "-" as text, leave autoEnabled false and the shortcut absent, and each call
// gets its own name.
ItemDesign Separator(const char* name) {
    return {.name = name, .kind = Kind::Separator, .text = "-"};
}

}  // namespace

Menu& Menu::Instance() {
    // Kept only once it is complete, so a failed build is tried again on the next call. Never
    // deleted: the application and the main window refer to it until the process ends.
    static Menu* instance = nullptr;
    if (!instance) instance = new Menu;
    return *instance;
}

// Each routine appends to the end of the bar, so this order is the order of the top menus, File
// first and Help last.
Menu::Menu() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

void Menu::Untitled0() {
    AddTopMenu(*this, "FileMenu", false, Languages::FileMenuText());
    AddItem(*this, "FileMenu",
            {.name = "NewGame", .text = Languages::FileNewText(), .shortcut = "Cmd+N"});
    AddItem(*this, "FileMenu", Separator("UntitledMenu2"));
    AddItem(*this, "FileMenu",
            {.name = "FileQuit", .kind = Kind::Quit, .autoEnabled = true,
             .text = Languages::FileQuitText(), .shortcut = "Cmd+Q"});
}

void Menu::Untitled1() {
    AddTopMenu(*this, "EditMenu", false, Languages::EditMenuText());
    AddItem(*this, "EditMenu", {.name = "EditUndo", .text = Languages::EditUndoText(), .shortcut = "Cmd+Z"});
    AddItem(*this, "EditMenu", Separator("UntitledMenu1"));
    AddItem(*this, "EditMenu", {.name = "EditCut", .text = Languages::EditCutText(), .shortcut = "Cmd+X"});
    AddItem(*this, "EditMenu", {.name = "EditCopy", .text = Languages::EditCopyText(), .shortcut = "Cmd+C"});
    AddItem(*this, "EditMenu", {.name = "EditPaste", .text = Languages::EditPasteText(), .shortcut = "Cmd+V"});
    AddItem(*this, "EditMenu", {.name = "EditClear", .text = Languages::EditDeleteText(), .shortcut = ""});
    AddItem(*this, "EditMenu", Separator("UntitledMenu0"));
    AddItem(*this, "EditMenu",
            {.name = "EditPreferences", .kind = Kind::Preferences,
             .text = Languages::EditPrefsText(), .shortcut = "Cmd+,"});
}

void Menu::Untitled2() {
    // The three items share one name and differ only by index, so enabling looks each up by name
    // and index, and a command gets the index of the item chosen, e.g. 2 from Cmd+2.
    AddTopMenu(*this, "ViewMenu", true, Languages::ViewMenuText());
    // The index is the window size that the command stores.
    AddItem(*this, "ViewMenu",
            {.name = "WndwsizeMenuitem", .index = 1, .autoEnabled = true,
             .text = Languages::ViewSmallWndwText(), .shortcut = "Cmd+1"});
    AddItem(*this, "ViewMenu",
            {.name = "WndwsizeMenuitem", .index = 2, .autoEnabled = true,
             .text = Languages::ViewMiddleWndwText(), .shortcut = "Cmd+2"});
    AddItem(*this, "ViewMenu",
            {.name = "WndwsizeMenuitem", .index = 3, .autoEnabled = true,
             .text = Languages::ViewLargeWndwText(), .shortcut = "Cmd+3"});
}

void Menu::Untitled3() {
    AddTopMenu(*this, "BackgroundMenuitem", true, Sprachmodul::BackgrMenuText());
    // The index is the background choice that the command stores; choice 0 has no Option key.
    AddItem(*this, "BackgroundMenuitem",
            {.name = "SelectBgPict", .index = 0, .autoEnabled = true,
             .text = Sprachmodul::PrefsNoPictureText(), .shortcut = "Cmd+0", .icon = NoPictMenupict()});
    // Cmd+1 to Cmd+3 already choose window sizes, so pictures 1 and 2 add Option.
    AddItem(*this, "BackgroundMenuitem",
            {.name = "SelectBgPict", .index = 1, .autoEnabled = true,
             .text = Sprachmodul::PrefsLakeText(), .shortcut = "Cmd+Option+1", .icon = SeeMenupict()});
    AddItem(*this, "BackgroundMenuitem",
            {.name = "SelectBgPict", .index = 2, .autoEnabled = true,
             .text = Sprachmodul::PrefsMeadowText(), .shortcut = "Cmd+Option+2", .icon = WieseMenupict()});
}

void Menu::Untitled4() {
    // All six items start visible; Event_EnableMenuItems hides them and shows again only those
    // whose window is open, plus the data window's.
    AddTopMenu(*this, "WndwMenu", true, Languages::WndwMenuText());
    AddItem(*this, "WndwMenu",
            {.name = "WndwMainItem", .autoEnabled = true, .text = Languages::WndwMainText(), .shortcut = ""});
    AddItem(*this, "WndwMenu",
            {.name = "WndwAboutItem", .autoEnabled = true, .text = Languages::AppleAboutText(), .shortcut = ""});
    AddItem(*this, "WndwMenu",
            {.name = "WndwWinnerItem", .autoEnabled = true, .text = Sprachmodul::GewinnerTitel(), .shortcut = ""});
    AddItem(*this, "WndwMenu",
            {.name = "WndwStatusItem", .autoEnabled = true, .text = Sprachmodul::Statusfenstertitel(),
             .shortcut = ""});
    // Not translated: the same in every language.
    AddItem(*this, "WndwMenu", {.name = "WndwDataItem", .autoEnabled = true, .text = "Data window", .shortcut = ""});
    // The full caption is set here; enabling replaces it with the same text less its last three
    // characters.
    AddItem(*this, "WndwMenu",
            {.name = "WndwPrefsItem", .autoEnabled = true, .text = Languages::EditPrefsText(), .shortcut = ""});
}

void Menu::Untitled5() {
    AddTopMenu(*this, "Helpmenu", false, Sprachmodul::HelpmenuText());
    AddItem(*this, "Helpmenu",
            {.name = "HelpmenuItem", .autoEnabled = true, .text = Sprachmodul::ZtbHelpText(), .shortcut = "Cmd+?"});
    AddItem(*this, "Helpmenu",
            {.name = "AboutKvt", .kind = Kind::ApplicationMenu, .text = Languages::AppleAboutText(), .shortcut = ""});
}
