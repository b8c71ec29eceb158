// Seams that let tests run headless and unattended. Not for use by the program itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Window.h"

namespace fw::testing {

// Something modal is about to wait for the user.
struct ModalEvent {
    enum class Kind { Message, Window };
    Kind kind = Kind::Message;
    std::string text;             // the message, or the window's title
    std::string title;            // for Kind::Message: the title of the message box
    fw::Window* window = nullptr; // for Kind::Window: the window shown modally
};

// Called instead of waiting for a person. For a message it returns when done (the message is
// dismissed afterwards). For a window the handler may press its buttons; if the window is still
// open afterwards the framework closes it. Without a handler, on the offscreen platform every
// modal is dismissed at once.
using ModalHandler = std::function<void(ModalEvent&)>;
void SetModalHandler(ModalHandler handler);

// From now on, keeps what is shown modally (ModalLog) and the errors caught at an event
// dispatch (TakeCaughtErrors); false stops and forgets both. A real run records nothing.
void Record(bool record);
// Forgets which errors from a paint were shown: each is shown again, after its next paint.
void ForgetShownPaintErrors();

// Everything shown modally while recording since the last ClearModalLog, in order
// ("message: text", "window: title").
const std::vector<std::string>& ModalLog();
std::vector<std::string> Messages();  // message texts only
void ClearModalLog();

// Fixes the process-wide random generator's seed.
void SetRandomSeed(uint64_t seed);

// Pretends a main screen of that size, with no panels; nullopt restores the real one.
void SetScreenSize(std::optional<std::pair<int, int>> widthAndAvailableHeight);

// Pretends a main screen with panels: its width, and the area that panels and docks leave (its
// top edge, width and height).
struct ScreenArea {
    int width = 0;
    int availableTop = 0;
    int availableWidth = 0;
    int availableHeight = 0;
};
void SetScreenArea(std::optional<ScreenArea> area);

// Pretends a window manager that draws this frame around every window (Window::FrameMargins);
// nullopt gives back the real frames (none on the offscreen platform).
void SetWindowFrame(std::optional<fw::Window::Margins> frame);

// Moves the window layer's clock on, as if that much time had passed: an answer of the window
// manager that comes in afterwards is too late to be one to the sizes asked before.
void LetTimePass(int milliseconds);

// Overrides the system language ("de", "en") for Localized("", ...) and Qt's own texts (key
// names, standard buttons); "" restores it.
void SetSystemLanguage(const std::string& language);

// Overrides Color::IsDarkMode; nullopt restores it. The palette stays as it is.
void SetDarkMode(std::optional<bool> dark);

// Gives the application a dark palette (dark window colour, light texts), as a desktop in a
// dark appearance does; false gives back the palette it had before. Windows repaint as on a
// real change, and Color::IsDarkMode follows unless SetDarkMode overrides it.
void SetDarkPalette(bool dark);

// What OpenWithDesktop was asked to open; while recording, nothing is really opened and each
// open answers `opens` (false: as where no program on the desktop can open it); `failsLater`
// reports from the event loop what an opener reports only after it has started.
void RecordDesktopOpens(bool record, bool opens = true, bool failsLater = false);
const std::vector<std::string>& DesktopOpens();

// How the end of the session (Application::Event_SessionSave, then the end) ended the program.
struct SessionEnd {
    int signal = 0;     // 0: the session manager's quit
    bool saved = true;  // false: the event threw
    bool operator==(const SessionEnd&) const = default;
};
// From now on, the end of the session does not end the process: it is kept in SessionEnds, and
// the event loop ends instead (Run returns 0, or 1 when the event threw), and the end signals
// leave copies into the trash alone; false stops and forgets.
void RecordSessionEnds(bool record);
const std::vector<SessionEnd>& SessionEnds();
// Asks the program to save, as the session manager does: QGuiApplication::commitDataRequest
// with the application's own session manager. False when Qt made none.
bool RequestSessionSave();
// Quits the program as the session manager's end of the session does: a quit event sent to
// the application while a message over the session manager's connection is handled.
void RequestSessionQuit();

// Lets moves into the trash work again after fw::StopTrashCopies.
void ResumeTrashCopies();

// Runs pending events (paints, deferred deletions) until none is left.
void ProcessEvents();

// Errors caught at an event dispatch while recording since the last call, and clears them.
std::vector<std::string> TakeCaughtErrors();

}  // namespace fw::testing
