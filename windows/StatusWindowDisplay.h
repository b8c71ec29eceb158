// The engine's view of the status window. Every call goes through StatusWindow::Instance(), so a
// status window closed by the user opens again at the next update while the setting is on.
#pragma once

#include <string>

#include "engine/Displays.h"

class StatusWindowDisplay : public StatusDisplay {
public:
    // Sets label i (0..2) of the status window; any other index is ignored.
    void SetStatusText(int i, const std::string& text) override;
    void InvalidateTurnDisc() override;
};
