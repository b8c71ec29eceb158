// Plumdrop: start-up in its fixed order, then the event loop until the user quits.
#include <exception>
#include <iostream>

#include "app/FileTypes.h"
#include "app/PlumdropApp.h"
#include "framework/Application.h"
#include "resources/Program.h"

int main(int argc, char** argv) {
    try {
        fw::Init(argc, argv, PlumdropProgram());  // the toolkit, high-resolution drawing, dark mode
        FileTypes::Initialize();       // the preference file type
        PlumdropApp app;               // version data and menu bar; App::Instance() from here on
        ApplicationAddMenuHandlers();  // the twelve menu commands, by item name
        return app.Run();              // open event, event loop, close event at quit
    } catch (const std::exception& e) {
        // Events report their own failures; this is a start that could not get that far.
        std::cerr << "Plumdrop could not start: " << e.what() << std::endl;
        return 1;
    }
}
