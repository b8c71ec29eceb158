// Looks at the real Qt widgets behind the framework's windows and controls: their painted pixels
// and label fonts, and sends them what the window manager and the keyboard send. Test-only; the
// program never does this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <Qt>

#include "framework/Controls.h"
#include "framework/Window.h"

class QWidget;

// The shown top-level Qt window carrying the window's title, a window waiting to appear from
// the event loop shown first; nullptr when there is none.
QWidget* WidgetOf(const fw::Window& window);
// The Qt widget behind a control of an open window: the one of its name at the control's
// bounds (the members of a control array share a name), else the only one of its name.
QWidget* WidgetOf(const fw::Control& control);

// The window's content area as a person sees it now (pending events handled first), in points,
// as RGB32. Empty, and the test failed, when the window has no widget.
QImage GrabContent(const fw::Window& window);
// The window's content under the control's bounds.
QImage GrabControl(const fw::Control& control);

// Colour (0xRRGGBB) at (x, y) of the image; outside it the test fails and no colour matches.
uint32_t Pixel(const QImage& image, int x, int y);
// Colour at (x, y) of the control, as the window shows it.
uint32_t Pixel(const fw::Control& control, int x, int y);
uint32_t CentrePixel(const fw::Control& control);

// The text a control shows, as a person sees it: the colour under its top left corner (the
// window's), and of all its pixels the one that stands out most from that colour, with the
// contrast ratio of the two (1 none, 21 black on white; text reads well from 4.5 on).
struct Ink {
    uint32_t background = 0;
    uint32_t strongest = 0;
    double contrast = 1.0;
};
Ink InkOf(const fw::Control& control);

// The label's font size in pixels; -1 when the label has no widget.
int LabelPixelSize(const fw::Label& label);

// Gives the window's content area a plain colour of its own (0xRRGGBB) in place of the
// desktop's window colour, as a known ground for its pixels; it stays through palette changes.
void SetPlainBackground(fw::Window& window, uint32_t rgb);

// Sends the window the close request of its title-bar button; false when no widget was found.
bool CloseLikeTheWindowManager(const fw::Window& window);

// Presses and releases the key (with the modifiers) in the window, as a person at the keyboard
// does: the window is made active first, since only then do its shortcuts answer.
void PressKey(const fw::Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Moves the pointer to (x, y) of the window's content area and clicks there, as a person does:
// the press goes to the widget under the pointer (the content area itself when none).
void ClickAt(const fw::Window& window, int x, int y);

// From a modal handler: the title of the window that owns the message box waiting for its
// answer (its transient parent); empty when it has none, "no message box" when none waits.
std::string MessageOwnerTitle();

// What the window manager is told each time a window of the title is mapped or unmapped, while
// the log lives: at a map it reads the owner (WM_TRANSIENT_FOR), the modality and whether the
// window asks for a place of its own, and it knows the window by its native id.
struct WindowMapping {
    bool mapped = false;  // else unmapped
    Qt::WindowModality modality = Qt::NonModal;
    std::string ownerTitle;  // of the window it is transient for; empty for none
    uintptr_t nativeId = 0;
    bool placed = false;  // asks for the place below; else the window manager chooses one
    int left = 0, top = 0;
};
class MappingLog : public QObject {
public:
    explicit MappingLog(std::string title);  // watches every window of the application
    std::vector<WindowMapping> entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string title_;
};
