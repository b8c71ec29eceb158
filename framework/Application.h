// The application object and the process-wide start-up of the desktop layer.
#pragma once

#include <functional>
#include <string>

namespace fw {

class MenuBar;
class MenuItem;

// What the desktop layer must know of the program it runs; the program hands it to Init.
struct Program {
    std::string name;          // starts each line the layer writes to standard error
    std::string translations;  // a language's catalogue is translations + language + ".qm"
    std::string pictures;      // a picture is pictures + its name + ".svg"
};

// Starts the toolkit; call once at the top of main (tests: once per test program).
// Switches on high-resolution drawing.
void Init(int& argc, char** argv, Program program);

class Application {
public:
    // Registers itself as the application object.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    void SetVersion(const std::string& version);
    // The program's name as people read it; message boxes carry it as their title.
    void SetName(const std::string& name);
    const std::string& Name() const;
    void SetMenuBar(MenuBar* menuBar);  // not owned
    MenuBar* GetMenuBar() const;

    // Binds the command of every menu item named `itemName` (ignoring case); the handler gets
    // the item and answers whether it handled the command.
    void AddMenuHandler(const std::string& itemName, std::function<bool(MenuItem&)> handler);
    bool HasMenuHandler(const std::string& itemName) const;
    bool RunMenuHandler(MenuItem& item);

    // Runs Event_Open, then the event loop until Quit; Event_Close runs once before it returns.
    // An Event_Open that fails and leaves no window open ends the run at once (result 1, no
    // Event_Close).
    int Run();
    // Ends the event loop through the normal quit path (Event_Close runs once).
    void Quit();
    // Runs menu enabling now (before a menu opens or a shortcut fires).
    void EnableMenuItems();

    // Events; defaults do nothing.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // The system asks to save what would be lost if the program ended now: no window, no
    // message, as nobody may be there to answer. Only between the return of Event_Open and the
    // end of Run, from whatever event loop runs (a modal window's too), it comes
    // - at each save of the session manager's (a save of the desktop's session, or the one
    //   before a logout); the program goes on;
    // - once as the session ends: on SIGTERM, SIGHUP or SIGINT (those not ignored at start),
    //   or when the session manager ends the program (with or without a save before).
    //   Event_Close does not run (or, already running, shows nothing more), and the program
    //   ends at once: by the same signal, with status 0 for the session manager, or with
    //   status 1 when this event threw (reported on standard error).
    // - once as the display goes away (the X server or the Wayland compositor ends), when
    //   neither the quit nor the end of the session has begun: Qt then ends the program, with a
    //   status that is not 0; a failure here is reported on standard error.
    virtual void Event_SessionSave() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_EnableMenuItems() {}

    struct Impl;

private:
    Impl* d_;
};

}  // namespace fw
