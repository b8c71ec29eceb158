// Controls placed on a window's content area with absolute geometry, and the window toolbar.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

namespace fw {

class Window;
class PagePanel;

// Base of every control. A control belongs to its window from AddControl on; game code keeps
// plain pointers to it. Events are plain callables that the owning window hooks up.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // member of a control set, or -1
    Window& Owner() const { return *window_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const;
    void SetVisible(bool v);
    bool Enabled() const;
    void SetEnabled(bool v);
    void SetTooltip(const std::string& text);

    // Edge locks: on every change of the window's size the control keeps its distance to each
    // locked edge; locked to two opposite edges it stretches. Default: left and top.
    void SetLocks(bool left, bool top, bool right, bool bottom);

    // Places the control on page `page` of a page panel (shown only while that page is).
    void SetPanel(PagePanel& panel, int page);

    // Place in the keyboard focus order among the window's controls, lowest first; controls
    // that take no keyboard focus are passed over. -1 (the default): after those with a place.
    void SetTabIndex(int index);

    // Marks the control for a repaint from the event loop; never paints inside the call.
    void Invalidate(bool eraseBackground = true);
    // Repaints at once.
    void Refresh(bool eraseBackground = true);

    struct Impl;
    Impl& impl() const { return *d_; }

protected:
    Control(Window& window, std::string name, int index, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;

private:
    friend class Window;
    Window* window_;
    std::string name_;
    int index_;
};

// A freely drawn area. Transparent by default: the window shows wherever it draws nothing.
class Canvas : public Control {
public:
    Canvas(Window& window, std::string name, int index);

    std::function<void(Canvas&, Graphics&)> Paint;
    // The exit comes once the pointer is seen elsewhere in the window or out of it, and before
    // the entry of another canvas, also where Qt itself does not tell the canvas. Qt may repeat
    // an entry.
    std::function<void(Canvas&)> MouseEnter;
    std::function<void(Canvas&)> MouseExit;
    // Pointer pressed at x, y in the canvas; the result is not used by the framework. Every
    // press raises it, the second press of a double-click too (see PressIsDoubleClick).
    std::function<bool(Canvas&, int x, int y)> MouseDown;
    std::function<void(Canvas&)> ScaleFactorChanged;

    // While MouseDown runs: whether the press is the second press of a double-click, within the
    // desktop's double-click interval and distance of the press before (a third starts anew).
    bool PressIsDoubleClick() const;

    void SetBackdrop(PicturePtr picture);  // drawn unscaled at the top left, under Paint
    PicturePtr Backdrop() const;
};

class Label : public Control {
public:
    Label(Window& window, std::string name, int index);
    enum class Align { Left, Center, Right };

    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextSize(double pixels);
    void SetBold(bool bold);
    void SetAlignment(Align align);
    // Black (&h000000, ordinary text) draws in the palette's text colour and follows
    // a change of palette, so it stays readable in a dark appearance; any other colour is kept.
    void SetTextColor(Color color);
    void SetMultiline(bool multiline);
    // Font family by name; "System" is the desktop's own font. A family the desktop lacks
    // falls back to a like one ("Times" to its serif font).
    void SetFontName(const std::string& name);
    void SetItalic(bool italic);
};

class PushButton : public Control {
public:
    PushButton(Window& window, std::string name, int index);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetTextSize(double pixels);
    void SetDefault(bool isDefault);  // pressed by Return, unless another push button has the focus
    void SetCancel(bool isCancel);    // pressed by Escape
    void Push();                      // as if clicked

    std::function<void(PushButton&)> Action;
};

class CheckBox : public Control {
public:
    CheckBox(Window& window, std::string name, int index);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetTextSize(double pixels);
    bool Value() const;
    void SetValue(bool checked);  // from code: raises no Action

    std::function<void(CheckBox&)> Action;  // the user changed the value
};

class Slider : public Control {
public:
    Slider(Window& window, std::string name, int index);

    void SetRange(int minimum, int maximum);
    // Positions moved by an arrow key (line) and by a click beside the knob (page).
    void SetSteps(int lineStep, int pageStep);
    int Value() const;
    void SetValue(int value);  // from code: raises no ValueChanged

    std::function<void(Slider&)> ValueChanged;  // the user moved it
};

class TextField : public Control {
public:
    TextField(Window& window, std::string name, int index);

    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextSize(double pixels);
    void SetReadOnly(bool readOnly);
    void SetMultiline(bool multiline);  // a scrolling text area
};

class PagePanel : public Control {
public:
    PagePanel(Window& window, std::string name, int index);

    void SetPageCount(int pages);
    int SelectedPanelIndex() const;
    void SetSelectedPanelIndex(int page);
};

// A filled rectangle with a border.
class Rectangle : public Control {
public:
    Rectangle(Window& window, std::string name, int index);

    void SetFillColor(Color color);
    void SetBorderColor(Color color);
    void SetBorderThickness(double points);
};

// Item of a window toolbar.
class ToolbarButton {
public:
    enum class Style { PushButton, Separator, ToggleButton };

    ToolbarButton();
    ~ToolbarButton();
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    std::string Name;  // as Toolbar::AddItem named it

    // Captions read back exactly as set ("&Help" stays "&Help").
    const std::string& Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetTooltip(const std::string& tooltip);
    Style ButtonStyle() const;
    void SetButtonStyle(Style style);
    void SetIcon(PicturePtr icon);
    bool Pressed() const;
    void SetPressed(bool pressed);  // from code: raises no Action

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

// The window's toolbar, shown above its content area.
class Toolbar : public Control {
public:
    Toolbar(Window& window, std::string name, int index);

    // A new item named `name`, enabled, without tooltip, with the caption, style and icon (a
    // separator gets none), appended; the toolbar keeps it.
    std::shared_ptr<ToolbarButton> AddItem(const std::string& name, const std::string& caption,
                                           ToolbarButton::Style style, PicturePtr icon);
    int Count() const;
    ToolbarButton& Item(int i) const;
    // Raises Action for the item as a click by the user does (toggles flip first).
    void Click(ToolbarButton& item);

    std::function<void(Toolbar&, ToolbarButton&)> Action;
    std::function<void(Toolbar&)> Open;
};

}  // namespace fw
