// The engine's view of the board, served by the main window. Each call reaches the window anew
// through Fenster1::Instance().
#pragma once

#include "engine/Displays.h"

class Fenster1Display : public BoardDisplay {
public:
    void Spielfeldleeren() override;
    void SucheSteinemitX() override;
    void SpalteNeu(int column) override;
    void SpalteAlleNeu() override;
    void Refresh() override;
    // Caption and pressed state always change together: the hide text and pressed while the
    // status window is shown, the show text and released otherwise.
    void SetStatusButton(bool shown) override;
};
