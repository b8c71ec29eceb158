/*
 * Forwards the engine's status calls to StatusWindow::Instance() and drops label indices outside
 * 0..2 before StatusText could throw.
 */
#include "windows/StatusWindowDisplay.h"

#include "windows/StatusWindow.h"

void StatusWindowDisplay::SetStatusText(int i, const std::string& text) {
    if (i < 0 || i > 2) return;
    StatusWindow::Instance().StatusText(i).SetText(text);
}

void StatusWindowDisplay::InvalidateTurnDisc() {
    StatusWindow::Instance().StatusCanvas2().Invalidate(true);
}
