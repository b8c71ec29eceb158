// Top-level windows. A game window derives from Window, builds its controls in its own
// constructor and answers events by overriding the Event_ methods.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

namespace fw {

class MenuBar;

class Window {
public:
    // MovableModal: a dialog that, while shown, takes all input from the program's other
    // windows; Show returns at once (ShowModal waits). A window of any kind but Document is owned
    // by the front-most document window on the screen when it shows: the window manager keeps
    // it above that one.
    enum class Kind { Document, Floating, Dialog, MovableModal };

    explicit Window(Kind kind = Kind::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- lifecycle ------------------------------------------------------------------------
    // A window is open from construction until Close(); it is then deleted by the framework
    // once control returns to the event loop (never inside the call).
    bool IsOpen() const;
    void Show();                          // visible and in front
    // A modal window takes all input from the program's other windows and returns once it has
    // closed. Within a parent, it is owned by the parent: the window manager keeps it over it.
    // Once an end signal has come, no modal window appears (Show of a MovableModal window
    // included): the session ends first.
    void ShowModal();
    void ShowModalWithin(Window& parent);
    void Close();                         // runs Event_Close once, then hides and releases

    // --- properties -----------------------------------------------------------------------
    std::string Title() const;
    void SetTitle(const std::string& title);

    // Left and Top: the window's place on the screen, the top left corner of its area inside the
    // window manager's frame, where its menu bar begins; the same place lands the same way
    // whether or not a frame has been drawn yet. Width and Height: the content area in points;
    // menu bar and toolbar lie outside it, above it. A size set by the program takes effect
    // exactly, even beyond the minimum and maximum (those bind only the user).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetMinimumSize(int w, int h);
    void SetMaximumSize(int w, int h);
    void SetResizeable(bool resizeable);
    void SetHasCloseButton(bool has);
    void SetHasMinimizeButton(bool has);
    void SetHasMaximizeButton(bool has);
    void SetHasFullScreenButton(bool has);
    bool HasFullScreenButton() const;
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);
    bool Visible() const;
    void SetVisible(bool visible);

    // What the window takes on the screen beyond its content area, in points, each side apart.
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // Inside the window's area: the menu bar and toolbar above the content, as laid out now.
    Margins ChromeMargins() const;
    // Around the window's area: the frame the window manager draws (title bar, borders); none
    // where no window manager runs. Before this window has its frame, the frame last seen on
    // a window of the program.
    Margins FrameMargins() const;

    // Drawn unscaled at the top left, behind everything. Setting the same picture again, or
    // setting it during a paint, does not start another paint.
    void SetBackdrop(PicturePtr picture);
    PicturePtr Backdrop() const;

    void SetMenuBar(MenuBar* menuBar);  // shared with the application; not owned
    MenuBar* GetMenuBar() const;

    void Invalidate(bool eraseBackground = true);  // paint later, from the event loop
    void Refresh(bool eraseBackground = true);     // paint now

    // Pointer position in content coordinates, readable at any time.
    int MouseX() const;
    int MouseY() const;

    // --- controls -------------------------------------------------------------------------
    // Creates a control of class T under `name` (and `index` for a control set); the window
    // owns it for its whole life.
    template <class T>
    T& AddControl(const std::string& name, int index = -1) {
        static_assert(std::is_base_of_v<Control, T>);
        auto control = std::make_unique<T>(*this, name, index);
        T& ref = *control;
        Adopt(std::move(control));
        return ref;
    }
    // Adds a control made elsewhere (a toolbar subclass built by its own constructor).
    template <class T>
    T& AddControl(std::unique_ptr<T> control) {
        T& ref = *control;
        Adopt(std::move(control));
        return ref;
    }
    // The control of that name (and index); nullptr when there is none. Names ignore case.
    Control* Find(const std::string& name, int index = -1) const;
    int ControlCount() const;
    Control& ControlAt(int i) const;  // in creation order

    struct Impl;
    Impl& impl() const { return *d_; }

protected:
    // Events; defaults do nothing.
    // Open runs once, after the Open events of its toolbars: when the window is first shown
    // (Show, ShowModal, SetVisible(true)), or as OpenWindowOrNew makes it.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // Return true to keep the window open when the user (or window manager) closes it.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Paint(Graphics&) {}
    virtual void Event_Resized() {}
    virtual void Event_ScaleFactorChanged() {}

private:
    friend struct WindowEvents;
    void Adopt(std::unique_ptr<Control> control);
    std::unique_ptr<Impl> d_;
};

// The open window of class W, front-most first; nullptr when none is open.
template <class W>
W* FindOpenWindow();
// The open window of class W, front-most first; else the new one `make` returns (`new W`, from
// inside W where its constructor is private), owned by the framework and shown: it appears once
// control is back in the event loop, so that the caller can still place it or show it modally.
template <class W, class Make>
W& OpenWindowOrNew(Make make);

namespace detail {
// Shows a window just made: from the event loop, or at once when the program shows it (or
// shows it modally) before then.
void ShowNewWindow(Window& window);
}  // namespace detail

// Open windows, front-most first.
int WindowCount();
Window* WindowAt(int i);

}  // namespace fw

#include "framework/WindowList.inl"
