// Menu bar and menu items. Commands reach the application by item name (Application::AddMenuHandler).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Picture.h"

namespace fw {

class MenuItem {
public:
    // Quit, Preferences and the application menu's items stay where they are appended.
    enum class Kind { Normal, Separator, Quit, Preferences, ApplicationMenu };

    explicit MenuItem(std::string name, Kind kind = Kind::Normal, int index = -1);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    Kind ItemKind() const { return kind_; }
    int Index() const { return index_; }  // member of an item set, or -1

    const std::string& Text() const;
    void SetText(const std::string& text);
    // "Cmd+Option+1" style: Cmd is Ctrl, Option is Alt, Shift is Shift; a bare key is Ctrl+key.
    const std::string& Shortcut() const;
    void SetShortcut(const std::string& shortcut);
    void SetIcon(PicturePtr icon);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // Before the menu-enabling event runs, an auto-enabled item with a bound handler is enabled
    // and every other item (but Quit) is disabled; the event then enables what it manages.
    bool AutoEnabled() const;
    void SetAutoEnabled(bool autoEnabled);

    MenuItem& Append(std::unique_ptr<MenuItem> child);
    int Count() const;
    MenuItem& Child(int i) const;
    // First descendant of that name (and index); nullptr when none. Names ignore case.
    MenuItem* Find(const std::string& name, int index = -1);

    // Runs the item's command as a click would (after menu enabling; nothing when disabled).
    bool Trigger();

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::string name_;
    Kind kind_;
    int index_;
    std::unique_ptr<Impl> d_;
};

// The one menu bar; its top-level items are the menus.
class MenuBar {
public:
    MenuBar();
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    MenuItem& Append(std::unique_ptr<MenuItem> menu);
    int Count() const;
    MenuItem& Menu(int i) const;
    MenuItem* Find(const std::string& name, int index = -1);

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace fw
