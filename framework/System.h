// Screen, messages, help, translations and version of the running program.
#pragma once

#include <functional>
#include <string>

namespace fw {

namespace Screen {
int Width();            // main screen width, points
int AvailableHeight();  // main screen height less panels and docks, points
// The rest of the main screen's area less panels and docks: its top edge on the screen and its
// width, points.
int AvailableTop();
int AvailableWidth();
int AvailableRight();  // the free area's right edge on the screen
}  // namespace Screen

// Modal message box with an OK button, owned by the modal window shown last, else by the
// front-most document window on the screen; returns when dismissed.
void MessageBox(const std::string& text);

// Opens a file or URL with the desktop's default viewer; true when the viewer was started.
// The desktop's opener may find out only afterwards that no program can show the file: then
// `failedLater` runs, from the event loop, if the opener gives up within a short while.
bool OpenWithDesktop(const std::string& pathOrUrl, std::function<void()> failedLater = {});

// Translation of (context, key) in `language` ("" = the system's language); `englishDefault`
// when there is none.
std::string Localized(const char* context, const char* key, const std::string& englishDefault,
                      const std::string& language = "");

}  // namespace fw
